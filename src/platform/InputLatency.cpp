#include "platform/InputLatency.h"

#include <algorithm>

namespace {

// Effects waiting for a frame beyond this many are old ones whose frame never went out
// (a window that was hidden meanwhile); the oldest go.
constexpr size_t MaximumWaiting = 16;

// Stamps older than this are not taken for the monotonic clock's.
constexpr uint32_t OldestStampMilliseconds = 10000;

}  // namespace

void TInputLatency::BeginEvent(uint64_t Microseconds) {
  FInEvent = true;
  FEventDrawn = false;
  FEventAt = Microseconds;
}

void TInputLatency::EndEvent() { FInEvent = false; }

void TInputLatency::EffectDrawn() {
  if (!FInEvent || FEventDrawn) return;
  FEventDrawn = true;
  if (FWaiting.size() >= MaximumWaiting) FWaiting.erase(FWaiting.begin());
  FWaiting.push_back(FEventAt);
}

void TInputLatency::Presented(uint64_t Microseconds) {
  for (uint64_t At : FWaiting) {
    const uint64_t Length = Microseconds > At ? Microseconds - At : 0;
    ++FSamples;
    FTotal += Length;
    const auto Class = std::lower_bound(Limits.begin(), Limits.end(), Length) - Limits.begin();
    ++FClasses[static_cast<size_t>(Class)];
  }
  FWaiting.clear();
}

std::string TInputLatency::Report() const {
  std::string Text = "InputToScreen samples " + std::to_string(FSamples) + "\n";
  Text += "InputToScreen total-us " + std::to_string(FTotal) + "\n";
  int64_t UpTo = 0;
  for (size_t K = 0; K < Limits.size(); ++K) {
    UpTo += FClasses[K];
    Text += "InputToScreen upto-" + std::to_string(Limits[K]) + "us " + std::to_string(UpTo) + "\n";
  }
  return Text;
}

void TInputLatency::Reset() { *this = TInputLatency(); }

TInputLatency& InputLatency() {
  static TInputLatency Latency;
  return Latency;
}

uint64_t EventTimeOnMonotonicClock(uint32_t EventMilliseconds, uint64_t NowMicroseconds) {
  const auto NowMilliseconds = static_cast<uint32_t>(NowMicroseconds / 1000);
  // The difference of the 32-bit clocks is right across their wrap; a stamp ahead of
  // now comes out huge.
  const uint32_t Age = NowMilliseconds - EventMilliseconds;
  const uint64_t WholeMilliseconds = NowMicroseconds - NowMicroseconds % 1000;
  if (EventMilliseconds == 0 || Age > OldestStampMilliseconds || uint64_t{Age} * 1000 > WholeMilliseconds)
    return NowMicroseconds;
  return WholeMilliseconds - uint64_t{Age} * 1000;
}
