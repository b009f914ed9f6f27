// The threaded timer's rules, on the headless backend's virtual clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "GfxTestSupport.h"
#include "gfx/ThreadedTimer.h"

namespace {

// An empty fixture; time passes only through RunFor on the virtual clock.
class ThreadedTimerTest : public GfxTest {};

TEST_F(ThreadedTimerTest, StartsWithItsDefaultsAndDoesNotRunWithoutAHandler) {
  TThreadedTimer Timer(nullptr);
  EXPECT_TRUE(Timer.Enabled());
  EXPECT_EQ(Timer.Interval(), 1000);
  EXPECT_EQ(Timer.ThreadPriority(), TThreadPriority::tpNormal);
  EXPECT_FALSE(Timer.Running());
}

// An interval of 0 keeps the timer stopped even with a handler. Setting 13 starts it, and 135 ms
// then hold ticks at 13, 26, ... 130, ten in all.
TEST_F(ThreadedTimerTest, RunsExactlyWhileEnabledWithAnIntervalAndAHandler) {
  TThreadedTimer Timer(nullptr);
  int Ticks = 0;
  Timer.SetInterval(0);
  Timer.SetOnTimer([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Timer);
    ++Ticks;
  });
  RunFor(1000);
  EXPECT_EQ(Ticks, 0);
  EXPECT_FALSE(Timer.Running());
  Timer.SetInterval(13);
  EXPECT_TRUE(Timer.Running());
  RunFor(13 * 10 + 5);
  EXPECT_EQ(Ticks, 10);
  // Disabling stops it at once, and 500 more ms bring no tick.
  Timer.SetEnabled(false);
  EXPECT_FALSE(Timer.Running());
  const int Before = Ticks;
  RunFor(500);
  EXPECT_EQ(Ticks, Before);
}

// SetOnTimer must not start a disabled timer. Re-enabling starts the count from that moment, so
// 105 ms hold ticks at 10 through 100, ten in all.
TEST_F(ThreadedTimerTest, AssigningAHandlerToADisabledTimerDoesNotStartIt) {
  TThreadedTimer Timer(nullptr);
  Timer.SetEnabled(false);
  Timer.SetInterval(10);
  int Ticks = 0;
  Timer.SetOnTimer([&](TObject*) { ++Ticks; });
  RunFor(200);
  EXPECT_EQ(Ticks, 0);
  Timer.SetEnabled(true);
  RunFor(105);
  EXPECT_EQ(Ticks, 10);
}

