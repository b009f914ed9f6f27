// The board form as the model's view: the brick pictures against the model's shapes,
// the sprite where the model has the brick, and the sounds of its frames.
#include "BoardFixture.h"
#include "game/GameController.h"
#include "gfx/Sprite.h"

namespace {

using BoardViewTest = BoardTest;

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
TEST_F(BoardViewTest, ThePicturesShowTheModelsShapes) {
  for (int Kind = 0; Kind < BrickKinds; ++Kind) {
    const TSprite& Brick = *Board->BrickSprite(Kind);
    ASSERT_EQ(Brick.Mask().Bitmap().Height(), BrickCells(Kind) * CellSize) << "kind " << Kind;
    for (int Frame = 0; Frame < 4; ++Frame)
      EXPECT_EQ(PictureShape(Brick, Frame), ModelShape(Kind, Frame)) << "kind " << Kind << " frame " << Frame;
  }
}

TEST_F(BoardViewTest, TheSpriteShowsTheBrickWhereTheModelSpawnsIt) {
  // Three- and two-cell bricks come in at column 4, the bar at column 3.
  const int Lefts[7] = {64, 64, 64, 64, 64, 48, 64};
  const int Tops[7] = {0, 0, 0, -16, -16, -32, -16};
  for (int Kind = 0; Kind < BrickKinds; ++Kind) {
    Board->Model().SetNextKind(Kind);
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

TEST_F(BoardViewTest, EachFrameMovesTheSpriteAndSoundsWhatHappened) {
  InGame([&] {
    Board->Model().SetSpeeds(2, Board->Model().SideSpeed());
    // A bar standing against the left wall cannot lie down there; then it turns away
    // from it, and a square touches down on the floor.
    PlaceBrick(5, 1, -16, 64);
    Board->QueueCommand(cmdRotate);
    Step();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Flip4"});
    Board->Model().MoveTo(32, 64);
    Board->QueueCommand(cmdRotate);
    Step();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Flip"});
    EXPECT_EQ(Board->CurrentBrick()->Animation().CurrentFrame, 2);
    EXPECT_EQ(Board->CurrentBrick()->Left(), 32);
    EXPECT_EQ(Board->CurrentBrick()->Top(), 65) << "a pixel a frame";
    PlaceBrick(2, 0, 64, 16 * 18 - 1);
    Step(2);
    EXPECT_EQ(Board->CurrentBrick()->Top(), 16 * 18);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Flip3"});
    // The abort command ends the game the board answers to.
    Board->QueueCommand(cmdAbort);
    Step();
    EXPECT_TRUE(Rules->TheGame->Aborted());
  });
}

}  // namespace
