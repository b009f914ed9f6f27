// Window-system timers: TTimer runs exactly while it is enabled, has an interval and
// a handler, in virtual time.
#include "HeadlessFixture.h"
#include "support/SysUtils.h"

namespace {

using TimerTest = HeadlessTest;

// Giving the timer a handler at virtual 200 starts its period there, so the ticks land at 275 and
// 350 before RunFor stops at 360; the 200 ms spent without a handler produced nothing.
TEST_F(TimerTest, RunsExactlyWhileEnabledWithAnIntervalAndAHandler) {
  TTimer Timer(nullptr);
  std::vector<uint32_t> Fired;
  const uint32_t Start = Now();
  Timer.SetInterval(75);
  RunFor(200);  // enabled, but no handler yet
  EXPECT_TRUE(Fired.empty());
  Timer.SetOnTimer([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Timer);
    Fired.push_back(Now() - Start);
  });
  RunFor(160);
  EXPECT_EQ(Fired, (std::vector<uint32_t>{275, 350}));
  Timer.SetEnabled(false);
  RunFor(300);
  EXPECT_EQ(Fired.size(), 2u);
  Timer.SetEnabled(true);  // starts the period afresh at 660
  // An interval of zero keeps an enabled timer silent for the next 300 ms.
  Timer.SetInterval(0);
  RunFor(300);
  EXPECT_EQ(Fired.size(), 2u);
  // A nonzero interval set at 960 starts a fresh period, so the single tick in the next 100 ms
  // falls at 1060.
  Timer.SetInterval(100);
  RunFor(100);
  EXPECT_EQ(Fired.back(), 1060u);
}

TEST_F(TimerTest, AHandlerThatPumpsIsNotEnteredAgainAndMayStopItsTimer) {
  TTimer Timer(nullptr);
  int Depth = 0, MaxDepth = 0, Count = 0;
  Timer.SetInterval(10);
  Timer.SetOnTimer([&](TObject*) {
    MaxDepth = std::max(MaxDepth, ++Depth);
    // The first call pumps messages for 45 ms, several intervals long; the timer's ticks in that
    // time must not call the handler again, which a MaxDepth of 1 confirms.
    if (++Count == 1) RunFor(45);
    // Disabling from inside its own handler stops the timer, so 200 ms still give exactly three
    // calls.
    if (Count == 3) Timer.SetEnabled(false);
    --Depth;
  });
  RunFor(200);
  EXPECT_EQ(MaxDepth, 1);
  EXPECT_EQ(Count, 3);
}

TEST_F(TimerTest, AnExceptionInAHandlerIsShownAndTheTimerGoesOn) {
  TTimer Timer(nullptr);
  int Count = 0;
  Timer.SetInterval(10);
  Timer.SetOnTimer([&](TObject*) {
    // The first call throws a general exception and the second a silent abort; a third call within
    // 30 ms shows that a throwing handler does not stop its timer.
    if (++Count == 1) throw Exception("Programerror.\r\n\r\nx\r\n\r\n");
    if (Count == 2) throw EAbort();
  });
  RunFor(30);
  EXPECT_EQ(Count, 3);
  ASSERT_EQ(Headless.MessageBoxes().size(), 1u);  // EAbort is silent
  // The box takes the host's application title as its caption and the exception's message
  // unchanged as its text.
  EXPECT_EQ(Headless.MessageBoxes()[0].Caption, "Kubelio");
  EXPECT_EQ(Headless.MessageBoxes()[0].Text, "Programerror.\r\n\r\nx\r\n\r\n");
  EXPECT_EQ(Headless.MessageBoxes()[0].Icon, host::TMsgIcon::Error);
}

}  // namespace
