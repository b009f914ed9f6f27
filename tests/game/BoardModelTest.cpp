// The board model's rules: collision tests and their rounding, commands, travel, fall,
// landing, settling and closing the gaps. Plain data: no backend, no pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/BoardModel.h"

namespace {

// Kind numbers of the catalogue used below.
constexpr int L = 0, Square = 2, Bar = 5, Tee = 6;

using TEvents = std::vector<TBoardEvent>;
constexpr TBoardEvent Turned = TBoardEvent::Rotated, Refused = TBoardEvent::RotateBlocked,
                      TouchDown = TBoardEvent::TouchedDown;

class BoardModelTest : public testing::Test {
 protected:
  TBoardModel Board;
  TBoardSettings Settings;
  bool Playing = true;
  // The events of the frames stepped since the last TakeEvents.
  TEvents Events;

  // Fills the well from row 20 - Rows.size() down to the bottom: '#' settled, '+'
  // pre-filled, '.' empty.
  void SetWell(const std::vector<std::string>& Rows) {
    Board.Field().Clear();
    const int First = 20 - static_cast<int>(Rows.size());
    for (size_t K = 0; K < Rows.size(); ++K)
      for (int Col = 0; Col < 10; ++Col) {
        const char C = Rows[K][Col];
        Board.Field().SetCellValue(Col, First + static_cast<int>(K), C == '#' ? 1 : C == '+' ? 2 : 0);
      }
  }
  std::string WellRow(int Row) const {
    std::string Text;
    for (int Col = 0; Col < 10; ++Col) {
      const int V = Board.Field().CellValue(Col, Row);
      Text += V == 0 ? '.' : V == 2 ? '+' : '#';
    }
    return Text;
  }
  // A brick of Kind in Frame at (Left, Top), shown.
  void PlaceBrick(int Kind, int Frame, int Left, int Top) {
    Board.SetNextKind(Kind);
    Board.Spawn();
    Board.SetFrame(Frame);
    Board.MoveTo(Left, Top);
    Board.SetShown(true);
  }
  TBoardFrame Step(int Frames = 1) {
    TBoardFrame Last;
    for (int K = 0; K < Frames; ++K) {
      Last = Board.Step(Playing, Settings);
      Events.insert(Events.end(), Last.Events.begin(), Last.Events.end());
    }
    return Last;
  }
  TEvents TakeEvents() { return std::exchange(Events, {}); }
  int BrickLeft() const { return Board.Left(); }
  int BrickTop() const { return Board.Top(); }
};

TEST_F(BoardModelTest, CollisionsWithWallsFloorAndCellsButNotTheSkyAbove) {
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
    EXPECT_EQ(Board.Collides(C.Col, C.Row, C.Frame), C.Collides) << C.Why;
    Board.Release();
  }
}

// The pixel tests turn positions into cells with floor, ceiling or truncation; each case
// is a position where the rounding decides.
TEST_F(BoardModelTest, PixelTestsRoundAsTheyMust) {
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
    EXPECT_EQ(Board.CanFall(), C.Fall) << C.Why;
    EXPECT_EQ(Board.CanShiftLeft(), C.ShiftLeft) << C.Why;
    EXPECT_EQ(Board.CanShiftRight(), C.ShiftRight) << C.Why;
    EXPECT_EQ(Board.CanMoveLeftCell(), C.CellLeft) << C.Why;
    EXPECT_EQ(Board.CanMoveRightCell(), C.CellRight) << C.Why;
    Board.Release();
  }
}

TEST_F(BoardModelTest, RotationTurnsInPlaceOrIsRefusedWithoutShifting) {
  // A bar standing against the left wall cannot lie down there.
  PlaceBrick(Bar, 1, -16, 64);
  Board.QueueCommand(cmdRotate);
  Step();
  EXPECT_EQ(Board.Frame(), 1);
  EXPECT_EQ(BrickLeft(), -16);
  EXPECT_EQ(TakeEvents(), TEvents{Refused});

  // Away from the wall it turns clockwise: frame 1 to 2.
  Board.MoveTo(32, Board.Top());
  Board.QueueCommand(cmdRotate);
  Step();
  EXPECT_EQ(Board.Frame(), 2);
  EXPECT_EQ(TakeEvents(), TEvents{Turned});

  // Counter-clockwise from frame 2 is frame 1.
  Settings.Clockwise = false;
  Board.QueueCommand(cmdRotate);
  Step();
  EXPECT_EQ(Board.Frame(), 1);
  TakeEvents();

  // The square turns through its four equal frames wherever it stands (here it
  // touches down in the first frame, after the turn).
  SetWell({"##########", "##########"});
  PlaceBrick(Square, 0, 0, 256);
  for (int K = 0; K < 4; ++K) {
    Board.QueueCommand(cmdRotate);
    Step();
  }
  EXPECT_EQ(Board.Frame(), 0);
  EXPECT_EQ(TakeEvents(), (TEvents{Turned, TouchDown, Turned, Turned, Turned}));
}

