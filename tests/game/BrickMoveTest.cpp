// The falling brick: collision tests and their rounding, commands, travel and fall.
#include "BoardFixture.h"
#include "game/Global.h"
#include "game/PlayfieldUnit.h"
#include "game/vorlapGameCtrl.h"
#include "gfx/Sprite.h"

namespace {

using BrickMoveTest = BoardTest;

// Type numbers of the catalogue used below.
constexpr int L = 0, Square = 2, Bar = 5, Tee = 6;

TEST_F(BrickMoveTest, CollisionsWithWallsFloorAndCellsButNotTheSkyAbove) {
  SetWell({"#........."});  // (0, 19)
  struct TCase {
    int Type, Frame, Col, Row;
    bool Collides;
    const char* Why;
  };
  const TCase Cases[] = {
      {Square, 0, -1, 0, true, "left wall"},
      {Square, 0, 8, 0, false, "flush with the right wall"},
      {Square, 0, 9, 0, true, "right wall"},
      {Square, 0, 4, 18, false, "on the floor"},
      {Square, 0, 4, 19, true, "through the floor"},
      {Square, 0, 0, 18, true, "settled cell"},
      {Square, 0, 4, -2, false, "wholly above the well"},
      {Bar, 1, -1, -3, false, "empty first column may hang over the left wall"},
      {Bar, 1, -2, 0, true, "its cells may not"},
      {Bar, 0, 3, -2, false, "empty top rows above the well"},
      {L, 0, 0, 17, true, "the foot reaches the settled cell"},
      {L, 0, 1, 17, false, "beside it"},
  };
  for (const TCase& C : Cases) {
    PlaceBrick(C.Type, C.Frame, 64, 0);
    EXPECT_EQ(Board->Model().Collides(C.Col, C.Row, C.Frame), C.Collides) << C.Why;
    Board->ReleaseBrick();
  }
}

// The pixel tests turn positions into cells with floor, ceiling or truncation; each case
// is a position where the rounding decides.
TEST_F(BrickMoveTest, PixelTestsRoundAsTheyMust) {
  // (9, 0) and (6, 3) are taken; the rest of the well is empty.
  SetWell({".........#", "..........", "..........", "......#...", "..........", "..........", "..........",
           "..........", "..........", "..........", "..........", "..........", "..........", "..........",
           "..........", "..........", "..........", "..........", "..........", ".........."});
  struct TCase {
    int Type, Frame, Left, Top;
    bool Fall, ShiftLeft, ShiftRight, CellLeft, CellRight;
    const char* Why;
  };
  const TCase Cases[] = {
      {Square, 0, 64, 0, true, true, true, true, true, "free all round"},
      // Half-way between columns 4 and 5 the square also covers column 6.
      {Square, 0, 72, 15, true, true, true, true, true, "one pixel more still stays above row 3"},
      {Square, 0, 72, 16, false, true, true, true, true, "one pixel more reaches (6, 3)"},
      {Square, 0, 72, 17, false, true, false, true, false, "it already covers row 3"},
      // At the left wall.
      {Square, 0, 0, 32, true, false, true, false, true, "one pixel left is column -1"},
      {Square, 0, 1, 32, true, true, true, false, true, "a pixel is free, a whole cell is not"},
      // Next to the taken cell (9, 0), the brick half above the well.
      {Square, 0, 112, -16, true, true, false, true, false, "column 9 at row 0 is taken"},
      // A bar hanging over the left wall half-way through a move: truncation makes the
      // cell test look at column -1 of the frame, where only its empty column lies.
      {Bar, 1, -8, 0, true, true, true, true, true, "truncated column of -8 is 0"},
  };
  for (const TCase& C : Cases) {
    PlaceBrick(C.Type, C.Frame, C.Left, C.Top);
    EXPECT_EQ(Board->Model().CanFall(), C.Fall) << C.Why;
    EXPECT_EQ(Board->Model().CanShiftLeft(), C.ShiftLeft) << C.Why;
    EXPECT_EQ(Board->Model().CanShiftRight(), C.ShiftRight) << C.Why;
    EXPECT_EQ(Board->Model().CanMoveLeftCell(), C.CellLeft) << C.Why;
    EXPECT_EQ(Board->Model().CanMoveRightCell(), C.CellRight) << C.Why;
    Board->ReleaseBrick();
  }
}

TEST_F(BrickMoveTest, RotationTurnsInPlaceOrIsRefusedWithoutShifting) {
  InGame([&] {
    // A bar standing against the left wall cannot lie down there.
    PlaceBrick(Bar, 1, -16, 64);
    Board->QueueCommand(cmdRotate);
    Step();
    EXPECT_EQ(Board->BrickFrame(), 1);
    EXPECT_EQ(BrickLeft(), -16);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Flip4"});

    // Away from the wall it turns clockwise: frame 1 to 2.
    Board->Model().MoveTo(32, Board->Model().Top());
    Board->QueueCommand(cmdRotate);
    Step();
    EXPECT_EQ(Board->BrickFrame(), 2);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Flip"});

    // Counter-clockwise from frame 2 is frame 1.
    RotationDirectionClockwise = false;
    Board->QueueCommand(cmdRotate);
    Step();
    EXPECT_EQ(Board->BrickFrame(), 1);
    TakeSounds();

    // The square turns through its four equal frames wherever it stands (here it
    // touches down in the first frame, after the turn).
    SetWell({"##########", "##########"});
    PlaceBrick(Square, 0, 0, 256);
    for (int K = 0; K < 4; ++K) {
      Board->QueueCommand(cmdRotate);
      Step();
    }
    EXPECT_EQ(Board->BrickFrame(), 0);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Flip", "Flip3", "Flip", "Flip", "Flip"}));
  });
}

TEST_F(BrickMoveTest, RotationIsRefusedWhenSettledCellsAreInTheWay) {
  InGame([&] {
    // A tee on its back at column 4 (cells (5, 17), (4..6, 18)); turning it to frame 1
    // needs (4, 16), which is taken.
    SetWell({"....#.....", "..........", ".........."});
    PlaceBrick(Tee, 0, 64, 256);
    Board->QueueCommand(cmdRotate);
    Step();
    EXPECT_EQ(Board->BrickFrame(), 0);
    EXPECT_EQ(BrickLeft(), 64);
    EXPECT_EQ(TakeSounds().front(), "Flip4");
  });
}

TEST_F(BrickMoveTest, PendingMovesTravelAndReverse) {
  InGame([&] {
    Board->Model().SideSpeed = 4;
    Board->Model().FallSpeed = 0;
    PlaceBrick(Square, 0, 64, 0);
    // Right, then left while the move to the right is still travelling: the brick goes
    // back to where it started.
    Board->QueueCommand(cmdMoveRight);
    Step();
    EXPECT_EQ(BrickLeft(), 68);
    EXPECT_EQ(Board->Model().PendingMoves, 1);
    Board->QueueCommand(cmdMoveLeft);
    Step();
    EXPECT_EQ(Board->Model().PendingMoves, 0);
    EXPECT_EQ(BrickLeft(), 64);

    // Two lefts in one frame travel two cells, four pixels a frame.
    Board->QueueCommand(cmdMoveLeft);
    Board->QueueCommand(cmdMoveLeft);
    Step();
    EXPECT_EQ(Board->Model().PendingMoves, -2);
    Step(7);
    EXPECT_EQ(BrickLeft(), 32);
    EXPECT_EQ(Board->Model().PendingMoves, 0);

    // Travel stops at the wall: three cells asked, one possible.
    Board->Model().MoveTo(16, Board->Model().Top());
    Board->QueueCommand(cmdMoveLeft);
    Board->QueueCommand(cmdMoveLeft);
    Board->QueueCommand(cmdMoveLeft);
    Step(8);
    EXPECT_EQ(BrickLeft(), 0);
    EXPECT_EQ(Board->Model().PendingMoves, 0);
  });
}

TEST_F(BrickMoveTest, CommandsOutsideAGameAreDropped) {
  PlaceBrick(Square, 0, 64, 0);
  Board->Model().SideSpeed = 4;
  Board->QueueCommand(cmdMoveLeft);
  Board->QueueCommand(cmdRotate);
  Board->QueueCommand(cmdDrop);
  Step();
  EXPECT_EQ(Board->Model().PendingMoves, 0);
  EXPECT_FALSE(Board->Model().Dropping);
  EXPECT_TRUE(Board->Model().Commands().empty());
}

TEST_F(BrickMoveTest, FallSpeedsInHalfPixels) {
  InGame([&] {
    const auto FallPerFrame = [&](int Speed, int Frames) {
      Board->Model().FallSpeed = Speed;
      PlaceBrick(Square, 0, 64, 0);
      std::vector<int> Steps;
      for (int K = 0; K < Frames; ++K) {
        const int Before = BrickTop();
        Step();
        Steps.push_back(BrickTop() - Before);
      }
      return Steps;
    };
    EXPECT_EQ(FallPerFrame(2, 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(FallPerFrame(3, 4), (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(FallPerFrame(5, 4), (std::vector<int>{3, 2, 3, 2}));
  });
}

TEST_F(BrickMoveTest, DropAlignsFallsFastAndStopsExactlyOnTheStack) {
  InGame([&] {
    SetWell({"##########"});
    for (const int Nastiness : {0, 1, 2}) {
      Speed = static_cast<uint8_t>(Nastiness);
      Board->Model().FallSpeed = 2;
      PlaceBrick(Square, 0, 64, 3);
      Board->QueueCommand(cmdDrop);
      Step();
      EXPECT_TRUE(Board->Model().Dropping);
      // The drop first moves the brick to the next cell row, then it falls
      // (FallSpeed + 32, 64 or 128) half pixels in that frame.
      const int PerFrame = (2 + (32 << Nastiness)) / 2;
      EXPECT_EQ(BrickTop(), 16 + PerFrame);
      Step(40);
      EXPECT_EQ(BrickTop(), 16 * 17) << "resting on row 19";
      EXPECT_FALSE(Board->Model().CanFall());
    }
  });
}

TEST_F(BrickMoveTest, TouchDownSoundsOnceAndLandingTakesTenFrames) {
  InGame([&] {
    Board->Model().FallSpeed = 2;
    PlaceBrick(Square, 0, 64, 16 * 18 - 2);
    Step(2);
    EXPECT_EQ(BrickTop(), 16 * 18);
    EXPECT_EQ(Board->Model().LandCount, 1);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Flip3"});
    Step(8);
    EXPECT_FALSE(Board->Model().Landed());
    Step();
    EXPECT_TRUE(Board->Model().Landed());
    EXPECT_TRUE(TakeSounds().empty());
  });
}

TEST_F(BrickMoveTest, ABrickRestingOnTheStackCanBeSlidOverAGapAndFallsOn) {
  InGame([&] {
    Board->Model().FallSpeed = 2;
    Board->Model().SideSpeed = 4;
    // A ledge at columns 0..5 of row 18; columns 6..9 are open to the floor.
    SetWell({"######....", "######...."});
    PlaceBrick(Square, 0, 64, 16 * 16);
    Step(5);
    EXPECT_EQ(Board->Model().LandCount, 5);
    Board->QueueCommand(cmdMoveRight);
    Board->QueueCommand(cmdMoveRight);
    Step(8);
    EXPECT_EQ(BrickLeft(), 96);
    EXPECT_FALSE(Board->Model().Landed());
    Step(40);
    EXPECT_EQ(BrickTop(), 16 * 18);
    Step(10);
    EXPECT_TRUE(Board->Model().Landed());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Flip3", "Flip3"}));
  });
}

TEST_F(BrickMoveTest, LandedWaitsForSidewaysTravelToEnd) {
  InGame([&] {
    Board->Model().FallSpeed = 2;
    Board->Model().SideSpeed = 2;
    SetWell({".........."});
    PlaceBrick(Square, 0, 64, 16 * 18);
    Step(9);
    Board->QueueCommand(cmdMoveLeft);
    Step();
    EXPECT_GE(Board->Model().LandCount, 10);
    EXPECT_FALSE(Board->Model().Landed());
    Step(7);
    EXPECT_EQ(BrickLeft(), 48);
    EXPECT_TRUE(Board->Model().Landed());
  });
}

TEST_F(BrickMoveTest, AbortEndsTheStepAndLeavesTheRestQueued) {
  InGame([&] {
    Board->Model().SideSpeed = 4;
    PlaceBrick(Square, 0, 64, 0);
    Board->QueueCommand(cmdRotate);
    Board->QueueCommand(cmdAbort);
    Board->QueueCommand(cmdMoveLeft);
    Step();
    EXPECT_TRUE(Rules->TheGame->Aborted());
    EXPECT_EQ(Board->Model().Commands().size(), 1u);
    EXPECT_EQ(BrickTop(), 0) << "the abort ends the step before the fall";
  });
}

TEST_F(BrickMoveTest, QueueKeepsTheLowSevenBits) {
  Board->QueueCommand(0x80 | cmdDrop);
  ASSERT_EQ(Board->Model().Commands().size(), 1u);
  EXPECT_EQ(Board->Model().Commands().front(), cmdDrop);
}

}  // namespace
