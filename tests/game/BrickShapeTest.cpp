// The brick pictures against the model's shapes, and where a brick comes in.
#include "BoardFixture.h"
#include "gfx/Sprite.h"

namespace {

using BrickShapeTest = BoardTest;

// Rows of Frame of Kind as text, rows from top to bottom separated by blanks: '#' solid,
// '.' empty, read from the model or from the brick picture's mask.
std::string ModelShape(int Kind, int Frame) {
  std::string Text;
  for (int J = 0; J < BrickCells(Kind); ++J) {
    if (J > 0) Text += ' ';
    for (int I = 0; I < BrickCells(Kind); ++I) Text += BrickCellSolid(Kind, Frame, I, J) ? '#' : '.';
  }
  return Text;
}

std::string PictureShape(const TSprite& Brick, int Frame) {
  // A cell is solid where the mask is not white one pixel inside its top-left corner.
  const TBitmap& Mask = Brick.Mask().Bitmap();
  const int FrameWidth = Mask.Width() / 4;
  std::string Text;
  for (int J = 0; J < FrameWidth / CellSize; ++J) {
    if (J > 0) Text += ' ';
    for (int I = 0; I < FrameWidth / CellSize; ++I)
      Text += Mask.Pixel(Frame * FrameWidth + I * CellSize + 1, J * CellSize + 1) != clWhite ? '#' : '.';
  }
  return Text;
}

// The rules know the shapes as data; the player sees the pictures. They must agree.
TEST_F(BrickShapeTest, ThePicturesShowTheModelsShapes) {
  for (int Kind = 0; Kind < BrickKinds; ++Kind) {
    const TSprite& Brick = *Board->BrickSprite(Kind);
    ASSERT_EQ(Brick.Mask().Bitmap().Height(), BrickCells(Kind) * CellSize) << "kind " << Kind;
    for (int Frame = 0; Frame < 4; ++Frame)
      EXPECT_EQ(PictureShape(Brick, Frame), ModelShape(Kind, Frame)) << "kind " << Kind << " frame " << Frame;
  }
}

TEST_F(BrickShapeTest, TheSpriteShowsTheBrickWhereTheModelSpawnsIt) {
  // Three- and two-cell bricks come in at column 4, the bar at column 3.
  const int Lefts[7] = {64, 64, 64, 64, 64, 48, 64};
  const int Tops[7] = {0, 0, 0, -16, -16, -32, -16};
  for (int Kind = 0; Kind < BrickKinds; ++Kind) {
    Board->Model().NextKind = Kind;
    Board->StartBrick();
    EXPECT_EQ(Board->CurrentBrick(), Board->BrickSprite(Kind));
    EXPECT_EQ(Board->CurrentBrick()->Animation().CurrentFrame, 0);
    EXPECT_EQ(Board->Model().Left(), Lefts[Kind]) << "kind " << Kind;
    EXPECT_EQ(Board->Model().Top(), Tops[Kind]) << "kind " << Kind;
    EXPECT_EQ(Board->CurrentBrick()->Left(), Lefts[Kind]) << "kind " << Kind;
    EXPECT_EQ(Board->CurrentBrick()->Top(), Tops[Kind]) << "kind " << Kind;
    EXPECT_FALSE(Board->CurrentBrick()->Visible());
    Board->ReleaseBrick();
  }
}

}  // namespace
