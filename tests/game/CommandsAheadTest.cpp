// A command carried out ahead of its frame: the first command of a frame takes effect
// (with the frame's sideways travel) when it comes, and every frame still ends as the
// frame that carries all its commands itself. Plain data: the model alone.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/BoardModel.h"

namespace {

// A frame's command feed from the queue that notes each command with the brick's place,
// as the board records them.
class TNotingFeed : public IBoardCommandFeed {
 public:
  TNotingFeed(TBoardModel& Board, std::vector<std::string>& Notes) : FBoard(Board), FNotes(Notes) {}
  bool NextCommand(int Left, int Top, uint8_t& Code) override {
    if (!FBoard.TakeCommand(Code)) return false;
    Note(FNotes, Left, Top, Code);
    return true;
  }
  static void Note(std::vector<std::string>& Notes, int Left, int Top, int Code) {
    Notes.push_back(std::to_string(Left) + "," + std::to_string(Top) + ":" + std::to_string(Code));
  }

 private:
  TBoardModel& FBoard;
  std::vector<std::string>& FNotes;
};

// A brick of kind 6 shown at Left, Top, falling at speed 2 and sliding at 4.
void ShowBrickAt(TBoardModel& Board, int Left, int Top) {
  Board.SetSpeeds(2, 4);
  Board.SetNextKind(6);
  Board.Spawn();
  Board.SetShown(true);
  Board.MoveTo(Left, Top);
}

std::string Describe(const TBoardModel& Board, const TBoardFrame& Frame, const std::vector<TBoardEvent>& Events) {
  const TBrickPose P = Board.Pose();
  std::ostringstream Out;
  Out << "brick " << Board.BrickCount() << " kind " << Board.Kind() << " frame " << P.Frame << " at " << P.Left
      << "," << P.Top << " pending " << P.Motion.PendingMoves << " half " << P.Motion.HalfStep << " dropping "
      << P.Motion.Dropping << " land " << P.Motion.LandCount << " landed " << Frame.Landed << " events";
  for (TBoardEvent E : Events) Out << ' ' << static_cast<int>(E);
  return Out.str();
}

// One board with its frames, driven either way; what each frame left is noted.
struct TRun {
  TBoardModel Board;
  std::vector<std::string> Frames;
  std::vector<std::string> Recorded;
  int Ahead = 0;  // commands carried out ahead

