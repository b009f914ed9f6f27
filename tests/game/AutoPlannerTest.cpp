// The autoplayer's choice of placement.
#include <gtest/gtest.h>

#include "AutoPlanner.h"

namespace {

using namespace autoplay;

TWell MakeWell(const std::vector<std::string>& Bottom) {
  TWell Well{};
  const int First = WellRows - static_cast<int>(Bottom.size());
  for (size_t K = 0; K < Bottom.size(); ++K)
    for (int C = 0; C < WellColumns; ++C)
      Well[First + K][C] = Bottom[K][C] == '#' ? 1 : Bottom[K][C] == '+' ? 2 : 0;
  return Well;
}

// A bar: lying in frames 0 and 2, standing in column 1 of frames 1 and 3.
TBrickShape BarShape() {
  TBrickShape Shape;
  Shape.Size = 4;
  for (int I = 0; I < 4; ++I) {
    Shape.Solid[0][2][I] = Shape.Solid[2][2][I] = true;
    Shape.Solid[1][I][1] = Shape.Solid[3][I][1] = true;
  }
  return Shape;
}

TBrickShape SquareShape() {
  TBrickShape Shape;
  Shape.Size = 2;
  for (auto& Frame : Shape.Solid) Frame[0][0] = Frame[0][1] = Frame[1][0] = Frame[1][1] = true;
  return Shape;
}

TEST(AutoPlannerTest, TakesTheRowsWhenItCan) {
  const TBrickShape Bar = BarShape();
  const TWell Well = MakeWell({"#########.", "#########.", "#########.", "#########."});
  const TPlacement P = BestPlacement(Well, {&Bar, 0, 3, -2});
  ASSERT_TRUE(P.Found);
  EXPECT_EQ(P.Frame % 2, 1);
  EXPECT_EQ(P.Col, 8);
  EXPECT_EQ(P.Row, 16);
}

TEST(AutoPlannerTest, DoesNotCoverAHoleWhenAFlatPlaceExists) {
  const TBrickShape Square = SquareShape();
  // Columns 0..1 have a one-cell dip at column 1; 4..5 are flat.
  const TWell Well = MakeWell({"#.##..####"});
  const TPlacement P = BestPlacement(Well, {&Square, 0, 4, 0});
  ASSERT_TRUE(P.Found);
  EXPECT_EQ(P.Col, 4);
  EXPECT_EQ(P.Row, 18);
}

TEST(AutoPlannerTest, OnlyReachablePlacesCount) {
  const TBrickShape Square = SquareShape();
  // A wall at column 3 reaching up to row 1 keeps the square on the right side.
  TWell Well = MakeWell({});
  for (int R = 1; R < WellRows; ++R) Well[R][3] = 1;
  const TPlacement P = BestPlacement(Well, {&Square, 0, 4, 0});
  ASSERT_TRUE(P.Found);
  EXPECT_GE(P.Col, 4);
}

TEST(AutoPlannerTest, AFrameItCannotTurnToIsNotAimedAt) {
  const TBrickShape Bar = BarShape();
  const TWell Well = MakeWell({"#########.", "#########.", "#########.", "#########."});
  TBrickState State{&Bar, 0, 3, -2};
  State.AllowedFrames = 1u << 0;
  const TPlacement P = BestPlacement(Well, State);
  ASSERT_TRUE(P.Found);
  EXPECT_EQ(P.Frame, 0);
}

TEST(AutoPlannerTest, RemovingPreFilledCellsIsWorthMore) {
  const TBrickShape Bar = BarShape();
  const TWell Plain = MakeWell({"######....", "#########."});
  const TWell Prefilled = MakeWell({"######....", "+++++++++."});
  // The same placement clears the same row; the pre-filled one rates higher.
  EXPECT_GT(RatePlacement(Prefilled, Bar, 1, 8, 16), RatePlacement(Plain, Bar, 1, 8, 16));
}

}  // namespace