TEST_F(BoardModelTest, RotationIsRefusedWhenSettledCellsAreInTheWay) {
  // A tee on its back at column 4 (cells (5, 17), (4..6, 18)); turning it to frame 1
  // needs (4, 16), which is taken.
  SetWell({"....#.....", "..........", ".........."});
  PlaceBrick(Tee, 0, 64, 256);
  Board.QueueCommand(cmdRotate);
  Step();
  EXPECT_EQ(Board.Frame(), 0);
  EXPECT_EQ(BrickLeft(), 64);
  EXPECT_EQ(TakeEvents(), TEvents{Refused});
}

TEST_F(BoardModelTest, PendingMovesTravelAndReverse) {
  Board.SetSpeeds(0, 4);
  PlaceBrick(Square, 0, 64, 0);
  // Right, then left while the move to the right is still travelling: the brick goes
  // back to where it started.
  Board.QueueCommand(cmdMoveRight);
  Step();
  EXPECT_EQ(BrickLeft(), 68);
  EXPECT_EQ(Board.Motion().PendingMoves, 1);
  Board.QueueCommand(cmdMoveLeft);
  Step();
  EXPECT_EQ(Board.Motion().PendingMoves, 0);
  EXPECT_EQ(BrickLeft(), 64);

  // Two lefts in one frame travel two cells, four pixels a frame.
  Board.QueueCommand(cmdMoveLeft);
  Board.QueueCommand(cmdMoveLeft);
  Step();
  EXPECT_EQ(Board.Motion().PendingMoves, -2);
  Step(7);
  EXPECT_EQ(BrickLeft(), 32);
  EXPECT_EQ(Board.Motion().PendingMoves, 0);

  // Travel stops at the wall: three cells asked, one possible.
  Board.MoveTo(16, Board.Top());
  Board.QueueCommand(cmdMoveLeft);
  Board.QueueCommand(cmdMoveLeft);
  Board.QueueCommand(cmdMoveLeft);
  Step(8);
  EXPECT_EQ(BrickLeft(), 0);
  EXPECT_EQ(Board.Motion().PendingMoves, 0);
}

