// Repainting: invalidated rectangles are painted in z-order and only they reach the
// screen; canvases of controls draw clipped and are presented at once.
#include "HeadlessFixture.h"

namespace {

// Fills its area with a colour and notes the clip of every paint.
template <class Base>
class TFiller : public Base {
 public:
  TFiller(TWinControl* Parent, TRect Box, TColor Fill) : Base(nullptr), FillColor(Fill) {
    this->SetBounds(Box.Left, Box.Top, Box.Width(), Box.Height());
    this->SetParent(Parent);
  }
  void Paint(TCanvas& Canvas) override {
    Clips.push_back(Canvas.ClipRect());
    Canvas.Brush.Color = FillColor;
    Canvas.FillRect(this->ClientRect());
    if (During) During();
  }
  TColor FillColor;
  std::vector<TRect> Clips;
  std::function<void()> During;
};
using TGraphicFiller = TFiller<TGraphicControl>;
using TWindowFiller = TFiller<TWinControl>;

using PaintTest = HeadlessTest;

TEST_F(PaintTest, WindowedChildrenPaintAboveTheWindowlessOnesWhateverTheirOrder) {
  TTestForm Form(100, 80, clBlack);
  // The panel comes first in the child list, the windowless control second.
  TWindowFiller Panel(Form.Form.get(), Bounds(30, 30, 40, 30), clRed);
  TGraphicFiller Below(Form.Form.get(), Bounds(20, 20, 40, 40), clBlue);
  TGraphicFiller Inside(&Panel, Bounds(5, 5, 10, 10), clLime);
  Headless.ProcessMessages();
  const TBitmap Shot = THeadlessBackend::Shot(*Form);
  EXPECT_EQ(Shot.Pixel(25, 25), clBlue);   // the windowless control alone
  EXPECT_EQ(Shot.Pixel(45, 45), clRed);    // the overlap belongs to the panel
  EXPECT_EQ(Shot.Pixel(37, 37), clLime);   // the panel's own windowless child
  EXPECT_EQ(Shot.Pixel(65, 55), clRed);
  EXPECT_EQ(Shot.Pixel(75, 70), clBlack);  // the form's colour
}

TEST_F(PaintTest, OnlyInvalidatedRectanglesArePaintedAndPresented) {
  TTestForm Form(100, 80);
  TWindowFiller Panel(Form.Form.get(), Bounds(30, 30, 40, 30), clRed);
  TGraphicFiller Label(&Panel, Bounds(5, 5, 10, 10), clLime);
  Headless.ProcessMessages();
  Form.Window().Presented.clear();
  Panel.Clips.clear();
  Label.Clips.clear();

  Panel.InvalidateRect({1, 1, 8, 8});
  Panel.InvalidateRect({2, 2, 4, 4});  // inside the first: nothing more to do
  Label.InvalidateRect({8, 8, 20, 20});  // cut to the label
  Headless.ProcessMessages();
  EXPECT_EQ(Form.Window().Presented, (std::vector<TRect>{{31, 31, 38, 38}, {43, 43, 45, 45}}));
  EXPECT_EQ(Panel.Clips, (std::vector<TRect>{{1, 1, 8, 8}, {13, 13, 15, 15}}));
  EXPECT_EQ(Label.Clips, (std::vector<TRect>{{0, 0, 3, 3}, {8, 8, 10, 10}}));

  // Nothing invalidated: nothing painted, nothing presented.
  Form.Window().Presented.clear();
  Headless.ProcessMessages();
  EXPECT_TRUE(Form.Window().Presented.empty());
}

TEST_F(PaintTest, MovingAndHidingInvalidateTheOldAndTheNewArea) {
  TTestForm Form(100, 80, clBlack);
  TGraphicFiller Box(Form.Form.get(), Bounds(10, 10, 10, 10), clBlue);
  Headless.ProcessMessages();
  Form.Window().Presented.clear();
  Box.SetLeft(50);
  Headless.ProcessMessages();
  EXPECT_EQ(Form.Window().Presented, (std::vector<TRect>{Bounds(10, 10, 10, 10), Bounds(50, 10, 10, 10)}));
  EXPECT_EQ(THeadlessBackend::Shot(*Form).Pixel(15, 15), clBlack);
  EXPECT_EQ(THeadlessBackend::Shot(*Form).Pixel(55, 15), clBlue);
  Box.Hide();
  Headless.ProcessMessages();
  EXPECT_EQ(THeadlessBackend::Shot(*Form).Pixel(55, 15), clBlack);
}

TEST_F(PaintTest, APaintThatPumpsMessagesIsNotEnteredAgain) {
  TTestForm Form(100, 80);
  TWindowFiller Panel(Form.Form.get(), Bounds(0, 0, 50, 50), clRed);
  int Depth = 0, MaxDepth = 0;
  bool Pumped = false;
  Panel.During = [&] {
    MaxDepth = std::max(MaxDepth, ++Depth);
    if (!Pumped) {
      // Like a panel running its wipe inside its first paint.
      Pumped = true;
      Panel.InvalidateRect({0, 0, 5, 5});
      RunFor(30);
    }
    --Depth;
  };
  Headless.ProcessMessages();
  EXPECT_EQ(MaxDepth, 1);
  EXPECT_TRUE(Form->HasPendingPaint());  // the rectangle from inside waits for the next round
  Panel.Clips.clear();
  Headless.ProcessMessages();
  EXPECT_EQ(Panel.Clips, (std::vector<TRect>{{0, 0, 5, 5}}));
  EXPECT_FALSE(Form->HasPendingPaint());
}

TEST_F(PaintTest, WindowCanvasesPresentAtOnceAndKeepWindowedControlsAbove) {
  TTestForm Form(100, 80, clBlack);
  TWindowFiller Panel(Form.Form.get(), Bounds(30, 30, 40, 30), clRed);
  Headless.ProcessMessages();
  Form.Window().Presented.clear();
  TCanvas& Canvas = Form->Canvas();
  Canvas.Brush.Color = clLime;
  Canvas.FillRect({0, 0, 100, 80});
  EXPECT_EQ(Form.Window().Presented, (std::vector<TRect>{{0, 0, 100, 80}}));
  const TBitmap Shot = THeadlessBackend::Shot(*Form);
  EXPECT_EQ(Shot.Pixel(5, 5), clLime);
  EXPECT_EQ(Shot.Pixel(40, 40), clRed);

  // A windowless control's canvas is clipped to what of it shows.
  TGraphicFiller Box(&Panel, Bounds(35, 25, 20, 20), clBlue);
  Form.Window().Presented.clear();
  Box.Canvas().Brush.Color = clYellow;
  Box.Canvas().FillRect({0, 0, 20, 20});
  EXPECT_EQ(Form.Window().Presented, (std::vector<TRect>{{65, 55, 70, 60}}));
  EXPECT_EQ(THeadlessBackend::Shot(*Form).Pixel(69, 59), clYellow);
  EXPECT_EQ(THeadlessBackend::Shot(*Form).Pixel(71, 59), clLime);
  // A hidden control's canvas draws nowhere.
  Box.Hide();
  Box.Canvas().FillRect({0, 0, 20, 20});
  EXPECT_EQ(Form.Window().Presented.size(), 1u);
}

}  // namespace

