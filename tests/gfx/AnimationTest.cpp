// The frame animation of sprites: every mode and direction, tick by tick.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/Sprite.h"

namespace {

// The expected result of one Step call, and the state right after it.
struct TTick {
  bool Result;
  int Frame;
  TAnimDirections Direction;
  bool TouchedEdge;
  bool Finished;
};

// The starting state of a TAnimation and the ticks expected from it, in order.
struct TAnimCase {
  const char* Name;
  TAnimModes Mode;
  TAnimDirections Direction;
  int FrameCount, CurrentFrame, Delay;
  std::vector<TTick> Ticks;
};

class AnimationSequence : public testing::TestWithParam<TAnimCase> {};

// Each case sets the fields directly, then calls Step once per listed tick and compares all five
// values after every call.
TEST_P(AnimationSequence, StepsThroughTheFramesAsSpecified) {
  const TAnimCase& Case = GetParam();
  TAnimation A;
  A.SetFrameCount(Case.FrameCount);
  A.CurrentFrame = Case.CurrentFrame;
  A.Delay = Case.Delay;
  A.AnimMode = Case.Mode;
  A.AnimDirection = Case.Direction;
  for (size_t N = 0; N < Case.Ticks.size(); ++N) {
    const TTick& T = Case.Ticks[N];
    // Puts the 1-based tick number into any failure message.
    SCOPED_TRACE("tick " + std::to_string(N + 1));
    EXPECT_EQ(A.Step(), T.Result);
    EXPECT_EQ(A.CurrentFrame, T.Frame);
    EXPECT_EQ(A.AnimDirection, T.Direction);
    EXPECT_EQ(A.TouchedEdge(), T.TouchedEdge);
    EXPECT_EQ(A.Finished(), T.Finished);
  }
}

// One-letter flags keep each row of expected ticks short enough to read.
constexpr bool F = false, T = true;

// A Delay of N gives a frame tick every N + 1 steps, and a negative Delay gives none. Each case's
// Name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationSequence,
    testing::Values(
        // Delay 2: a frame tick at every third step; amOnce stops on the last frame and
        // then reports the finish at every frame tick.
        TAnimCase{"OnceUpDelay2", amOnce, adUp, 4, 0, 2,
                  {{F, 0, adUp, F, F}, {F, 0, adUp, F, F}, {T, 1, adUp, F, F},
                   {F, 1, adUp, F, F}, {F, 1, adUp, F, F}, {T, 2, adUp, F, F},
                   {F, 2, adUp, F, F}, {F, 2, adUp, F, F}, {T, 3, adUp, F, F},
                   {F, 3, adUp, F, F}, {F, 3, adUp, F, F}, {T, 3, adUp, T, T},
                   {F, 3, adUp, T, T}, {F, 3, adUp, T, T}, {T, 3, adUp, T, T}}},
        // The menu sparkles: down to 0, turn, up to 4, turn and finish.
        TAnimCase{"PingPongDownDelay4", amPingPong, adDown, 5, 4, 0,
                  {{T, 3, adDown, F, F}, {T, 2, adDown, F, F}, {T, 1, adDown, F, F},
                   {T, 0, adDown, F, F}, {T, 1, adUp, T, F}, {T, 2, adUp, T, F},
                   {T, 3, adUp, T, F}, {T, 4, adUp, T, F}, {T, 3, adDown, T, T}}},
        TAnimCase{"ContDownWrapsAndNeverFinishes", amCont, adDown, 3, 0, 0,
                  {{T, 2, adDown, T, F}, {T, 1, adDown, T, F}, {T, 0, adDown, T, F},
                   {T, 2, adDown, T, F}}},
        TAnimCase{"ContUpWraps", amCont, adUp, 2, 0, 0,
                  {{T, 1, adUp, F, F}, {T, 0, adUp, T, F}, {T, 1, adUp, T, F}}},
        TAnimCase{"OnceDownStopsAtZero", amOnce, adDown, 3, 2, 0,
                  {{T, 1, adDown, F, F}, {T, 0, adDown, F, F}, {T, 0, adDown, T, T}}},
        TAnimCase{"NegativeDelayFreezes", amCont, adUp, 4, 2, -1,
                  {{F, 2, adUp, F, F}, {F, 2, adUp, F, F}}},
        // A one-frame strip cannot swing; it stays on its frame.
        TAnimCase{"PingPongSingleFrameStaysInTheStrip", amPingPong, adUp, 1, 0, 0,
                  {{T, 0, adDown, T, F}, {T, 0, adUp, T, T}}}),
    [](const testing::TestParamInfo<TAnimCase>& Info) { return std::string(Info.param.Name); });

// With Delay 1 the frame moves on every second step; Reset restarts that count, so two steps are
// needed again.
TEST(Animation, ResetClearsTheFlagsAndTheDelayButKeepsTheFrame) {
  TAnimation A;
  A.SetFrameCount(2);
  A.CurrentFrame = 0;
  A.Delay = 1;
  EXPECT_FALSE(A.Step());
  EXPECT_TRUE(A.Step());   // frame 1
  EXPECT_FALSE(A.Step());  // counter 1
  A.Reset();               // counter back to 0: two more steps to the next frame tick
  EXPECT_FALSE(A.Step());
  EXPECT_TRUE(A.Step());
  // Two frames, and the last one reached on the second frame tick, is enough for amOnce to report
  // the finish.
  EXPECT_TRUE(A.Finished());
  A.Reset();
  EXPECT_FALSE(A.Finished());
  EXPECT_FALSE(A.TouchedEdge());
  EXPECT_EQ(A.CurrentFrame, 1);
  EXPECT_EQ(A.AnimDirection, adUp);
}

// A fresh animation has no frames and sits at frame -1, in once mode, going up.
TEST(Animation, DefaultsAndFrameCountNotification) {
  TAnimation A;
  EXPECT_EQ(A.FrameCount(), 0);
  EXPECT_EQ(A.CurrentFrame, -1);
  EXPECT_EQ(A.Delay, 0);
  EXPECT_EQ(A.AnimMode, amOnce);
  EXPECT_EQ(A.AnimDirection, adUp);
  int Notified = 0;
  A.OnChange = [&] { ++Notified; };
  A.SetFrameCount(4);
  // Setting the same count again must not call OnChange a second time.
  A.SetFrameCount(4);
  EXPECT_EQ(Notified, 1);
}

}  // namespace
