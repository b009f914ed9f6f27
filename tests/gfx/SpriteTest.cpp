// Sprites: the order of a Perform, the frame shown, and the animation events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "PanelRig.h"

namespace {

// An empty fixture, so every test here runs on GfxTest's set-up and tear-down.
class SpriteTest : public GfxTest {};

// A strip of Frames frames of W by H pixels, frame F filled with FrameColor(F).
TColor FrameColor(int F) { return RGB(10 + 40 * F, 200 - 30 * F, 77); }
// Frames lie side by side, so frame F covers columns F*W to F*W+W-1. With W 8 and 4 frames the
// strip is 32 by 8.
TBitmap Strip(int W, int H, int Frames) {
  TBitmap B(W * Frames, H);
  for (int F = 0; F < Frames; ++F) B.Fill(Bounds(F * W, 0, W, H), FrameColor(F));
  return B;
}

// A sprite with no owner and no parent, so only what its constructor sets is checked. CurrentFrame
// starts at -1, before any frame has been chosen.
TEST_F(SpriteTest, DefaultsAtCreation) {
  TSprite Sprite(nullptr);
  EXPECT_EQ(Sprite.Width(), 32);
  EXPECT_EQ(Sprite.Height(), 32);
  EXPECT_FALSE(Sprite.Killed);
  EXPECT_EQ(Sprite.HoriSpeed, 0);
  EXPECT_EQ(Sprite.VertSpeed, 0);
  EXPECT_EQ(Sprite.SourceX(), 0);
  EXPECT_FALSE(Sprite.RespondToPaint());
  EXPECT_EQ(Sprite.Animation().CurrentFrame, -1);
}

// The order inside one Perform: the move by HoriSpeed and VertSpeed is done before OnPerform runs.
// The frame drawn and SourceX are those chosen before the call, and CurrentFrame advances last.
// With amCont and 4 frames, frame 3 wraps to 0 on the fifth call.
TEST_F(SpriteTest, PerformMovesFirstThenCallsOnPerformThenDrawsTheFrameBeforeTheStep) {
  TPanelRig Rig(64, 48);
  auto* Sprite = Rig.Add<TSprite>(10, 20, 8, 8, Strip(8, 8, 4));
  Sprite->Animation().SetFrameCount(4);
  Sprite->Animation().CurrentFrame = 0;
  Sprite->Animation().AnimMode = amCont;
  Sprite->HoriSpeed = 3;
  Sprite->VertSpeed = -2;
  std::vector<TPoint> SeenAt;
  Sprite->OnPerform = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Sprite);
    SeenAt.push_back({Sprite->Left(), Sprite->Top()});
  };
  for (int N = 1; N <= 5; ++N) {
    const int FrameBefore = Sprite->Animation().CurrentFrame;
    Sprite->Perform();
    EXPECT_EQ(Sprite->Left(), 10 + 3 * N);
    EXPECT_EQ(Sprite->Top(), 20 - 2 * N);
    EXPECT_EQ(SeenAt.back(), (TPoint{10 + 3 * N, 20 - 2 * N}));
    EXPECT_EQ(Sprite->SourceX(), 8 * FrameBefore);
    // The centre of the 8 by 8 sprite, read from the panel's bitmap, must show the frame that was
    // current before this Perform.
    EXPECT_EQ(Rig.At(Sprite->Left() + 4, Sprite->Top() + 4), FrameColor(FrameBefore)) << N;
    EXPECT_EQ(Sprite->Animation().CurrentFrame, (FrameBefore + 1) % 4);
  }
}

// The strip is 130 wide, not a multiple of 4. The test expects 130 divided by 4 to round down to
// 32, so the last two columns are never shown.
TEST_F(SpriteTest, FramesOfAStripAreItsWidthDividedByTheFrameCount) {
  TPanelRig Rig(200, 48);
  TBitmap Picture = NumberedBitmap(130, 4);
  auto* Sprite = Rig.Add<TSprite>(0, 0, 32, 4, Picture);
  Sprite->Animation().SetFrameCount(4);
  Sprite->Animation().Delay = -1;
  EXPECT_EQ(Sprite->FrameWidth(), 32);
  for (int F = 0; F < 4; ++F) {
    // Each pass sets the frame itself, so the check does not depend on how Delay -1 steps the
    // animation.
    Sprite->Animation().CurrentFrame = F;
    Sprite->Perform();
    EXPECT_EQ(Sprite->SourceX(), 32 * F);
    // Column 31 is the last one of the sprite on the panel, and it must match the last column of
    // frame F in the picture.
    EXPECT_EQ(Rig.At(31, 2), Picture.Pixel(32 * F + 31, 2));
  }
}

