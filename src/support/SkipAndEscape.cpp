#include "support/SkipAndEscape.h"

#include <cstdint>

#include "support/Host.h"
#include "support/PumpUntil.h"

namespace {

bool SkipFlag = false;
bool EscapeFlag = false;
bool SkipEnabled = false;
bool EscapeEnabled = false;

// Milliseconds since Start, correct across the wrap of the 32-bit tick count.
int64_t ElapsedSince(uint32_t Start) {
  return static_cast<int64_t>(static_cast<uint32_t>(host::Host().GetTickCount() - Start));
}

}  // namespace

void EnableSkip() { SkipEnabled = true; }
void EnableEscape() { EscapeEnabled = true; }
void EnableSkipAndEscape() {
  EnableSkip();
  EnableEscape();
}

void RequestSkip() {
  if (!SkipEnabled) return;
  SkipFlag = true;
  host::Host().ProcessMessages();
}

void RequestEscape() {
  if (EscapeEnabled) EscapeFlag = true;
}

void ClearSkip() { SkipFlag = false; }
void ClearEscape() { EscapeFlag = false; }
void ClearRequests() {
  ClearSkip();
  ClearEscape();
}

bool SkipRequested() {
  host::Host().ProcessMessages();
  const bool Result = SkipFlag;
  host::Host().ProcessMessages();
  return Result;
}

bool EscapeRequested() {
  host::Host().ProcessMessages();
  const bool Result = EscapeFlag;
  host::Host().ProcessMessages();
  return Result;
}

bool SkipOrEscapeRequested() { return SkipRequested() || EscapeRequested(); }

void Wait(int Seconds) { Wait(Seconds, nullptr); }

void Wait(int Seconds, const std::function<bool()>& AlsoEndWhen) {
  const uint32_t Start = host::Host().GetTickCount();
  const int64_t Duration = int64_t{1000} * Seconds;
  // The wait ends once the tick count is past the end, so the platform is asked to
  // wake one millisecond after it; waking at the end itself would only come back at once.
  const uint32_t WakeAt = Start + static_cast<uint32_t>(Duration + 1);
  host::PumpUntilTick(
      [&] { return ElapsedSince(Start) > Duration || SkipOrEscapeRequested() || (AlsoEndWhen && AlsoEndWhen()); },
      WakeAt);
}

void Delay(int Milliseconds) {
  const uint32_t Start = host::Host().GetTickCount();
  for (int64_t Elapsed = ElapsedSince(Start); Elapsed <= Milliseconds;
       Elapsed = ElapsedSince(Start)) {
    host::Host().Sleep(static_cast<uint32_t>(Milliseconds - Elapsed + 1));
  }
}

void ResetFlowControlForTests() {
  SkipFlag = EscapeFlag = SkipEnabled = EscapeEnabled = false;
}
