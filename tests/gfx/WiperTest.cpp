// Screen wipes: what every pattern reveals, step by step, on a canvas over a bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "GfxTestSupport.h"
#include "gfx/Wiper.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

namespace {

// A picture whose every pixel differs from its neighbours and from the screen colour.
TBitmap NumberedPicture(int W, int H) {
  // The mod 250 terms keep every channel between 1 and 250. So no pixel equals the black Screen,
  // and a revealed pixel can always be told from an unwritten one.
  TBitmap B(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B.SetPixel(X, Y, RGB(1 + X % 250, 1 + Y % 250, 1 + (X * 7 + Y) % 250));
  return B;
}

constexpr TColor Screen = RGB(0, 0, 0);

// The target of a wipe: a screen bitmap with a margin, and a count of how many times
// every pixel was written, with the copies of each step.
struct TWipeBench {
  TBitmap Picture;
  TBitmap Target;
  TCanvas Canvas{nullptr};
  TWiper Wiper;
  // One counter per Target pixel, row by row at Target's width, raised by the canvas change
  // handler.
  std::vector<int> Writes;
  // The rectangles reported since the last Step cleared it, so it holds a single step's copies.
  std::vector<TRect> StepCopies;
  // A three-pixel Screen border around the wiped area, so that MarginUntouched catches any copy
  // that strays outside it.
  static constexpr int Margin = 3;

  // The wiper draws through Canvas onto Target, offset by Margin. Each change the canvas reports
  // is recorded as a copy and counted per pixel.
  TWipeBench(int W, int H, TWipeTypes Type, int BlockSize, int FrameCount)
      : Picture(NumberedPicture(W, H)), Target(W + 2 * Margin, H + 2 * Margin, Screen),
        Writes((W + 2 * Margin) * (H + 2 * Margin), 0) {
    Canvas.SetTarget(&Target);
    Canvas.OnChanged = [this](const TRect& R) {
      StepCopies.push_back(R);
      for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X) ++Writes[Y * Target.Width() + X];
    };
    Wiper.WipeType = Type;
    Wiper.BlockSize = BlockSize;
    Wiper.FrameCount = FrameCount;
    Wiper.TargetCanvas = &Canvas;
    Wiper.DestLeft = Margin;
    Wiper.DestTop = Margin;
  }
  // The wipe takes the whole picture from its origin, and restarting reuses the same settings.
  void Start() { Wiper.Wipe1(0, 0, &Picture); }
  // One step; returns the copies it made.
  std::vector<TRect> Step() {
    StepCopies.clear();
    Wiper.WipeStep();
    return StepCopies;
  }
  // Takes picture coordinates and shifts them by Margin into the Target grid.
  int WritesAt(int X, int Y) const { return Writes[(Y + Margin) * Target.Width() + X + Margin]; }
  bool Revealed(int X, int Y) const { return Target.Pixel(X + Margin, Y + Margin) == Picture.Pixel(X, Y); }
  // Nothing was written outside the wiped area.
  bool MarginUntouched() const {
    for (int Y = 0; Y < Target.Height(); ++Y)
      for (int X = 0; X < Target.Width(); ++X) {
        const bool Inside = X >= Margin && Y >= Margin && X < Margin + Picture.Width() && Y < Margin + Picture.Height();
        if (!Inside && Writes[Y * Target.Width() + X] != 0) return false;
      }
    return true;
  }
};

class WiperTest : public GfxTest {};

// At 416 lines with bands of 32, there are 416 / 32 = 13 bands. Each of the 16 steps copies one
// line on each side of a band's centre, 2 × 16 = 32 lines per band, so every line is written
// exactly once.
TEST_F(WiperTest, BlindsOfTheMainWindowRevealEveryLineOnceIn13Bands) {
  TWipeBench B(192, 416, wtBlinds, 32, 16);
  B.Start();
  EXPECT_TRUE(B.Wiper.Wiping());
  EXPECT_EQ(ActiveWipeCount(), 1);
  for (int K = 0; K < 16; ++K) {
    // Two one-line copies per band and step: 13 bands.
    EXPECT_EQ(B.Step().size(), 26u) << "step " << K;
    // The wipe stays running until the sixteenth step, index 15, ends it.
    EXPECT_EQ(B.Wiper.Wiping(), K < 15);
  }
  for (int Y = 0; Y < 416; ++Y)
    for (int X = 0; X < 192; X += 37) ASSERT_EQ(B.WritesAt(X, Y), 1) << X << "," << Y;
  EXPECT_EQ(B.Target.Pixel(B.Margin + 191, B.Margin + 415), B.Picture.Pixel(191, 415));
  EXPECT_TRUE(B.MarginUntouched());
  EXPECT_FALSE(AnyWipeActive());
}

TEST_F(WiperTest, BlindsOpenFromTheCentreLineOfEachBand) {
  TWipeBench B(32, 64, wtBlinds, 32, 16);
  B.Start();
  const std::vector<TRect> First = B.Step();
  const int M = TWipeBench::Margin;
  ASSERT_EQ(First.size(), 4u);
  EXPECT_EQ(First[0], Bounds(M, M + 15, 32, 1));
  EXPECT_EQ(First[1], Bounds(M, M + 16, 32, 1));
  EXPECT_EQ(First[2], Bounds(M, M + 47, 32, 1));
  EXPECT_EQ(First[3], Bounds(M, M + 48, 32, 1));
}

TEST_F(WiperTest, RowLeavesTheLastColumnOfEveryBlockWhenTheStripsDoNotFillIt) {
  TWipeBench B(48, 8, wtRow, 16, 5);  // strips of 16 div 5 = 3 columns
  B.Start();
  for (int K = 0; K < 5; ++K) EXPECT_EQ(B.Step().size(), 3u);
  EXPECT_FALSE(B.Wiper.Wiping());
  for (int X = 0; X < 48; ++X)
    for (int Y = 0; Y < 8; ++Y) ASSERT_EQ(B.WritesAt(X, Y), X % 16 == 15 ? 0 : 1) << X << "," << Y;
  EXPECT_FALSE(B.Revealed(15, 0));
  EXPECT_TRUE(B.Revealed(14, 7));
}

// At 256 by 112 with 2-pixel blocks there are 128 × 56 = 7168 blocks. 35 steps of 200 copy 7000,
// and the last step copies the remaining 168, ending with the top-left block.
TEST_F(WiperTest, MosaicOfTheSplashCopies200BlocksPerStepThen168EachOnceTopLeftLast) {
  Seed = 12345;
  TWipeBench B(256, 112, wtMosaic, 2, 36);
  B.Start();
  std::vector<TRect> LastStep;
  for (int K = 0; K < 36; ++K) {
    LastStep = B.Step();
    EXPECT_EQ(LastStep.size(), K < 35 ? 200u : 168u) << "step " << K;
  }
  EXPECT_FALSE(B.Wiper.Wiping());
  for (int Y = 0; Y < 112; ++Y)
    for (int X = 0; X < 256; ++X) ASSERT_EQ(B.WritesAt(X, Y), 1) << X << "," << Y;
  const int M = TWipeBench::Margin;
  EXPECT_EQ(LastStep.back(), Bounds(M, M, 2, 2));
  EXPECT_TRUE(B.MarginUntouched());
}

TEST_F(WiperTest, MosaicOrderFollowsTheProgramsRandomGenerator) {
  // The same seed gives the same order, another seed another one.
  auto FirstBlocks = [](uint32_t Start) {
    Seed = Start;
    TWipeBench B(32, 32, wtMosaic, 4, 4);
    B.Start();
    return B.Step();
  };
  // The same seed gives identical first steps, and a different seed a different order.
  EXPECT_EQ(FirstBlocks(7), FirstBlocks(7));
  EXPECT_NE(FirstBlocks(7), FirstBlocks(8));
  // One draw per block.
  Seed = 99;
  TWipeBench B(32, 32, wtMosaic, 4, 4);
  B.Start();
  uint32_t Expected = 99;
  // 32 by 32 with 4-pixel blocks is 64 blocks. Seed must equal 99 after the same multiply-and-add
  // step done 64 times, one draw per block.
  for (int N = 0; N < 64; ++N) Expected = Expected * 134775813u + 1u;
  EXPECT_EQ(Seed, Expected);
}

TEST_F(WiperTest, PlaitAndFenceRevealTheWholePictureWithTheirLayoutValues) {
  // 20 steps at this block size must reveal every pixel of the 160 by 320 picture.
  TWipeBench Plait(160, 320, wtPlait, 40, 20);
  Plait.Start();
  for (int K = 0; K < 20; ++K) Plait.Step();
  EXPECT_FALSE(Plait.Wiper.Wiping());
  TWipeBench Fence(160, 32, wtFence, 5, 8);  // strips of 2, pickets 32 wide
  Fence.Start();
  for (int K = 0; K < 8; ++K) Fence.Step();
  for (int Y = 0; Y < 320; ++Y)
    for (int X = 0; X < 160; ++X) {
      ASSERT_TRUE(Plait.Revealed(X, Y)) << X << "," << Y;
      if (Y < 32) {
        ASSERT_EQ(Fence.WritesAt(X, Y), 1) << X << "," << Y;
      }
    }
  EXPECT_TRUE(Plait.MarginUntouched());
}

// 160 / 32 = 5 pickets, and the first step copies a 2-column strip at each edge of each one, 10
// copies. Picket 0 gets columns 0 and 30, and picket 1 starts at 32.
TEST_F(WiperTest, FenceFillsEachPicketFromBothEdges) {
  TWipeBench B(160, 4, wtFence, 5, 8);
  B.Start();
  const std::vector<TRect> First = B.Step();
  const int M = TWipeBench::Margin;
  ASSERT_EQ(First.size(), 10u);
  EXPECT_EQ(First[0], Bounds(M + 0, M, 2, 4));
  EXPECT_EQ(First[1], Bounds(M + 30, M, 2, 4));
  EXPECT_EQ(First[2], Bounds(M + 32, M, 2, 4));
}

TEST_F(WiperTest, TriangleRevealsCellsAlongAntiDiagonalsAtEveryStep) {
  TWipeBench B(64, 32, wtTriangle, 4, 8);  // cells of 8 pixels, 4 by 4 per super-block
  B.Start();
  const std::vector<TRect> First = B.Step();
  // 16 cells, each in 2 by 1 super-blocks.
  ASSERT_EQ(First.size(), 32u);
  const int M = TWipeBench::Margin;
  // Within a step, cells go by anti-diagonal X + Y = 0 to 6, with X rising along each one. Each
  // cell is copied in the left super-block, then 32 pixels to the right.
  const std::vector<TPoint> Cells = {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}, {0, 3}, {1, 2},
                                     {2, 1}, {3, 0}, {1, 3}, {2, 2}, {3, 1}, {2, 3}, {3, 2}, {3, 3}};
  for (size_t N = 0; N < Cells.size(); ++N) {
    EXPECT_EQ(First[2 * N], Bounds(M + 8 * Cells[N].X, M + 8 * Cells[N].Y, 8, 8)) << N;
    EXPECT_EQ(First[2 * N + 1], Bounds(M + 32 + 8 * Cells[N].X, M + 8 * Cells[N].Y, 8, 8)) << N;
  }
  // Every pixel is already revealed after the first step, yet each of the 7 remaining steps still
  // copies 32 cells.
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 64; ++X) ASSERT_TRUE(B.Revealed(X, Y));
  for (int K = 1; K < 8; ++K) EXPECT_EQ(B.Step().size(), 32u);
  EXPECT_FALSE(B.Wiper.Wiping());
}