namespace {

TEST_F(PaintTest, APaintThatInvalidatesItselfDoesNotHoldTheClock) {
  TTestForm Form(100, 80);
  TWindowFiller Panel(Form.Form.get(), Bounds(0, 0, 50, 50), clRed);
  Panel.During = [&] { Panel.Invalidate(); };
  const uint32_t Start = Now();
  RunFor(10);  // ends, and repaints on the way
  EXPECT_EQ(Now(), Start + 10);
  EXPECT_GE(Panel.Clips.size(), 2u);
}

}  // namespace

TEST_F(PaintTest, AHeadlessWindowKeepsTheLatestPresentedRectanglesWithoutGrowingForEver) {
  TTestForm Form(100, 80);
  Headless.ProcessMessages();
  std::vector<TRect>& Presented = Form.Window().Presented;
  Presented.clear();
  constexpr int Count = 5 * static_cast<int>(THeadlessWindow::MaxPresented) + 3;
  for (int N = 0; N < Count; ++N) Form.Window().Present(Bounds(N, 0, 1, 1));
  ASSERT_GE(Presented.size(), THeadlessWindow::MaxPresented);
  EXPECT_LE(Presented.size(), 2 * THeadlessWindow::MaxPresented);
  // The newest, in order and without a gap.
  for (size_t N = 0; N < Presented.size(); ++N)
    EXPECT_EQ(Presented[N].Left, Count - static_cast<int>(Presented.size()) + static_cast<int>(N)) << N;
}
