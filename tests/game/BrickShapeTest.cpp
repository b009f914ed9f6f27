#include "BoardFixture.h"
#include "TestArt.h"
#include "gfx/Sprite.h"

namespace {

using BrickShapeTest = BoardTest;

// The shapes come from the brick pictures' masks; they must be the catalogue's.
TEST_F(BrickShapeTest, ShapesReadFromThePicturesAreTheCatalogue) {
  for (int Type = 0; Type < 7; ++Type) {
    const int Cells = Board->BrickCells(Type);
    ASSERT_EQ(Cells, static_cast<int>(BrickShapeTable[Type][0].find(' '))) << "type " << Type;
    for (int Frame = 0; Frame < 4; ++Frame) {
      std::string Read;
      for (int J = 0; J < Cells; ++J) {
        if (J > 0) Read += ' ';
        for (int I = 0; I < Cells; ++I) Read += Board->TypeCellSolid(Type, I, J, Frame) ? '#' : '.';
      }
      EXPECT_EQ(Read, BrickShapeTable[Type][Frame]) << "type " << Type << " frame " << Frame;
    }
  }
}

TEST_F(BrickShapeTest, SpawnPlacesTheFirstSolidRowInTheTopRowOfTheWell) {
  // Three- and two-cell bricks come in at column 4, the bar at column 3.
  const int Lefts[7] = {64, 64, 64, 64, 64, 48, 64};
  const int Tops[7] = {0, 0, 0, -16, -16, -32, -16};
  for (int Type = 0; Type < 7; ++Type) {
    Board->NextBrickType = Type;
    Board->StartBrick();
    EXPECT_EQ(Board->CurrentBrick(), Board->BrickSprite(Type));
    EXPECT_EQ(Board->BrickFrame(), 0);
    EXPECT_EQ(Board->CurrentBrick()->Left(), Lefts[Type]) << "type " << Type;
    EXPECT_EQ(Board->CurrentBrick()->Top(), Tops[Type]) << "type " << Type;
    EXPECT_FALSE(Board->CurrentBrick()->Visible());
    Board->ReleaseBrick();
  }
}

}  // namespace