  // The commands of one frame, as they come between two frames, then the frame.
  void Frame(const std::vector<uint8_t>& Codes, bool AtOnce, const TBoardSettings& Settings) {
    std::vector<TBoardEvent> Events;
    for (size_t K = 0; K < Codes.size(); ++K) {
      TBoardFrame Early;
      if (AtOnce && K == 0 && Board.CarryOutAhead(Codes[K], Settings, Early)) {
        ++Ahead;
        Events = Early.Events;
        // Between frames the brick counts as the last frame left it.
        EXPECT_FALSE(Board.Landed());
      } else {
        Board.QueueCommand(Codes[K]);
      }
    }
    if (const TCommandAhead& A = Board.Ahead(); A.Taken) TNotingFeed::Note(Recorded, A.Before.Left, A.Before.Top, A.Code);
    TNotingFeed Feed(Board, Recorded);
    const TBoardFrame Done = Board.Step(Feed, true, Settings);
    Events.insert(Events.end(), Done.Events.begin(), Done.Events.end());
    Frames.push_back(Describe(Board, Done, Events));
  }
};

// The same commands in the same frames, once queued for their frames and once with each
// frame's first carried out ahead, in random wells at every speed: every frame ends
// alike, with the same events in the same order and the same commands recorded at the
// same places. Landed bricks settle and the next comes, until the well is full.
TEST(CommandsAheadTest, EveryFrameEndsAsWhenItsCommandsWaitedForIt) {
  std::mt19937 Dice(20261213);
  auto Pick = [&Dice](int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Dice); };
  int AheadInAll = 0, TakenBack = 0;
  for (int Trial = 0; Trial < 120; ++Trial) {
    const int FallSpeeds[] = {1, 2, 3, 5, 8, 10, 18};
    const int SideSpeeds[] = {2, 4, 8, 16};
    const TBoardSettings Settings{Pick(0, 1) == 1, Pick(0, 2)};
    const int Fall = FallSpeeds[Pick(0, 6)], Side = SideSpeeds[Pick(0, 3)];
    TRun Queued, AtOnce;
    for (TRun* R : {&Queued, &AtOnce}) R->Board.SetSpeeds(Fall, Side);
    // A ragged stack, so that bricks rest, slide over gaps and are blocked.
    for (int Row = 20 - Pick(0, 10); Row < 20; ++Row)
      for (int Col = 0; Col < 10; ++Col)
        if (Pick(0, 2) != 0)
          for (TRun* R : {&Queued, &AtOnce}) R->Board.Field().SetOccupied(Col, Row, true);
    for (int Brick = 0; Brick < 12; ++Brick) {
      const int Kind = Pick(0, BrickKinds - 1);
      for (TRun* R : {&Queued, &AtOnce}) {
        R->Board.SetNextKind(Kind);
        R->Board.Spawn();
        R->Board.SetShown(true);
      }
      if (Queued.Board.SpawnBlocked()) break;
      for (int Frame = 0; Frame < 400 && !Queued.Board.Landed(); ++Frame) {
        // Mostly nothing, often one command, now and then two or three in a frame.
        const int Roll = Pick(0, 9);
        std::vector<uint8_t> Codes(Roll < 5 ? 0 : Roll < 8 ? 1 : Pick(2, 3));
        for (uint8_t& Code : Codes) Code = static_cast<uint8_t>(Pick(0, 9) == 0 ? cmdDrop : Pick(0, 2));
        const int AheadBefore = AtOnce.Ahead;
        Queued.Frame(Codes, false, Settings);
        AtOnce.Frame(Codes, true, Settings);
        TakenBack += AtOnce.Ahead > AheadBefore && Codes.size() > 1;
        ASSERT_EQ(AtOnce.Frames.back(), Queued.Frames.back()) << "trial " << Trial << ", frame " << Frame;
      }
      ASSERT_EQ(AtOnce.Board.Landed(), Queued.Board.Landed());
      for (TRun* R : {&Queued, &AtOnce}) R->Board.Settle();
    }
    EXPECT_EQ(AtOnce.Recorded, Queued.Recorded) << "trial " << Trial;
    AheadInAll += AtOnce.Ahead;
  }
  // The comparison meant something: many commands went ahead, some followed by others
  // in the same frame.
  EXPECT_GT(AheadInAll, 1000);
  EXPECT_GT(TakenBack, 100);
}

// What the player sees at once: the move's first pixels of travel, the turn, the drop's
// jump to the next row; the frame then does not travel again, it only falls.
TEST(CommandsAheadTest, TheCommandAndTheFramesTravelComeAtOnceAndTheFrameOnlyFalls) {
  struct TCase {
    const char* What;
    uint8_t Code;
    int Left, Top, Frame, Pending;
  };
  const TCase Cases[] = {
      {"left", cmdMoveLeft, 64 - 4, 5, 0, -1},
      {"right", cmdMoveRight, 64 + 4, 5, 0, 1},
      {"turn", cmdRotate, 64, 5, 1, 0},
      {"drop", cmdDrop, 64, 16, 0, 0},
  };
  for (const TCase& C : Cases) {
    TBoardModel Board;
    ShowBrickAt(Board, 64, 5);
    TBoardFrame Report;
    ASSERT_TRUE(Board.CarryOutAhead(C.Code, {}, Report)) << C.What;
    EXPECT_EQ(Board.Left(), C.Left) << C.What;
    EXPECT_EQ(Board.Top(), C.Top) << C.What;
    EXPECT_EQ(Board.Frame(), C.Frame) << C.What;
    EXPECT_EQ(Board.Motion().PendingMoves, C.Pending) << C.What;
    EXPECT_EQ(Report.Events, std::vector<TBoardEvent>(C.Code == cmdRotate ? 1 : 0, TBoardEvent::Rotated)) << C.What;
    EXPECT_TRUE(Board.Commands().empty()) << C.What;
    const TBrickPose Before = Board.FramePose();
    EXPECT_EQ(Before.Left, 64) << C.What;
    EXPECT_EQ(Before.Top, 5) << C.What;
    Board.Step(true, {});
    // One pixel of fall (speed 2, a dropped brick 17), no second travel.
    EXPECT_EQ(Board.Left(), C.Left) << C.What;
    EXPECT_EQ(Board.Top(), C.Code == cmdDrop ? 16 + 17 : 6) << C.What;
    EXPECT_FALSE(Board.Ahead().Taken) << C.What;
  }
}

