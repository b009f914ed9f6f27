/*
 * Integer helpers that compute in 64 bits internally, so values such as A - 1 or Value + Delta
 * cannot overflow before the result is narrowed back to int.
 */
#include "support/IntUtils.h"

#include <cstdint>

#include "support/SysUtils.h"

namespace {

void CheckDivisor(int B) {
  if (B == 0) throw Exception("Division by zero");
}

}  // namespace

int IntMin(int A, int B) { return A < B ? A : B; }
int IntMax(int A, int B) { return A > B ? A : B; }

int DivCeil(int A, int B) {
  CheckDivisor(B);
  // With A = 17 and B = 16 this gives 16 / 16 + 1 = 2. A negative or exact A uses truncation,
  // which already rounds up.
  if (A >= 0 && int64_t{A} % B != 0) return static_cast<int>((int64_t{A} - 1) / B + 1);
  return static_cast<int>(int64_t{A} / B);
}

int DivFloor(int A, int B) {
  CheckDivisor(B);
  if (A >= 0) return static_cast<int>(int64_t{A} / B);
  return static_cast<int>((int64_t{A} + 1) / B - 1);
}

int WrapAdd(int Value, int Delta, int Low, int Count) {
  CheckDivisor(Count);
  const int64_t Sum = int64_t{Value} + Delta;
  if (Delta >= 0) return static_cast<int>(Sum % Count);
  if (Sum >= Low || Count < 0) return static_cast<int>(Sum);
  // Adds Count as many times as needed in one step, without looping.
  const int64_t Times = (int64_t{Low} - Sum + Count - 1) / Count;
  return static_cast<int>(Sum + Times * Count);
}

int CenterOffset(int Inner, int Outer) { return Outer / 2 - Inner / 2; }
