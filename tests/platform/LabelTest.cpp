// Labels: the size of their text, alignment, and a transparent or filled background.
#include "HeadlessFixture.h"

namespace {

using LabelTest = HeadlessTest;

// The columns in which Shot has a pixel of Colour within Box.
std::pair<int, int> ColumnsOf(const TBitmap& Shot, const TRect& Box, TColor Colour) {
  int Left = INT32_MAX, Right = -1;
  for (int Y = Box.Top; Y < Box.Bottom; ++Y) {
    for (int X = Box.Left; X < Box.Right; ++X) {
      if (Shot.Pixel(X, Y) == Colour) Left = std::min(Left, X), Right = std::max(Right, X);
    }
  }
  return {Left, Right};
}

TEST_F(LabelTest, AutoSizeTakesTheTextsSizeAndARightAlignedLabelKeepsItsRightEdge) {
  TTestForm Form(200, 60, clBlack);
  TLabel Label(nullptr);
  TFont Font;
  Font.Name = "Courier New";
  Font.Height = 24;
  Font.Bold = true;
  Label.SetFont(Font);
  Label.SetBounds(100, 10, 50, 30);
  Label.Alignment = TAlignment::RightJustify;
  Label.SetParent(Form.Form.get());
  Label.SetCaption("12345");
  TCanvas Measure;
  Measure.Font = Font;
  EXPECT_EQ(Label.Width(), Measure.TextWidth("12345"));
  EXPECT_EQ(Label.Height(), Measure.TextHeight("12345"));
  EXPECT_EQ(Label.Left() + Label.Width(), 150);
  Label.SetCaption("");
  EXPECT_EQ(Label.Height(), Measure.TextHeight(" "));  // an empty label keeps a line's height
}

TEST_F(LabelTest, ATransparentLabelLeavesTheBackgroundAndAlignsItsText) {
  TTestForm Form(200, 60, clBlack);
  TLabel Label(nullptr);
  Label.AutoSize = false;
  Label.SetBounds(10, 10, 180, 30);
  Label.Font.Color = clWhite;
  Label.Font.Height = 20;
  Label.Color = clTeal;
  Label.SetParent(Form.Form.get());
  Label.SetCaption("Score");
  Headless.ProcessMessages();
  EXPECT_EQ(THeadlessBackend::Shot(*Form).Pixel(185, 35), clTeal);
  const auto [LeftAligned, LeftEnd] = ColumnsOf(THeadlessBackend::Shot(*Form), Label.BoundsRect(), clWhite);
  EXPECT_LT(LeftAligned, 20);
  Label.Transparent = true;
  Label.Alignment = TAlignment::Center;
  Label.Invalidate();
  Headless.ProcessMessages();
  const TBitmap Shot = THeadlessBackend::Shot(*Form);
  EXPECT_EQ(Shot.Pixel(185, 35), clBlack);
  const auto [Left, Right] = ColumnsOf(Shot, Label.BoundsRect(), clWhite);
  // Centred: as much room on the left as on the right, give or take the glyphs' sides.
  EXPECT_NEAR(Left - 10, 189 - Right, 3);
  EXPECT_EQ(Right - Left, LeftEnd - LeftAligned);
}

}  // namespace