TEST_F(WiperTest, TriangleWithCellSize0RevealsSinglePixelsInOneStep) {
  // A FrameCount of 0 with block size 3 writes each pixel of the 9 by 7 area exactly once, in one
  // step.
  TWipeBench B(9, 7, wtTriangle, 3, 0);
  B.Start();
  B.Step();
  EXPECT_FALSE(B.Wiper.Wiping());
  for (int Y = 0; Y < 7; ++Y)
    for (int X = 0; X < 9; ++X) ASSERT_EQ(B.WritesAt(X, Y), 1);
  EXPECT_TRUE(B.MarginUntouched());
}

// Step 1 paints pixels 6 to 9 red over the blue old screen, and step 2 pixels 4 to 11. After step
// 4 the whole 16 by 16 is red, while the margin stays blue.
TEST_F(WiperTest, ZoomGrowsThePictureFromTheCentreOverTheOldScreen) {
  TWipeBench B(16, 16, wtZoomIn, 2, 4);
  B.Picture.Fill({0, 0, 16, 16}, clRed);
  B.Target.Fill({0, 0, B.Target.Width(), B.Target.Height()}, clBlue);
  B.Start();
  const int M = TWipeBench::Margin;
  B.Step();  // 4 by 4 in the middle
  EXPECT_EQ(B.Target.Pixel(M + 6, M + 6), clRed);
  EXPECT_EQ(B.Target.Pixel(M + 9, M + 9), clRed);
  EXPECT_EQ(B.Target.Pixel(M + 5, M + 6), clBlue);
  EXPECT_EQ(B.Target.Pixel(M + 10, M + 9), clBlue);
  B.Step();  // 8 by 8
  EXPECT_EQ(B.Target.Pixel(M + 4, M + 4), clRed);
  EXPECT_EQ(B.Target.Pixel(M + 3, M + 4), clBlue);
  B.Step();
  B.Step();
  EXPECT_FALSE(B.Wiper.Wiping());
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) ASSERT_EQ(B.Target.Pixel(M + X, M + Y), clRed);
  EXPECT_EQ(B.Target.Pixel(0, 0), clBlue);
}