TEST_F(BoardModelTest, CommandsOutsideAGameAreDropped) {
  Playing = false;
  PlaceBrick(Square, 0, 64, 0);
  Board.SetSpeeds(Board.FallSpeed(), 4);
  Board.QueueCommand(cmdMoveLeft);
  Board.QueueCommand(cmdRotate);
  Board.QueueCommand(cmdDrop);
  Step();
  EXPECT_EQ(Board.Motion().PendingMoves, 0);
  EXPECT_FALSE(Board.Motion().Dropping);
  EXPECT_TRUE(Board.Commands().empty());
  EXPECT_EQ(Board.Frame(), 0);
  EXPECT_EQ(BrickTop(), 1) << "the brick still falls";
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(BoardModelTest, FallSpeedsInHalfPixels) {
  const auto FallPerFrame = [&](int Speed, int Frames) {
    Board.SetSpeeds(Speed, Board.SideSpeed());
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
}

TEST_F(BoardModelTest, DropAlignsFallsFastAndStopsExactlyOnTheStack) {
  SetWell({"##########"});
  for (const int Nastiness : {0, 1, 2}) {
    Settings.Nastiness = Nastiness;
    Board.SetSpeeds(2, Board.SideSpeed());
    PlaceBrick(Square, 0, 64, 3);
    Board.QueueCommand(cmdDrop);
    Step();
    EXPECT_TRUE(Board.Motion().Dropping);
    // The drop first moves the brick to the next cell row, then it falls
    // (FallSpeed + 32, 64 or 128) half pixels in that frame.
    const int PerFrame = (2 + (32 << Nastiness)) / 2;
    EXPECT_EQ(BrickTop(), 16 + PerFrame);
    Step(40);
    EXPECT_EQ(BrickTop(), 16 * 17) << "resting on row 19";
    EXPECT_FALSE(Board.CanFall());
  }
}

TEST_F(BoardModelTest, TouchDownSoundsOnceAndLandingTakesTenFrames) {
  Board.SetSpeeds(2, Board.SideSpeed());
  PlaceBrick(Square, 0, 64, 16 * 18 - 2);
  Step(2);
  EXPECT_EQ(BrickTop(), 16 * 18);
  EXPECT_EQ(Board.Motion().LandCount, 1);
  EXPECT_EQ(TakeEvents(), TEvents{TouchDown});
  Step(8);
  EXPECT_FALSE(Board.Landed());
  Step();
  EXPECT_TRUE(Board.Landed());
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(BoardModelTest, ABrickRestingOnTheStackCanBeSlidOverAGapAndFallsOn) {
  Board.SetSpeeds(2, 4);
  // A ledge at columns 0..5 of row 18; columns 6..9 are open to the floor.
  SetWell({"######....", "######...."});
  PlaceBrick(Square, 0, 64, 16 * 16);
  Step(5);
  EXPECT_EQ(Board.Motion().LandCount, 5);
  Board.QueueCommand(cmdMoveRight);
  Board.QueueCommand(cmdMoveRight);
  Step(8);
  EXPECT_EQ(BrickLeft(), 96);
  EXPECT_FALSE(Board.Landed());
  Step(40);
  EXPECT_EQ(BrickTop(), 16 * 18);
  Step(10);
  EXPECT_TRUE(Board.Landed());
  EXPECT_EQ(TakeEvents(), (TEvents{TouchDown, TouchDown}));
}

TEST_F(BoardModelTest, LandedWaitsForSidewaysTravelToEnd) {
  Board.SetSpeeds(2, 2);
  SetWell({".........."});
  PlaceBrick(Square, 0, 64, 16 * 18);
  Step(9);
  Board.QueueCommand(cmdMoveLeft);
  Step();
  EXPECT_GE(Board.Motion().LandCount, 10);
  EXPECT_FALSE(Board.Landed());
  Step(7);
  EXPECT_EQ(BrickLeft(), 48);
  EXPECT_TRUE(Board.Landed());
}

TEST_F(BoardModelTest, AbortEndsTheStepAndLeavesTheRestQueued) {
  Board.SetSpeeds(Board.FallSpeed(), 4);
  PlaceBrick(Square, 0, 64, 0);
  Board.QueueCommand(cmdRotate);
  Board.QueueCommand(cmdAbort);
  Board.QueueCommand(cmdMoveLeft);
  EXPECT_TRUE(Step().Aborted);
  EXPECT_EQ(Board.Frame(), 1) << "the turn before the abort is carried out";
  EXPECT_EQ(Board.Commands().size(), 1u);
  EXPECT_EQ(BrickTop(), 0) << "the abort ends the step before the fall";
}

TEST_F(BoardModelTest, QueueKeepsTheLowSevenBits) {
  Board.QueueCommand(0x80 | cmdDrop);
  ASSERT_EQ(Board.Commands().size(), 1u);
  EXPECT_EQ(Board.Commands().front(), cmdDrop);
}

// A recording's commands come when the brick stands where they were recorded, and
// each is asked for again at the place the last one left the brick.
TEST_F(BoardModelTest, AFeedGivesCommandsWhereTheBrickStands) {
  struct TRecording : IBoardCommandFeed {
    struct TAction {
      int Left, Top;
      uint8_t Code;
    };
    std::vector<TAction> Actions;
    size_t Next = 0;
    std::vector<std::pair<int, int>> AskedAt;
    bool NextCommand(int Left, int Top, uint8_t& Code) override {
      AskedAt.emplace_back(Left, Top);
      if (Next >= Actions.size() || Actions[Next].Left != Left || Actions[Next].Top != Top) return false;
      Code = Actions[Next].Code;
      return true;
    }
    void CommandDone() override { ++Next; }
  } Recording;
  Board.SetSpeeds(2, Board.SideSpeed());
  PlaceBrick(Square, 0, 64, 3);
  // The drop moves the brick to 16, where the turn is due; the abort is never done.
  Recording.Actions = {{64, 3, cmdDrop}, {64, 16, cmdRotate}, {64, 16, cmdAbort}, {64, 16, cmdMoveLeft}};
  const TBoardFrame Frame = Board.Step(Recording, true, Settings);
  EXPECT_TRUE(Frame.Aborted);
  EXPECT_EQ(Recording.Next, 2u) << "the abort stays due";
  EXPECT_EQ(Recording.AskedAt, (std::vector<std::pair<int, int>>{{64, 3}, {64, 16}, {64, 16}}));
  EXPECT_EQ(Frame.Events, TEvents{Turned});
  EXPECT_EQ(BrickTop(), 16) << "no fall after the abort";
}

TEST_F(BoardModelTest, SpawnPlacesTheBrickAndTellsWhenTheWellIsTooFull) {
  SetWell({"....#.....", "##########"});
  Board.SetMotion({3, true, true, 7});
  Board.SetNextKind(Square);
  Board.Spawn();
  EXPECT_EQ(BrickLeft(), 64);
  EXPECT_EQ(BrickTop(), 0);
  EXPECT_FALSE(Board.Shown());
  EXPECT_EQ(Board.Motion().PendingMoves, 0);
  EXPECT_EQ(Board.Motion().LandCount, 0);
  EXPECT_FALSE(Board.Motion().Dropping);
  EXPECT_FALSE(Board.SpawnBlocked());
  EXPECT_EQ(Board.BrickCount(), 1);
  // The same square with the stack reaching the top row.
  Board.Field().SetOccupied(4, 1, true);
  EXPECT_TRUE(Board.SpawnBlocked());
}

TEST_F(BoardModelTest, SettlingReportsTheCellsAndTheFullLines) {
  SetWell({"#.........", "####.#####", "###..#####", "####.#####"});
  // A standing bar in column 4 completes lines 0 and 2; line 1 keeps its hole.
  PlaceBrick(Bar, 1, 48, 256);
  const TSettledBrick Settled = Board.Settle();
  EXPECT_EQ(Settled.Line, 3);
  EXPECT_EQ(Settled.Full, (std::array<bool, 4>{true, false, true, false}));
  ASSERT_EQ(Settled.Cells.size(), 4u);
  for (int K = 0; K < 4; ++K) {
    EXPECT_EQ(Settled.Cells[K].Col, 4);
    EXPECT_EQ(Settled.Cells[K].Row, 16 + K);
  }
  EXPECT_EQ(WellRow(18), "###.######");
  // A brick partly above the well keeps only its cells inside it.
  SetWell({});
  PlaceBrick(Bar, 1, 0, -32);
  EXPECT_EQ(Board.Settle().Cells.size(), 4u);
  EXPECT_EQ(WellRow(0), ".#........");
  EXPECT_EQ(WellRow(1), ".#........");
}

TEST_F(BoardModelTest, GapsCloseLowestFirstAndKeepPrefilledCells) {
  // Cleared rows left lines 1 and 3 empty between the cells of lines 0, 2 and 4.
  SetWell({"+.........", "..........", "..#.......", "..........", "...#......"});
  TStackGap Gap = Board.LowestGap();
  EXPECT_EQ(Gap.Line, 2);
  EXPECT_EQ(Gap.Gap, 1);
  EXPECT_EQ(Gap.Top, 15);
  EXPECT_EQ(Gap.Height, 3);
  Board.CloseGap(Gap);
  Gap = Board.LowestGap();
  EXPECT_EQ(Gap.Line, 3);
  EXPECT_EQ(Gap.Gap, 1);
  EXPECT_EQ(Gap.Top, 16);
  EXPECT_EQ(Gap.Height, 1);
  Board.CloseGap(Gap);
  EXPECT_EQ(Board.LowestGap().Height, 0);
  EXPECT_EQ(WellRow(16), "..........");
  EXPECT_EQ(WellRow(17), "+.........");
  EXPECT_EQ(WellRow(18), "..#.......");
  EXPECT_EQ(WellRow(19), "...#......");
  EXPECT_FALSE(Board.Field().IsCleaned());
}

TEST_F(BoardModelTest, DrawsFallIntoTheKindsByTheirWeights) {
  struct TCase {
    int Score, Draw, Kind;
  };
  // Five kinds of weight 10 first, then the bar and the tee, rarer from 7000 points on.
  const TCase Cases[] = {{0, 0, 0},     {0, 49, 4},     {0, 50, 5},     {0, 59, 5},      {0, 60, 6},
                         {0, 69, 6},    {0, 70, -1},    {7000, 58, 5},  {7000, 59, 6},   {13000, 52, 5},
                         {13000, 53, 6}, {13000, 55, 6}, {13000, 56, -1}, {500000, 55, 6}};
  for (const TCase& C : Cases)
    EXPECT_EQ(KindOfDraw(C.Score, C.Draw), C.Kind) << "score " << C.Score << " draw " << C.Draw;
  EXPECT_EQ(KindWeightTotal(0), 70);
  EXPECT_EQ(KindWeightTotal(13000), 56);
  Board.ForceNextKind(Tee);
  EXPECT_TRUE(Board.TakeForcedKind());
  EXPECT_EQ(Board.NextKind(), Tee);
  EXPECT_FALSE(Board.TakeForcedKind());
}

}  // namespace
