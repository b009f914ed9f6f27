// The worker behind the threaded timer, in virtual time: absolute deadlines, one tick
// at a time, nothing queued up, suspension and interval changes.
#include "HeadlessFixture.h"

namespace {

class TickWorkerTest : public HeadlessTest {
 protected:
  std::vector<uint32_t> Ticks;  // the tick count at the start of every tick
  std::function<void()> During;  // extra work inside a tick
  std::unique_ptr<ITickWorker> Worker = Headless.CreateTickWorker([this] {
    Ticks.push_back(Now());
    if (During) During();
  });
  std::vector<uint32_t> Since(uint32_t Start) const {
    std::vector<uint32_t> R;
    for (uint32_t T : Ticks) R.push_back(T - Start);
    return R;
  }
};

TEST_F(TickWorkerTest, CreatedSuspendedAndTicksEveryIntervalOnceResumed) {
  Worker->SetInterval(40);
  EXPECT_TRUE(Worker->Suspended());
  const uint32_t Start = Now();
  RunFor(200);
  EXPECT_TRUE(Ticks.empty());
  Worker->Resume();
  RunFor(130);
  EXPECT_EQ(Since(Start), (std::vector<uint32_t>{240, 280, 320}));
}

TEST_F(TickWorkerTest, ASuspendedWorkerDoesNotTickAndResumesWithAFreshSleep) {
  Worker->SetInterval(10);
  const uint32_t Start = Now();
  Worker->Resume();
  RunFor(25);
  Worker->Suspend();
  RunFor(100);
  EXPECT_EQ(Since(Start), (std::vector<uint32_t>{10, 20}));
  Worker->Resume();
  RunFor(10);
  EXPECT_EQ(Since(Start), (std::vector<uint32_t>{10, 20, 135}));
}

TEST_F(TickWorkerTest, AnIntervalChangeTakesEffectFromTheNextSleep) {
  Worker->SetInterval(100);
  const uint32_t Start = Now();
  Worker->Resume();
  RunFor(50);
  Worker->SetInterval(10);  // the running sleep still ends at 100
  RunFor(75);
  EXPECT_EQ(Since(Start), (std::vector<uint32_t>{100, 110, 120}));
}

TEST_F(TickWorkerTest, DeadlinesAreAbsoluteSoALateHandOverDoesNotSlowTheRate) {
  Worker->SetInterval(20);
  const uint32_t Start = Now();
  Worker->Resume();
  // The main thread is busy (no messages handled) past the first deadline.
  Headless.Sleep(27);
  Headless.ProcessMessages();
  RunFor(20);
  EXPECT_EQ(Since(Start), (std::vector<uint32_t>{27, 40}));
}

TEST_F(TickWorkerTest, ALongTickNeitherOverlapsNorQueuesTicks) {
  Worker->SetInterval(10);
  int Depth = 0, MaxDepth = 0;
  During = [&] {
    MaxDepth = std::max(MaxDepth, ++Depth);
    // The tick pumps messages for 35 ms, longer than three intervals.
    if (Ticks.size() == 1) RunFor(35);
    --Depth;
  };
  const uint32_t Start = Now();
  Worker->Resume();
  RunFor(60);
  EXPECT_EQ(MaxDepth, 1);
  // Tick 1 ran from 10 to 45; the next sleep starts when it ended.
  EXPECT_EQ(Since(Start), (std::vector<uint32_t>{10, 55}));
}

TEST_F(TickWorkerTest, MicrosecondPeriodsKeepTheirRate) {
  Worker->SetIntervalMicroseconds(13889);  // 72 a second
  Headless.WaitForEvent(Now() + 1);         // the clock on a whole millisecond
  const uint32_t Start = Now();
  Worker->Resume();
  RunFor(1000);
  EXPECT_EQ(Ticks.size(), 71u);  // 71 * 13.889 = 986.1 ms; the 72nd is due at 1000.008
  EXPECT_EQ(Ticks.back() - Start, 986u);
}

TEST_F(TickWorkerTest, AWorkerFreedInItsOwnTickStopsCleanly) {
  Worker->SetInterval(5);
  During = [&] { Worker.reset(); };
  Worker->Resume();
  RunFor(50);
  EXPECT_EQ(Ticks.size(), 1u);
}

}  // namespace