// Even with 40 frames asked for, 40 steps end the wipe with every pixel shown.
TEST_F(WiperTest, ZoomPreparesAtMost32Frames) {
  TWipeBench B(8, 8, wtZoomIn, 2, 40);
  B.Start();
  for (int K = 0; K < 40; ++K) B.Step();
  EXPECT_FALSE(B.Wiper.Wiping());
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) ASSERT_TRUE(B.Revealed(X, Y));
}

// Three frames give three steps with no copies. The third step ends the wipe, and it no longer
// counts as active.
TEST_F(WiperTest, NoneRunsItsStepsWithoutDrawing) {
  TWipeBench B(8, 8, wtNone, 16, 3);
  B.Start();
  EXPECT_TRUE(B.Step().empty());
  EXPECT_TRUE(B.Step().empty());
  EXPECT_TRUE(B.Wiper.Wiping());
  EXPECT_TRUE(B.Step().empty());
  EXPECT_FALSE(B.Wiper.Wiping());
  EXPECT_EQ(ActiveWipeCount(), 0);
}

// A pending skip makes the first step copy the whole picture as one rectangle and end the wipe.
// The request is not cleared, so both rounds behave alike.
TEST_F(WiperTest, APendingRequestShowsTheWholePictureAtTheFirstStepOfEveryWipe) {
  EnableSkipAndEscape();
  RequestSkip();
  for (int Round = 0; Round < 2; ++Round) {
    TWipeBench B(40, 24, wtBlinds, 8, 4);
    B.Start();
    EXPECT_EQ(B.Step().size(), 1u);
    EXPECT_FALSE(B.Wiper.Wiping());
    for (int Y = 0; Y < 24; ++Y)
      for (int X = 0; X < 40; ++X) ASSERT_TRUE(B.Revealed(X, Y));
  }
  // The wiper leaves the request for whoever asked for it.
  EXPECT_TRUE(SkipRequested());
  ClearRequests();
  // An escape request ends a mosaic wipe in its first step in the same way, and it too is left
  // set.
  RequestEscape();
  TWipeBench B(40, 24, wtMosaic, 8, 4);
  B.Start();
  B.Step();
  EXPECT_FALSE(B.Wiper.Wiping());
  EXPECT_TRUE(EscapeRequested());
}

