// The time from an input to the screen: event stamps put on the monotonic clock, and the
// samples counted in their classes for the frame counters' report.
#include <gtest/gtest.h>

#include <string>

#include "platform/InputLatency.h"

namespace {

TEST(InputLatencyTest, EventStampsAreTakenOnTheMonotonicClockWhenTheyCanBeOnIt) {
  struct TCase {
    const char* What;
    uint32_t Stamp;
    uint64_t Now, Expected;
  };
  // 5000.250 s after the clock's start.
  constexpr uint64_t Now = 5000250000;
  constexpr uint64_t Wrapped = (uint64_t{1} << 32) * 1000 + 3250;  // just after the 32-bit ms clock wrapped
  const TCase Cases[] = {
      {"a stamp of this millisecond", 5000250, Now, 5000250000},
      {"a stamp 7 ms old", 5000243, Now, 5000243000},
      {"a stamp from before the 32-bit clock wrapped", 0xFFFFFFFE, Wrapped, Wrapped - 250 - 5000},
      {"a stamp ten seconds old", 4990250, Now, 4990250000},
      {"a stamp older than ten seconds: measured from arrival", 4990249, Now, Now},
      {"a stamp ahead of the clock: another clock", 5000251, Now, Now},
      {"no stamp", 0, Now, Now},
      {"a stamp from before the clock started", 0xFFFFF830, 3000500, 3000500},
  };
  for (const TCase& C : Cases) EXPECT_EQ(EventTimeOnMonotonicClock(C.Stamp, C.Now), C.Expected) << C.What;
}

TEST(InputLatencyTest, AnEventIsCountedOnceWhenWhatItDrewGoesOut) {
  TInputLatency L;
  // Drawn outside an event: not an input's effect.
  L.EffectDrawn();
  L.Presented(1000);
  EXPECT_EQ(L.Samples(), 0);
  L.BeginEvent(10000);
  L.EffectDrawn();
  L.EffectDrawn();
  L.EndEvent();
  EXPECT_EQ(L.Samples(), 0);
  L.Presented(12400);
  L.Presented(50000);
  EXPECT_EQ(L.Samples(), 1);
  // 2.4 ms: in the class up to 2.5 ms.
  EXPECT_EQ(L.Classes()[6], 1);
  // An event that drew nothing gives no sample.
  L.BeginEvent(60000);
  L.EndEvent();
  L.Presented(70000);
  // Two events before one frame: each its own sample.
  for (uint64_t At : {100000u, 140000u}) {
    L.BeginEvent(At);
    L.EffectDrawn();
    L.EndEvent();
  }
  L.Presented(140100);
  EXPECT_EQ(L.Samples(), 3);
  EXPECT_EQ(L.Classes()[0], 1);                            // 0.1 ms
  EXPECT_EQ(L.Classes()[TInputLatency::Limits.size() - 3], 1);  // 40.1 ms: up to 50 ms
  const std::string Report = L.Report();
  EXPECT_NE(Report.find("InputToScreen samples 3\n"), std::string::npos) << Report;
  EXPECT_NE(Report.find("InputToScreen total-us 42600\n"), std::string::npos) << Report;
  EXPECT_NE(Report.find("InputToScreen upto-250us 1\n"), std::string::npos) << Report;
  EXPECT_NE(Report.find("InputToScreen upto-2500us 2\n"), std::string::npos) << Report;
  EXPECT_NE(Report.find("InputToScreen upto-40000us 2\n"), std::string::npos) << Report;
  EXPECT_NE(Report.find("InputToScreen upto-50000us 3\n"), std::string::npos) << Report;
}

}  // namespace