// Both a std::exception and a plain int are swallowed. Ticks at 20, 40 and 60 ms all run within 65
// ms, and no message box is shown.
TEST_F(ThreadedTimerTest, AnExceptionInTheHandlerIsDiscardedAndTheNextTickComes) {
  TThreadedTimer Timer(nullptr);
  Timer.SetInterval(20);
  int Ticks = 0;
  Timer.SetOnTimer([&](TObject*) {
    ++Ticks;
    if (Ticks == 1) throw std::runtime_error("lost frame");
    if (Ticks == 2) throw 42;
  });
  RunFor(65);
  EXPECT_EQ(Ticks, 3);
  EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(ThreadedTimerTest, ALongHandlerDelaysTheNextTickWithoutQueueingOrOverlap) {
  TThreadedTimer Timer(nullptr);
  Timer.SetInterval(10);
  std::vector<uint32_t> Starts;
  bool Inside = false;
  Timer.SetOnTimer([&](TObject*) {
    EXPECT_FALSE(Inside) << "ticks overlapped";
    Inside = true;
    Starts.push_back(Now());
    // The first tick takes ten intervals, without handling any message.
    if (Starts.size() == 1) host::Host().Sleep(100);
    Inside = false;
  });
  const uint32_t Begin = Now();
  RunFor(200);
  ASSERT_GE(Starts.size(), 2u);
  // The first tick sleeps 100 ms from its start, so it ends at LongEnd.
  const uint32_t LongEnd = Starts[0] + 100;
  // Nothing of the ten missed ticks is delivered afterwards: from the end of the long
  // tick on, at most one tick per interval (plus the one that was due).
  EXPECT_GE(Starts[1], LongEnd);
  const uint32_t End = Begin + 200;
  // The ticks after the first must fit the remaining time at one per 10 ms, plus the one already
  // due. Ten queued ticks would exceed this count.
  EXPECT_LE(Starts.size() - 1, (End - LongEnd) / 10 + 1);
  // Start times rise strictly, so no two ticks share a moment.
  for (size_t N = 1; N < Starts.size(); ++N) EXPECT_GT(Starts[N], Starts[N - 1]);
}

// Ticks at 10 and 20 ms make 2 by 25 ms. After Terminate, neither the clock nor a direct call to
// Timer() may reach the handler.
TEST_F(ThreadedTimerTest, NothingIsCalledOnceTheApplicationIsTerminating) {
  TThreadedTimer Timer(nullptr);
  Timer.SetInterval(10);
  int Ticks = 0;
  Timer.SetOnTimer([&](TObject*) { ++Ticks; });
  RunFor(25);
  EXPECT_EQ(Ticks, 2);
  host::Host().Terminate();
  RunFor(100);
  Timer.Timer();
  EXPECT_EQ(Ticks, 2);
}

// The handler deletes the timer through Sender. The timer must not tick again or touch itself
// afterwards, so 100 ms give only one tick.
TEST_F(ThreadedTimerTest, ATimerFreedInsideItsOwnHandlerStopsThere) {
  auto* Timer = new TThreadedTimer(nullptr);
  Timer->SetInterval(10);
  int Ticks = 0;
  Timer->SetOnTimer([&](TObject* Sender) {
    ++Ticks;
    delete static_cast<TThreadedTimer*>(Sender);
  });
  RunFor(100);
  EXPECT_EQ(Ticks, 1);
}

// Within 15 ms one tick comes, at 10 ms. Leaving the block destroys the timer, and later time
// brings no more ticks.
TEST_F(ThreadedTimerTest, AFreedTimerIsNotCalledAgain) {
  int Ticks = 0;
  {
    TThreadedTimer Timer(nullptr);
    Timer.SetInterval(10);
    Timer.SetOnTimer([&](TObject*) { ++Ticks; });
    RunFor(15);
  }
  RunFor(100);
  EXPECT_EQ(Ticks, 1);
}

// At 13889 µs a tick, tick 72 falls at 72 × 13.889 = 1000.008 ms, so 1001 ms count 72. Whole 13 ms
// ticks would give 77.
TEST_F(ThreadedTimerTest, APrecisePeriodPacesFinerThanWholeMilliseconds) {
  TThreadedTimer Timer(nullptr);
  Timer.SetInterval(13);
  Timer.SetPeriodMicroseconds(13889);
  int Ticks = 0;
  Timer.SetOnTimer([&](TObject*) { ++Ticks; });
  RunFor(1001);  // the 72nd tick is due at 1000.008 ms
  EXPECT_EQ(Ticks, 72);
  // A new interval drops the precise period again.
  Timer.SetInterval(20);
  EXPECT_EQ(Timer.PeriodMicroseconds(), 0u);
  Ticks = 0;
  // At 20 ms a tick, 1005 ms hold ticks at 20 through 1000, 50 of them.
  RunFor(1005);
  EXPECT_EQ(Ticks, 50);
}

// Each priority maps to a fixed level. The middle five step by one around 0, and the idle and
// time-critical ends sit at -15 and 15.
TEST_F(ThreadedTimerTest, PrioritiesMapToTheSystemLevels) {
  const std::vector<std::pair<TThreadPriority, int>> Levels = {
      {TThreadPriority::tpIdle, -15},  {TThreadPriority::tpLowest, -2},  {TThreadPriority::tpLower, -1},
      {TThreadPriority::tpNormal, 0},  {TThreadPriority::tpHigher, 1},   {TThreadPriority::tpHighest, 2},
      {TThreadPriority::tpTimeCritical, 15}};
  for (const auto& [Priority, Level] : Levels) EXPECT_EQ(ThreadPriorityLevel(Priority), Level);
  TThreadedTimer Timer(nullptr);
  Timer.SetThreadPriority(TThreadPriority::tpTimeCritical);
  EXPECT_EQ(Timer.ThreadPriority(), TThreadPriority::tpTimeCritical);
}

}  // namespace