// With no size set, the wipe takes the picture's 256 by 20. A restart with 300 by 10 keeps 10 but
// cuts 300 to 256.
TEST_F(WiperTest, WipeSizeDefaultsToTheBitmapAndIsCutToIt) {
  TWipeBench B(256, 20, wtNone, 16, 1);
  B.Start();
  EXPECT_EQ(B.Wiper.WipeWidth, 256);
  EXPECT_EQ(B.Wiper.WipeHeight, 20);
  B.Step();
  B.Wiper.WipeWidth = 300;
  B.Wiper.WipeHeight = 10;
  B.Start();
  EXPECT_EQ(B.Wiper.WipeWidth, 256);
  EXPECT_EQ(B.Wiper.WipeHeight, 10);
}

// Two Starts on one wiper count once, and its destructor at the end of the block brings the count
// back to zero while the wipe was still running.
TEST_F(WiperTest, DestroyingARunningWiperEndsItsShareOfTheActiveWipes) {
  {
    TWipeBench B(8, 8, wtRow, 4, 2);
    B.Start();
    EXPECT_TRUE(AnyWipeActive());
    B.Start();  // a restart is still one wipe
    EXPECT_EQ(ActiveWipeCount(), 1);
  }
  EXPECT_FALSE(AnyWipeActive());
}