// A second command for the same frame puts the brick back where the first left it
// before the travel, so that the frame carries it out there and travels once for both.
TEST(CommandsAheadTest, ASecondCommandForTheFrameTakesTheTravelBack) {
  TBoardModel Board;
  ShowBrickAt(Board, 64, 5);
  TBoardFrame Report;
  ASSERT_TRUE(Board.CarryOutAhead(cmdMoveLeft, {}, Report));
  EXPECT_EQ(Board.Left(), 60);
  Board.QueueCommand(cmdMoveLeft);
  EXPECT_EQ(Board.Left(), 64);
  EXPECT_EQ(Board.Motion().PendingMoves, -1);
  // Only one command goes ahead of a frame.
  EXPECT_FALSE(Board.CarryOutAhead(cmdRotate, {}, Report));
  Board.Step(true, {});
  EXPECT_EQ(Board.Left(), 60);
  EXPECT_EQ(Board.Motion().PendingMoves, -2);
}

// A brick resting on the stack and sliding at the fastest sideways speed arrives in its
// column with the travel done ahead; it has still not landed until the frame says so,
// or the rules would settle it before the frame's fall.
TEST(CommandsAheadTest, ATravelDoneAheadDoesNotLandTheBrickBeforeItsFrame) {
  TBoardModel Board;
  Board.SetSpeeds(2, 16);
  for (int Col = 0; Col < 10; ++Col) Board.Field().SetOccupied(Col, 19, true);
  Board.SetNextKind(2);
  Board.Spawn();
  Board.SetShown(true);
  Board.MoveTo(64, 18 * 16 - 16);
  Board.SetMotion({1, false, false, TBoardModel::LandingFrames});
  ASSERT_FALSE(Board.Landed());
  TBoardFrame Report;
  ASSERT_TRUE(Board.CarryOutAhead(cmdRotate, {}, Report));
  // The travel ended the slide, but the frame that would have done it has not come.
  EXPECT_EQ(Board.Left(), 80);
  EXPECT_EQ(Board.Motion().PendingMoves, 0);
  EXPECT_FALSE(Board.Landed());
  const TBoardFrame Frame = Board.Step(true, {});
  EXPECT_TRUE(Frame.Landed);
  EXPECT_TRUE(Board.Landed());
}

// Only the command its frame would carry out first goes ahead.
TEST(CommandsAheadTest, OnlyTheFirstCommandOfAFrameForABrickInPlayGoesAhead) {
  struct TCase {
    const char* What;
    std::function<void(TBoardModel&)> Setup;
    uint8_t Code;
  };
  const TCase Cases[] = {
      {"no brick", [](TBoardModel& B) { B.Release(); }, cmdMoveLeft},
      {"a brick not shown yet", [](TBoardModel& B) { B.SetShown(false); }, cmdMoveLeft},
      {"a command already queued", [](TBoardModel& B) { B.QueueCommand(cmdRotate); }, cmdMoveLeft},
      {"a landed brick", [](TBoardModel& B) { B.SetMotion({0, false, false, TBoardModel::LandingFrames}); },
       cmdMoveLeft},
      {"the abort", [](TBoardModel&) {}, cmdAbort},
      {"a game event's code", [](TBoardModel&) {}, cmdForceKind},
  };
  for (const TCase& C : Cases) {
    TBoardModel Board;
    Board.SetNextKind(6);
    Board.Spawn();
    Board.SetShown(true);
    Board.MoveTo(64, 5);
    C.Setup(Board);
    const TBrickPose Before = Board.Pose();
    TBoardFrame Report;
    EXPECT_FALSE(Board.CarryOutAhead(C.Code, {}, Report)) << C.What;
    EXPECT_FALSE(Board.Ahead().Taken) << C.What;
    EXPECT_EQ(Board.Pose().Left, Before.Left) << C.What;
    EXPECT_EQ(Board.Pose().Frame, Before.Frame) << C.What;
  }
}

}  // namespace
