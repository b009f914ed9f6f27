/*
 * Collects typed keys in groups of three and checks each group against a fixed code table.
 */
#include "app/TypedCodes.h"

int TTypedCodes::CodeKind(const std::string& Keys) {
  static const struct {
    const char* Code;
    int Kind;
  } Codes[] = {{"WHB", 0}, {"XLK", 1}, {"BBL", 2}, {"BLB", 3}, {"IFG", 4}, {"YJA", 5}, {"QNU", 6}};
  for (const auto& C : Codes)
    if (Keys == C.Code) return C.Kind;
  return -1;
}

int TTypedCodes::Typed(uint16_t Key) {
  FKeys += static_cast<char>(Key & 0xFF);
  const int Kind = CodeKind(FKeys);
  // Every third key wraps the count to 0, starting a fresh group.
  FCount = (FCount + 1) % 3;
  if (FCount == 0) FKeys.clear();
  return Kind;
}