TEST_F(WiperTest, FailedChecksAreAskedAndTheWipeStaysInsideItsData) {
  // Three message boxes are answered Yes in advance. After each, the wipe goes on: one with no
  // picture, a mask wipe with no mask, and a triangle wipe with these values. None may write
  // outside its target.
  AnswerNextMessageBoxes(host::TMsgResult::Yes, 3);
  TWiper Wiper;
  Wiper.WipeType = wtBlinds;
  Wiper.Wipe1(0, 0, nullptr);
  EXPECT_TRUE(Wiper.Wiping());
  while (Wiper.Wiping()) Wiper.WipeStep();
  TWipeBench Mask(16, 16, wtMask, 16, 2);
  Mask.Start();
  Mask.Step();  // no mask: the whole picture
  EXPECT_TRUE(Mask.Revealed(15, 15));
  TWipeBench Triangle(40, 40, wtTriangle, 12, 0);
  Triangle.Wiper.FrameCount = 0;
  Triangle.Start();
  Triangle.Step();
  EXPECT_TRUE(Triangle.Revealed(39, 39));
  EXPECT_TRUE(Triangle.MarginUntouched());
  const std::vector<std::string> Asked = MessageBoxTexts();
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_EQ(Asked[0], "Precondition violated in: TWiper.Wipe1. Continue?");
  EXPECT_EQ(Asked[1], "Precondition violated in: MaskWipe. Continue?");
  EXPECT_EQ(Asked[2], "Precondition violated in: TriangleWipe. Continue?");
}

TEST_F(WiperTest, MaskRevealsWhereEachFrameOfTheStripIsBlack) {
  TWipeBench B(4, 2, wtMask, 16, 2);
  // The strip holds one 4 by 2 frame per step. Step 1 reveals only the pixel that is black in
  // frame 0, and step 2 reveals all of frame 1.
  TBitmap Strip(8, 2, clWhite);
  Strip.SetPixel(0, 0, clBlack);                     // frame 0: (0, 0)
  Strip.Fill({4, 0, 8, 2}, clBlack);                 // frame 1: everything
  B.Wiper.WipeMask = &Strip;
  B.Start();
  B.Step();
  EXPECT_TRUE(B.Revealed(0, 0));
  EXPECT_FALSE(B.Revealed(1, 0));
  EXPECT_EQ(B.Target.Pixel(TWipeBench::Margin + 1, TWipeBench::Margin), Screen);
  B.Step();
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 4; ++X) EXPECT_TRUE(B.Revealed(X, Y));
}

// The call queued at Start + 50 ends the wipe, so WaitForWipes must let virtual time reach it.
// With no wipe active, it returns without time passing.
TEST_F(WiperTest, WaitForWipesSleepsUntilTheLastWipeHasEnded) {
  TWipeBench B(8, 8, wtRow, 4, 2);
  B.Start();
  const uint32_t Start = Now();
  // Another part of the program finishes the wipe 50 ms later.
  Headless().QueueCall(
      [&] {
        while (B.Wiper.Wiping()) B.Wiper.WipeStep();
      },
      Start + 50);
  WaitForWipes();
  EXPECT_FALSE(AnyWipeActive());
  EXPECT_GE(Now() - Start, 50u);
  // Nothing running: one pass of messages and back.
  const uint32_t Again = Now();
  WaitForWipes();
  EXPECT_EQ(Now(), Again);
}

}  // namespace