TEST_F(SpriteTest, AnimationEventsComeAfterTheStepThatSetsTheirFlags) {
  TPanelRig Rig(64, 48);
  auto* Sprite = Rig.Add<TSprite>(0, 0, 4, 4, Strip(4, 4, 3));
  Sprite->Animation().SetFrameCount(3);
  Sprite->Animation().CurrentFrame = 0;
  Sprite->Animation().Delay = 1;
  std::vector<std::string> Events;
  int PerformN = 0;
  Sprite->OnPerform = [&](TObject*) { ++PerformN; };
  Sprite->OnAnimTouchedEdge = [&](TObject*) { Events.push_back("edge@" + std::to_string(PerformN)); };
  Sprite->OnAnimFinished = [&](TObject*) { Events.push_back("finished@" + std::to_string(PerformN)); };
  // OnPerform counts first, so each event is labelled with the Perform that raised it.
  for (int N = 0; N < 10; ++N) Sprite->Perform();
  // Frame ticks at Performs 2, 4, 6, 8, 10: frames 1, 2, then the end at 6, 8 and 10.
  EXPECT_EQ(Events, (std::vector<std::string>{"edge@6", "finished@6", "edge@8", "finished@8", "edge@10",
                                               "finished@10"}));
  // After Reset, Performs 11 and 12 give one frame tick. The test expects that tick to report the
  // end again, with both events at 12.
  Sprite->Animation().Reset();
  Events.clear();
  Sprite->Perform();
  Sprite->Perform();
  EXPECT_EQ(Events, (std::vector<std::string>{"edge@12", "finished@12"}));
}

// With RespondToPaint on, the sprite draws straight to the window at frame ticks, while the panel
// bitmap must keep its background.
TEST_F(SpriteTest, AWindowModeSpriteDrawsOnlyAtFrameTicksAndNeverIntoTheFrameBuffer) {
  TPanelRig Rig(64, 48);
  auto* Sprite = Rig.Add<TSprite>(0, 0, 4, 4, Strip(4, 4, 2));
  Sprite->SetRespondToPaint(true);
  Sprite->Animation().SetFrameCount(2);
  Sprite->Animation().CurrentFrame = 1;
  Sprite->Animation().AnimMode = amCont;
  Sprite->Animation().Delay = 1;
  Rig.Form->Show();
  host::Host().ProcessMessages();  // painted like any control, with its first frame
  EXPECT_EQ(THeadlessBackend::Shot(*Rig.Form).Pixel(1, 1), FrameColor(0));
  Sprite->Perform();  // selects frame 1, but no frame tick: nothing drawn yet
  EXPECT_EQ(THeadlessBackend::Shot(*Rig.Form).Pixel(1, 1), FrameColor(0));
  Sprite->Perform();  // a frame tick: drawn at once
  EXPECT_EQ(THeadlessBackend::Shot(*Rig.Form).Pixel(1, 1), FrameColor(1));
  // Frame 1 was drawn on the tick and then advanced. With two frames in amCont it wraps to 0.
  EXPECT_EQ(Sprite->Animation().CurrentFrame, 0);
  // The changed frame reaches the window with the repaint its new source causes.
  Sprite->Perform();
  host::Host().ProcessMessages();
  EXPECT_EQ(THeadlessBackend::Shot(*Rig.Form).Pixel(1, 1), FrameColor(0));
  // The 4 by 4 sprite area and its surroundings in the panel bitmap keep the navy background,
  // because window mode never composes into it.
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) ASSERT_EQ(Rig.At(X, Y), clNavy);
  EXPECT_FALSE(Sprite->DrawnOnPanel());
}

}  // namespace
