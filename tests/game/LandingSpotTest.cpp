// The landing spot: where a drop would bring the falling brick to rest, and the
// outline that shows it beneath the brick.
#include "BoardFixture.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/LandingSpot.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"

namespace {

using LandingSpotTest = BoardTest;

constexpr int L = 0, Square = 2, Bar = 5;

TEST_F(LandingSpotTest, TheDropPlaceFollowsTheStackTheTravelAndTheRotation) {
  SetWell({"..#.......",   // row 17
           "..#.......",   // row 18
           "..##....##"});  // row 19
  struct TCase {
    int Type, Frame, Left, Top, Pending;
    std::optional<TPoint> Place;
    const char* Why;
  };
  const TCase Cases[] = {
      {Square, 0, 64, 0, 0, TPoint{4, 18}, "on the floor of an empty column"},
      {Square, 0, 16, 0, 0, TPoint{1, 15}, "its right half on the tower"},
      {Square, 0, 32, 0, 0, TPoint{2, 15}, "on top of the tower"},
      {Square, 0, 128, 0, 0, TPoint{8, 17}, "on the two cells at the right"},
      {Square, 0, 64, 5, 0, TPoint{4, 18}, "from between two rows"},
      {Square, 0, 64, 0, -2, TPoint{2, 15}, "two moves to the left still to travel"},
      {Square, 0, 60, 0, -1, TPoint{3, 17}, "half way into the column to the left"},
      {Square, 0, 68, 0, 1, TPoint{5, 18}, "half way into the column to the right"},
      {Square, 0, 112, 0, 5, TPoint{8, 17}, "travel stops at the wall"},
      {Bar, 0, 48, -32, 0, TPoint{3, 16}, "lying bar: its cells are the frame's third row"},
      {Bar, 1, 48, -16, 0, TPoint{3, 16}, "standing bar in column 4"},
      {L, 0, 0, 0, 0, TPoint{0, 17}, "L foot on the floor"},
      {Square, 0, 32, 272, 0, std::nullopt, "wedged in the tower"},
  };
  for (const TCase& C : Cases) {
    PlaceBrick(C.Type, C.Frame, C.Left, C.Top);
    Board->Model().SetMotion({C.Pending});
    const std::optional<TPoint> Place = LandingPlace(*Board);
    EXPECT_EQ(Place.has_value(), C.Place.has_value()) << C.Why;
    if (Place && C.Place) {
      EXPECT_EQ(Place->X, C.Place->X) << C.Why;
      EXPECT_EQ(Place->Y, C.Place->Y) << C.Why;
    }
    Board->Model().SetMotion({});
    Board->ReleaseBrick();
  }
  EXPECT_FALSE(LandingPlace(*Board)) << "no brick, no place";
}

TEST_F(LandingSpotTest, TheOutlineIsDrawnBeneathTheBrickOnlyWhenAskedFor) {
  InGame([&] {
    ShowBoard();
    // The pixels that matter, with the spot off and on: the top edge and the inside of
    // the landing place (rows 17 and 18 above a full bottom row), a settled cell, and
    // the top edge again once the brick has settled.
    struct TSeen {
      TColor Edge, LeftEdge, Inside, Settled, AfterLanding;
    };
    std::vector<TSeen> Seen;
    for (bool On : {false, true}) {
      GameSettings().ShowLandingSpot = On;
      Board->ApplyBackgroundSettings();
      SetWellWithPictures({"##########"});
      PlaceBrick(Square, 0, 64, 0);
      // One frame of the spot, as the board's frame loop performs it.
      if (Board->LandingSpot->Visible()) Board->LandingSpot->Perform();
      const TBitmap& Shown = Board->GamePanel->Picture().Bitmap();
      TSeen S{Shown.Pixel(70, 17 * 16), Shown.Pixel(64, 18 * 16 + 8), Shown.Pixel(72, 17 * 16 + 8),
              Shown.Pixel(66, 19 * 16 + 1), 0};
      Board->ReleaseBrick();
      S.AfterLanding = Board->GamePanel->Picture().Bitmap().Pixel(70, 17 * 16);
      Seen.push_back(S);
    }
    const TSeen &Off = Seen[0], &On = Seen[1];
    EXPECT_NE(On.Edge, Off.Edge) << "outline drawn at the landing place";
    EXPECT_EQ(On.LeftEdge, On.Edge) << "down the left edge too, in one colour";
    EXPECT_EQ(On.Inside, Off.Inside) << "the inside of the cells stays clear";
    EXPECT_EQ(On.Settled, Off.Settled) << "never over settled cells";
    EXPECT_EQ(On.AfterLanding, Off.AfterLanding) << "gone with its brick";
    GameSettings().ShowLandingSpot = false;
  });
}

}  // namespace
