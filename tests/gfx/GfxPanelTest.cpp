// The frame panel: frame rates and their correction, the frame loop's passes, the show
// sequence with its wipe, and waiting for a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "PanelRig.h"
#include "gfx/MergedPalette.h"

namespace {

class GfxPanelTest : public GfxTest {};

TEST_F(GfxPanelTest, FrameRatesSetTheTimerInterval) {
  TPanelRig Rig;
  TGfxPanel& P = *Rig.Panel;
  EXPECT_EQ(P.FramesPerSec(), 100);
  EXPECT_EQ(P.Timer().Interval(), 10);
  EXPECT_FALSE(P.Timer().Enabled());
  EXPECT_EQ(P.Timer().ThreadPriority(), TThreadPriority::tpTimeCritical);
  struct TCase {
    int Fps, Interval;
    uint32_t Period;
  };
  for (const TCase& C : {TCase{72, 13, 13888}, TCase{36, 27, 27777}, TCase{15, 66, 66666}, TCase{1, 1000, 1000000},
                         TCase{25, 40, 40000}, TCase{100, 10, 10000}}) {
    P.SetFramesPerSec(C.Fps);
    EXPECT_EQ(P.FramesPerSec(), C.Fps);
    EXPECT_EQ(P.Timer().Interval(), C.Interval) << C.Fps;
    EXPECT_EQ(P.TargetInterval(), C.Interval) << C.Fps;
    EXPECT_EQ(P.Timer().PeriodMicroseconds(), C.Period) << C.Fps;
  }
  // 0 stops the loop but keeps the target.
  P.SetFramesPerSec(0);
  EXPECT_EQ(P.FramesPerSec(), 0);
  EXPECT_EQ(P.Timer().Interval(), 0);
  EXPECT_EQ(P.TargetInterval(), 10);
  P.SetFramesPerSec(100);
  EXPECT_EQ(P.Timer().Interval(), 10);
}

// Feeds AdjustFrameRate ticks Gaps milliseconds apart on the virtual clock and
// returns the timer interval after each of them.
std::vector<int> Measure(TGfxPanel& P, const std::vector<int>& Gaps, bool FirstTick = true) {
  std::vector<int> Intervals;
  if (FirstTick) P.AdjustFrameRate();  // the first tick only notes the time
  for (int Gap : Gaps) {
    RunFor(static_cast<uint32_t>(Gap));
    P.AdjustFrameRate();
    Intervals.push_back(P.Timer().Interval());
  }
  return Intervals;
}

TEST_F(GfxPanelTest, SlowFramesShortenTheIntervalAndTheNextEvaluationFollowsSixTicksLater) {
  TPanelRig Rig;
  TGfxPanel& P = *Rig.Panel;
  P.SetFramesPerSec(72);
  const std::vector<int> After = Measure(P, std::vector<int>(13, 15));
  // Five samples are gathered first; the sixth tick evaluates: 15 > 14.
  EXPECT_EQ(After, (std::vector<int>{13, 13, 13, 13, 13, 12, 12, 12, 12, 12, 12, 11, 11}));
  EXPECT_EQ(P.Timer().PeriodMicroseconds(), 11888u);
}

TEST_F(GfxPanelTest, OutliersAreIgnoredAndFewerThanThreeGoodSamplesChangeNothing) {
  TPanelRig Rig;
  TGfxPanel& P = *Rig.Panel;
  P.SetFramesPerSec(72);
  // 17 ms is 4/3 of the 13 ms target: ignored. Two good samples are not enough.
  EXPECT_EQ(Measure(P, {17, 40, 300, 15, 15, 17, 17}), (std::vector<int>(7, 13)));
  // Three good samples of 15 ms among the outliers are.
  EXPECT_EQ(Measure(P, {15}, false).back(), 12);
}

TEST_F(GfxPanelTest, CorrectionsStayWithinOneAndAThousandMilliseconds) {
  TPanelRig Rig;
  TGfxPanel& P = *Rig.Panel;
  P.SetFramesPerSec(100);
  // 12 ms frames for a 10 ms target: down by one every six ticks, but never below 1.
  const std::vector<int> Down = Measure(P, std::vector<int>(80, 12));
  EXPECT_EQ(Down[5], 9);
  EXPECT_EQ(Down[11], 8);
  EXPECT_EQ(Down.back(), 1);
  P.SetFramesPerSec(1);
  // 900 ms frames for a 1000 ms target would lengthen it, but 1000 is the limit.
  EXPECT_EQ(Measure(P, std::vector<int>(8, 900)), (std::vector<int>(8, 1000)));
}

TEST_F(GfxPanelTest, FastFramesLengthenTheInterval) {
  TPanelRig Rig;
  TGfxPanel& P = *Rig.Panel;
  P.SetFramesPerSec(25);
  EXPECT_EQ(Measure(P, std::vector<int>(6, 41)).back(), 40);  // within 1/40
  EXPECT_EQ(Measure(P, std::vector<int>(6, 37), false).back(), 41);
  EXPECT_EQ(P.Timer().PeriodMicroseconds(), 41000u);
}

TEST_F(GfxPanelTest, TheExactPeriodOf72FramesASecondNeedsNoCorrection) {
  TPanelRig Rig;
  TGfxPanel& P = *Rig.Panel;
  P.SetFramesPerSec(72);
  // Measured in whole milliseconds, a 13.89 ms period gives 13 and 14 ms samples.
  std::vector<int> Gaps;
  for (int N = 1; N <= 200; ++N) Gaps.push_back(N * 1000 / 72 - (N - 1) * 1000 / 72);
  for (int Interval : Measure(P, Gaps)) ASSERT_EQ(Interval, 13);
}

// A shown panel with a sprite on it, counting its frames.
struct TRunningPanel : TPanelRig {
  int Frames = 0, Shows = 0;
  TRunningPanel(int Fps, TWipeTypes Wipe = wtNone) : TPanelRig(64, 48) {
    Panel->Wiper().WipeType = Wipe;
    Panel->Wiper().BlockSize = 16;
    Panel->Wiper().FrameCount = 4;
    Panel->SetFramesPerSec(Fps);
    Panel->OnPerform = [this](TObject*) { ++Frames; };
    Panel->OnShow = [this](TObject*) { ++Shows; };
  }
  void ShowAndPaint() {
    Form->Show();
    host::Host().ProcessMessages();
  }
};

TEST_F(GfxPanelTest, TheMainPanelComposes72FramesASecondAndTheBoard25) {
  TRunningPanel Main(72), Board(25);
  Main.ShowAndPaint();
  Board.ShowAndPaint();
  RunFor(1000);
  EXPECT_NEAR(Main.Frames, 72, 2);
  RunFor(9000);
  EXPECT_NEAR(Main.Frames, 720, 2 * 10);
  EXPECT_EQ(Board.Frames, 250);
}

TEST_F(GfxPanelTest, WithoutAWipeOnShowComesFromTheFirstPaintBeforeAnyFrame) {
  TRunningPanel R(50);
  R.Panel->OnShow = [&](TObject* Sender) {
    EXPECT_EQ(Sender, R.Panel);
    EXPECT_EQ(R.Frames, 0);
    ++R.Shows;
  };
  R.ShowAndPaint();
  EXPECT_EQ(R.Shows, 1);
  EXPECT_FALSE(R.Panel->FirstPaintPending);
  EXPECT_TRUE(R.Panel->Timer().Enabled());
  RunFor(100);
  EXPECT_EQ(R.Frames, 5);
  EXPECT_EQ(R.Shows, 1);
}

TEST_F(GfxPanelTest, HidingAndShowingRunsTheWipeAgainWithOnShowAtItsEnd) {
  TRunningPanel R(50, wtBlinds);
  std::vector<int> StepsAtShow;
  R.Panel->OnShow = [&](TObject*) {
    EXPECT_FALSE(R.Panel->Wiper().Wiping());
    StepsAtShow.push_back(R.Panel->Wiper().Step());
  };
  int FramesDuringWipe = 0;
  R.Panel->OnPerform = [&](TObject*) {
    ++R.Frames;
    if (R.Panel->Wiper().Wiping()) ++FramesDuringWipe;
  };
  R.ShowAndPaint();  // the paint returns once the wipe has run
  EXPECT_EQ(StepsAtShow, (std::vector<int>{4}));
  EXPECT_FALSE(AnyWipeActive());
  RunFor(100);
  const int FramesBefore = R.Frames;
  EXPECT_EQ(FramesBefore, 5);
  R.Panel->Hide();
  EXPECT_TRUE(R.Panel->FirstPaintPending);
  RunFor(100);
  EXPECT_EQ(R.Frames, FramesBefore);  // hidden: no frames, no OnPerform
  R.Panel->Show();
  host::Host().ProcessMessages();
  EXPECT_EQ(StepsAtShow, (std::vector<int>{4, 4}));
  EXPECT_EQ(FramesDuringWipe, 0);
}

TEST_F(GfxPanelTest, TheWipeDrawsOnTheWindowAndEndsWithThePicture) {
  TRunningPanel R(50, wtRow);
  R.Panel->Wiper().BlockSize = 8;
  R.Panel->Wiper().FrameCount = 8;  // one-pixel strips: everything revealed
  R.Panel->SetPicture(NumberedBitmap(64, 48));
  R.ShowAndPaint();
  const TBitmap Shot = THeadlessBackend::Shot(*R.Form);
  for (int Y = 0; Y < 48; ++Y)
    for (int X = 0; X < 64; ++X) ASSERT_EQ(Shot.Pixel(X, Y), R.Panel->Picture().Bitmap().Pixel(X, Y));
}

TEST_F(GfxPanelTest, APausedPanelStillFinishesItsWipe) {
  TRunningPanel R(50, wtBlinds);
  R.Panel->SetFramesPerSec(0);
  R.ShowAndPaint();
  EXPECT_EQ(R.Shows, 1);
  EXPECT_FALSE(AnyWipeActive());
  RunFor(200);
  EXPECT_EQ(R.Frames, 0);
}

TEST_F(GfxPanelTest, AWipeFinishesWhereItsOwnTicksCannotCome) {
  // Another panel's frames wake the wait far more often than this panel's frame
  // interval; a paused panel paces its wipe from the paint all the same. A panel shown
  // again and painted from inside its own frame tick cannot get the next tick before
  // the paint returns, and paces its wipe from there too. A wipe that never ends runs
  // into the idle limit instead of hanging the test.
  struct TCase {
    const char* Name;
    bool Paused;
    bool FromOwnTick;
  };
  for (const TCase& C : {TCase{"paused beside a running panel", true, false},
                         TCase{"shown again inside its own tick", false, true},
                         TCase{"paused, shown again inside its own tick", true, true}}) {
    TRunningPanel Other(72);
    Other.ShowAndPaint();
    TRunningPanel R(25, wtBlinds);
    R.Panel->Wiper().FrameCount = 16;
    R.ShowAndPaint();
    ASSERT_EQ(R.Shows, 1) << C.Name;
    bool ShownAgain = false;
    uint32_t ShownAt = 0;
    R.Panel->OnPerform = [&](TObject*) {
      if (!C.FromOwnTick || ShownAgain) return;
      ShownAgain = true;
      ShownAt = Now();
      if (C.Paused) R.Panel->SetFramesPerSec(0);
      R.Panel->Hide();
      R.Panel->Show();
      host::Host().ProcessMessages();
    };
    Headless().SetIdleLimit(5000);
    if (C.FromOwnTick) {
      EXPECT_NO_THROW(RunFor(100)) << C.Name;
      ASSERT_TRUE(ShownAgain) << C.Name;
    } else {
      R.Panel->SetFramesPerSec(0);
      R.Panel->Hide();
      R.Panel->Show();
      ShownAt = Now();
      EXPECT_NO_THROW(host::Host().ProcessMessages()) << C.Name;
    }
    EXPECT_EQ(R.Shows, 2) << C.Name;
    EXPECT_FALSE(AnyWipeActive()) << C.Name;
    // Sixteen steps at the board's 40 ms, and a few frames' wait for the ticks that
    // did not come.
    EXPECT_LE(Now() - ShownAt, 16 * 40 + 4 * 40u) << C.Name;
    Headless().SetIdleLimit(0);
  }
}

TEST_F(GfxPanelTest, AKeyPressDuringTheWipeFinishesItAtTheNextStep) {
  TRunningPanel R(50, wtBlinds);
  R.Panel->Wiper().FrameCount = 16;
  EnableSkip();
  // The request comes after two steps.
  Headless().QueueCall([] { RequestSkip(); }, Now() + 45);
  R.ShowAndPaint();
  EXPECT_EQ(R.Shows, 1);
  EXPECT_EQ(R.Panel->Wiper().Step(), 2);
  ClearRequests();
}

TEST_F(GfxPanelTest, KilledSpritesAreFreedBeforeAnySpriteIsPerformed) {
  TRunningPanel R(50);
  auto* First = R.Add<TSprite>(0, 0, 4, 4, TBitmap(4, 4, clYellow));
  auto* Killed = R.Add<TSprite>(10, 10, 4, 4, TBitmap(4, 4, clRed));
  for (TSprite* S : {First, Killed}) {
    S->Animation().SetFrameCount(1);
    S->Animation().CurrentFrame = 0;
  }
  R.ShowAndPaint();
  RunFor(20);
  EXPECT_EQ(R.At(11, 11), clRed);
  const int Children = R.Panel->ControlCount();
  bool KilledSeen = true;
  First->OnPerform = [&](TObject*) {
    KilledSeen = false;
    for (TControl* C : R.Panel->Controls()) KilledSeen = KilledSeen || C == Killed;
  };
  bool KilledPerformed = false;
  Killed->OnPerform = [&](TObject*) { KilledPerformed = true; };
  Killed->Killed = true;
  R.Panel->ComposeFrame();
  EXPECT_FALSE(KilledSeen);
  EXPECT_FALSE(KilledPerformed);
  EXPECT_EQ(R.Panel->ControlCount(), Children - 1);
  EXPECT_EQ(R.At(11, 11), clNavy);
  EXPECT_EQ(R.At(1, 1), clYellow);
}

TEST_F(GfxPanelTest, FrameTicksDrawPanelImagesAndOnlyTheirRectanglesReachTheScreen) {
  TRunningPanel R(50);
  auto* Image = R.Add<TSImage>(5, 5, 3, 3, TBitmap(3, 3, clLime));
  R.ShowAndPaint();
  EXPECT_EQ(THeadlessBackend::Shot(*R.Form).Pixel(6, 6), clNavy);
  RunFor(20);
  EXPECT_EQ(R.At(6, 6), clLime);
  EXPECT_EQ(THeadlessBackend::Shot(*R.Form).Pixel(6, 6), clLime);
  EXPECT_EQ(R.Panel->Background().Pixel(6, 6), clNavy);
  Image->Hide();
  EXPECT_EQ(R.At(6, 6), clNavy);
  RunFor(20);
  EXPECT_EQ(THeadlessBackend::Shot(*R.Form).Pixel(6, 6), clNavy);
}

TEST_F(GfxPanelTest, AnExceptionInAFrameIsDiscardedAndTheNextFrameComes) {
  TRunningPanel R(50);
  R.Panel->OnPerform = [&](TObject*) {
    if (++R.Frames == 1) throw std::runtime_error("half a frame");
  };
  R.ShowAndPaint();
  RunFor(60);
  EXPECT_EQ(R.Frames, 3);
  EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(GfxPanelTest, WaitForFrameReturnsAfterAnyPanelsFrame) {
  TRunningPanel Paused(50), Running(20);
  Paused.ShowAndPaint();
  Running.ShowAndPaint();
  Paused.Panel->SetFramesPerSec(0);
  const uint32_t Start = Now();
  Paused.Panel->WaitForFrame();
  EXPECT_TRUE(TGfxPanel::AnyFrameComposed());
  EXPECT_EQ(Paused.Frames, 0);
  EXPECT_GE(Running.Frames, 1);
  EXPECT_LE(Now() - Start, 50u);
}

TEST_F(GfxPanelTest, MarginsTakeThePanelColourAroundACentredPicture) {
  TRunningPanel R(50);
  R.Panel->SetPicture(TBitmap(20, 10, clYellow));
  R.Panel->Color = clTeal;
  R.Panel->SetCenter(true);
  EXPECT_EQ(R.Panel->PictureRect(), Bounds(22, 19, 20, 10));
  R.ShowAndPaint();
  const TBitmap Shot = THeadlessBackend::Shot(*R.Form);
  EXPECT_EQ(Shot.Pixel(0, 0), clTeal);
  EXPECT_EQ(Shot.Pixel(21, 20), clTeal);
  EXPECT_EQ(Shot.Pixel(22, 19), clYellow);
  EXPECT_EQ(Shot.Pixel(41, 28), clYellow);
  EXPECT_EQ(Shot.Pixel(42, 28), clTeal);
  EXPECT_EQ(Shot.Pixel(30, 29), clTeal);
}

TEST_F(GfxPanelTest, AStretchedPictureFillsThePanel) {
  TRunningPanel R(50);
  TBitmap Small(2, 2, clRed);
  Small.SetPixel(1, 1, clBlue);
  R.Panel->SetPicture(Small);
  R.Panel->SetStretch(true);
  R.ShowAndPaint();
  const TBitmap Shot = THeadlessBackend::Shot(*R.Form);
  EXPECT_EQ(Shot.Pixel(0, 0), clRed);
  EXPECT_EQ(Shot.Pixel(31, 23), clRed);
  EXPECT_EQ(Shot.Pixel(32, 24), clBlue);
  EXPECT_EQ(Shot.Pixel(63, 47), clBlue);
}

TEST_F(GfxPanelTest, SaveBackgroundTakesWhatOwnersDrewIntoThePicture) {
  TPanelRig Rig(16, 16);
  Rig.Panel->Picture().Bitmap().SetPixel(3, 3, clRed);
  EXPECT_EQ(Rig.BackgroundAt(3, 3), clNavy);
  Rig.Panel->SaveBackground();
  EXPECT_EQ(Rig.BackgroundAt(3, 3), clRed);
}

TEST_F(GfxPanelTest, ThePanelsFirstPictureIsAdaptedToTheMergedPaletteOnce) {
  FreeMergedPalette();
  MakeMergedPalette(WritePaletteBmp("gfx_panel_master.bmp", {RGB(200, 0, 0)}));
  SetDisplayDepth(8);
  TForm Form(nullptr);
  auto* Panel = new TGfxPanel(&Form);
  Panel->SetParent(&Form);
  Panel->SetBounds(0, 0, 4, 4);
  Panel->SetPicture(TBitmap(4, 4, RGB(190, 10, 10)));
  EXPECT_EQ(Panel->Picture().Bitmap().Pixel(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(Panel->GetPalette(), MergedPalette);
  EXPECT_TRUE(Panel->Opaque);
  Panel->SetPicture(TBitmap(2, 2, RGB(190, 10, 10)));
  EXPECT_EQ(Panel->Picture().Bitmap().Pixel(0, 0), RGB(190, 10, 10));
  // A picture smaller than the panel leaves margins: the panel is no longer opaque.
  EXPECT_FALSE(Panel->Opaque);
  FreeMergedPalette();
}

}  // namespace
