// The virtual clock: it stands still while messages are handled and jumps to the next
// thing that is due when a loop waits.
#include "HeadlessFixture.h"

namespace {

using ClockTest = HeadlessTest;

TEST_F(ClockTest, WaitJumpsToTheDeadlineWhenNothingElseIsDue) {
  const uint32_t Start = Now();
  Headless.WaitForEvent(Start + 1234);
  EXPECT_EQ(Now(), Start + 1234);
  // A deadline already past handles what is due and returns without moving the clock.
  Headless.WaitForEvent(Start);
  EXPECT_EQ(Now(), Start + 1234);
}

TEST_F(ClockTest, WaitStopsAtAnEarlierTimerAndHandlesIt) {
  int Fired = 0;
  const uint32_t Start = Now();
  const uintptr_t Id = Headless.AddTimer(50, [&] { ++Fired; });
  Headless.WaitForEvent(Start + 1000);
  EXPECT_EQ(Now(), Start + 50);
  EXPECT_EQ(Fired, 1);
  Headless.WaitForEvent(Start + 1000);
  EXPECT_EQ(Now(), Start + 100);
  EXPECT_EQ(Fired, 2);
  Headless.RemoveTimer(Id);
  Headless.WaitForEvent(Start + 1000);
  EXPECT_EQ(Now(), Start + 1000);
  EXPECT_EQ(Fired, 2);
}

TEST_F(ClockTest, SleepMovesTheClockButHandlesNothing) {
  int Fired = 0;
  const uint32_t Start = Now();
  const uintptr_t Id = Headless.AddTimer(10, [&] { ++Fired; });
  Headless.Sleep(35);
  EXPECT_EQ(Now(), Start + 35);
  EXPECT_EQ(Fired, 0);
  // ProcessMessages handles the late timer once, not once per missed period, and
  // leaves the clock where it is.
  Headless.ProcessMessages();
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(Now(), Start + 35);
  Headless.ProcessMessages();
  EXPECT_EQ(Fired, 1);
  Headless.RemoveTimer(Id);
}

TEST_F(ClockTest, TimeOfDayRunsWithTheClockAndTheDateStaysAsSet) {
  Headless.SetTimeOfDay({23, 59, 59, 500});
  Headless.SetDate({2031, 12, 31});
  Headless.Sleep(250);
  host::TTimeOfDay T = Headless.UtcTimeOfDay();
  EXPECT_EQ(T.Hour, 23);
  EXPECT_EQ(T.Second, 59);
  EXPECT_EQ(T.Millisecond, 750);
  Headless.Sleep(500);
  T = Headless.UtcTimeOfDay();
  EXPECT_EQ(T.Hour, 0);
  EXPECT_EQ(T.Minute, 0);
  EXPECT_EQ(T.Millisecond, 250);
  EXPECT_EQ(Headless.LocalDate().Year, 2031);
  EXPECT_EQ(Headless.LocalDate().Day, 31);
}

TEST_F(ClockTest, AWaitThatCanNeverEndIsReportedInsteadOfHanging) {
  EXPECT_THROW(Headless.WaitForEvent(Now() + 0x7FFFFFFFu), EHeadlessScript);
  // With an idle limit, a wait far past the last scripted input is reported too.
  const uintptr_t Id = Headless.AddTimer(1000, [] {});
  Headless.SetIdleLimit(5000);
  EXPECT_NO_THROW(RunFor(4000));
  EXPECT_THROW(RunFor(4000), EHeadlessScript);
  Headless.RemoveTimer(Id);
}

TEST_F(ClockTest, ScriptedInputAtATimeIsWhatAWaitJumpsTo) {
  TTestForm Form;
  std::vector<std::pair<uint16_t, uint32_t>> Keys;
  Form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { Keys.push_back({Key, Now()}); };
  const uint32_t Start = Now();
  Headless.QueueKey('B', 0, Start + 300);
  Headless.QueueKey('A', 0, Start + 100);
  Headless.WaitForEvent(Start + 5000);
  Headless.WaitForEvent(Start + 5000);
  ASSERT_EQ(Keys.size(), 2u);
  EXPECT_EQ(Keys[0], std::make_pair(uint16_t('A'), Start + 100));
  EXPECT_EQ(Keys[1], std::make_pair(uint16_t('B'), Start + 300));
  EXPECT_EQ(Headless.PendingEvents(), 0u);
}

}  // namespace

namespace {

TEST_F(ClockTest, ResetPutsTheTimeOfDayBackSoSeedsDoNotDependOnEarlierTests) {
  Headless.Sleep(123456);
  Headless.SetDate({2030, 1, 2});
  Headless.Reset();
  const host::TTimeOfDay T = Headless.UtcTimeOfDay();
  EXPECT_EQ((std::vector<int>{T.Hour, T.Minute, T.Second, T.Millisecond}), (std::vector<int>{12, 0, 0, 0}));
  EXPECT_EQ(Headless.LocalDate().Year, 2026);
}

}  // namespace
