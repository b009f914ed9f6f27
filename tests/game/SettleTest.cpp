// Settling a landed brick: its cells join the well and the pictures, full rows flash
// and go, the rows above drop with a bounce, and the points are awarded.
#include <numeric>

#include "BoardFixture.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"

namespace {

constexpr int Bar = 5;

class SettleTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ShowBoard();
    Rules->Player().SetScore(0);
    Host->ScoresShown.clear();
  }

  // Lands Type in Frame at (Left, Top) on the well and settles it.
  void Settle(int Type, int Frame, int Left, int Top) {
    PlaceBrick(Type, Frame, Left, Top);
    Rules->SettleBrick();
    Board->ReleaseBrick();
  }

  std::vector<std::string> Well(int FromRow) const {
    std::vector<std::string> Rows;
    for (int Row = FromRow; Row < 20; ++Row) Rows.push_back(WellRow(Row));
    return Rows;
  }

  // Every cell's square in the pictures agrees with the well: the mask is black and the
  // background shows the cell's picture exactly where a cell is, and the frame buffer
  // equals the background once no sprite is left on the board.
  void ExpectPicturesMatchWell() {
    const TBitmap& Mask = Board->MaskImage->Picture().Bitmap();
    const TBitmap& Bricks = Board->BricksImage->Picture().Bitmap();
    const TBitmap& Background = Board->GamePanel->Background();
    const TBitmap& Clean = Board->CleanBackground();
    for (int Row = 0; Row < 20; ++Row)
      for (int Col = 0; Col < 10; ++Col) {
        const int X = Col * 16 + 8, Y = Row * 16 + 8;
        const bool Filled = Board->Model().Field().Occupied(Col, Row);
        EXPECT_EQ(Mask.Pixel(X, Y), Filled ? clBlack : clWhite) << Col << "," << Row;
        EXPECT_EQ(Background.Pixel(X, Y), Filled ? Bricks.Pixel(X, Y) : Clean.Pixel(X, Y)) << Col << "," << Row;
        if (!Filled) {
          EXPECT_EQ(Bricks.Pixel(X, Y), clBlack) << Col << "," << Row;
        }
      }
    const TBitmap& Frame = Board->GamePanel->Picture().Bitmap();
    for (int Y = 0; Y < 320; Y += 3)
      for (int X = 0; X < 160; X += 3) ASSERT_EQ(Frame.Pixel(X, Y), Background.Pixel(X, Y)) << X << "," << Y;
  }
};

TEST_F(SettleTest, RowsZeroAndTwoGoTogetherAndTheStackCollapsesTwice) {
  SetWellWithPictures({"#.........", "####.#####", "###..#####", "####.#####"});
  // A standing bar into column 4 completes lines 0 and 2; line 1 keeps its hole.
  Settle(Bar, 1, 48, 256);
  EXPECT_EQ(Board->ZapSprite4->UserData1, 0);
  EXPECT_EQ(Board->ZapSprite2->UserData1, 2);
  EXPECT_EQ(Host->ScoresShown, (std::vector<int>{5, 105}));
  // Each gap was one row high: two collapses of one row, each shaking a little (the
  // main window drops a shake asked for while one runs).
  EXPECT_EQ(Rules->Model().RowsDone(), 2);
  EXPECT_EQ(Host->Shakes, (std::vector<int>{1, 1}));
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Flip1", "Flip1"}));
  EXPECT_EQ(Well(17), (std::vector<std::string>{"..........", "#...#.....", "###.######"}));
  ExpectPicturesMatchWell();
}

TEST_F(SettleTest, ClearingTheTopRowOfTheStackDropsNothing) {
  SetWellWithPictures({"######...."});
  Settle(Bar, 0, 96, 16 * 17);
  EXPECT_EQ(Host->ScoresShown, (std::vector<int>{5, 55}));
  EXPECT_EQ(Rules->Model().RowsDone(), 0);
  EXPECT_TRUE(Host->Shakes.empty());
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_FALSE(Board->FallSprite->Visible());
  EXPECT_EQ(Well(19), std::vector<std::string>{".........."});
  ExpectPicturesMatchWell();
}

TEST_F(SettleTest, FourRowsAtOnceShakeHardest) {
  SetWellWithPictures({".....#....", "#########.", "#########.", "#########.", "#########."});
  Settle(Bar, 1, 128, 256);
  EXPECT_EQ(Host->ScoresShown, (std::vector<int>{5, 405}));
  EXPECT_EQ(Host->Shakes, std::vector<int>{4});
  EXPECT_EQ(Rules->Model().RowsDone(), 4);
  // The block (one row, 15 rows from the top) ended exactly four rows lower.
  EXPECT_EQ(Board->FallSprite->Top(), 16 * 15 + 64);
  EXPECT_EQ(Well(15), (std::vector<std::string>{"..........", "..........", "..........", "..........",
                                                ".....#...."}));
  ExpectPicturesMatchWell();
}

TEST_F(SettleTest, ABrickWithoutFullRowsOnlyAddsItsCells) {
  SetWellWithPictures({"#........."});
  Settle(2, 0, 64, 16 * 18);
  EXPECT_EQ(Host->ScoresShown, std::vector<int>{5});
  EXPECT_EQ(Well(18), (std::vector<std::string>{"....##....", "#...##...."}));
  for (TSprite* Zap : {Board->ZapSprite1, Board->ZapSprite2, Board->ZapSprite3, Board->ZapSprite4})
    EXPECT_FALSE(Zap->Visible());
  ExpectPicturesMatchWell();
}

TEST_F(SettleTest, PreFilledCellsKeepTheirValueWhenRowsDrop) {
  SetWellWithPictures({"+.........", "##.#######"});
  Settle(Bar, 1, 16, 256);  // a standing bar in column 2, rows 16 to 19
  EXPECT_EQ(Well(16), (std::vector<std::string>{"..........", "..#.......", "..#.......", "+.#......."}));
  EXPECT_FALSE(Board->Model().Field().IsCleaned());
}

TEST(BounceTest, EveryBounceEndsExactlyTheGapLower) {
  const size_t Steps[4] = {9, 22, 33, 46};
  for (int Gap = 1; Gap <= 4; ++Gap) {
    const std::vector<int>& Offsets = BounceOffsets(Gap);
    EXPECT_EQ(Offsets.size(), Steps[Gap - 1]);
    EXPECT_EQ(std::accumulate(Offsets.begin(), Offsets.end(), 0), 16 * Gap);
  }
}

}  // namespace
