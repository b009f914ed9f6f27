#include <gtest/gtest.h>

#include "platform/gtk/GtkZoom.h"

TEST(Zoom, NewWindowsTakeTheLargestZoomThatFitsMostOfTheWorkArea) {
  const struct {
    int WorkWidth, WorkHeight, MenuHeight, Expected;
  } Cases[] = {
      {1280, 1024, 26, 2},  // 85% of 1024 leaves 844 for the game: two times 416
      {1920, 1080, 26, 2},
      {2560, 1440, 26, 2},  // 1198 is short of three times 416
      {3840, 2160, 26, 4},
      {800, 600, 26, 1},
      {320, 240, 26, 1},    // too small for even one: still 1, never 0
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(InitialZoom(192, 416, Case.MenuHeight, Case.WorkWidth, Case.WorkHeight), Case.Expected)
        << Case.WorkWidth << "x" << Case.WorkHeight;
  }
  // A wide, low area is limited by its height, a narrow one by its width.
  EXPECT_EQ(InitialZoom(192, 416, 0, 10000, 1000), 2);
  EXPECT_EQ(InitialZoom(192, 416, 0, 400, 10000), 1);
}

TEST(Zoom, AChosenZoomIsTakenWhileTheWindowFitsTheWorkArea) {
  EXPECT_EQ(InitialZoom(192, 416, 26, 1280, 1024, 1), 1);  // smaller than the default 2
  EXPECT_EQ(InitialZoom(192, 416, 26, 1920, 1080, 2), 2);
  // 85% of the area would give 2, the whole area holds 3 (1248 + 26 <= 1440).
  EXPECT_EQ(InitialZoom(192, 416, 26, 2560, 1440, 3), 3);
  // Too large for the screen: the largest that fits the whole work area.
  EXPECT_EQ(InitialZoom(192, 416, 26, 2560, 1440, 8), 3);
  EXPECT_EQ(InitialZoom(192, 416, 26, 320, 240, 4), 1);
}

TEST(Zoom, ALargerAreaCentresTheGameWithBlackBorders) {
  const TZoomView View = ViewForArea(192, 416, 1920, 1080);
  EXPECT_EQ(View.Zoom, 2);
  EXPECT_EQ(View.OffsetX, (1920 - 384) / 2);
  EXPECT_EQ(View.OffsetY, (1080 - 832) / 2);
  const TZoomView Exact = ViewForArea(192, 416, 384, 832);
  EXPECT_EQ(Exact.Zoom, 2);
  EXPECT_EQ(Exact.OffsetX, 0);
  EXPECT_EQ(Exact.OffsetY, 0);
}

TEST(Zoom, PointsMapBackToLogicalPixelsAndOutsidePointsStayOutside) {
  const TZoomView View{3, 10, 20};
  EXPECT_EQ(AreaToLogical(View, 10, 20), (TPoint{0, 0}));
  EXPECT_EQ(AreaToLogical(View, 12.9, 22.9), (TPoint{0, 0}));
  EXPECT_EQ(AreaToLogical(View, 13, 23), (TPoint{1, 1}));
  EXPECT_EQ(AreaToLogical(View, 9, 19), (TPoint{-1, -1}));  // left of and above the game
  EXPECT_EQ(AreaToLogical(View, 10 + 3 * 191 + 2, 20 + 3 * 415), (TPoint{191, 415}));
}

TEST(Zoom, LogicalRectanglesCoverTheirZoomedPixels) {
  const TZoomView View{2, 5, 7};
  const TRect Area = LogicalToArea(View, TRect{1, 2, 4, 6});
  EXPECT_EQ(Area, (TRect{7, 11, 13, 19}));
  // Every area pixel of the rectangle maps back into it.
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    for (int X = Area.Left; X < Area.Right; ++X) {
      EXPECT_TRUE((TRect{1, 2, 4, 6}).Contains(AreaToLogical(View, X, Y)));
    }
  }
}
