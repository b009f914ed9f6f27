// The player's commands at once, in the program's own windows: a key that comes between
// two frames of the board moves the brick, draws it and shows it in the window before
// the next frame; and a game played with its commands at once goes frame by frame as
// when every command waited for its frame, and is recorded the same.
#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "game/ShellLink.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/InputLatency.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

// What a game was, frame by frame, for comparing two plays of it.
struct TPlayed {
  uint32_t Seed = 0;
  std::vector<std::string> Frames;
  std::vector<std::string> Recorded;
  std::vector<std::string> Sounds;
  int Score = 0;
  std::string Well;
  bool Aborted = false;
  // Inputs whose effect was drawn at once.
  int64_t ShownAtOnce = 0;
};

// The player's side of a game: inputs at random moments between the board's frames.
struct TScenario {
  const char* What;
  uint8_t Type;
  int Level;
  unsigned Seed;
  // Per frame, in 1000: inputs given (1, or now and then 2 or 3, at once or apart).
  int Inputs;
  // Of the inputs, in 100: mouse moves, clicks on the board, pauses, drops; the rest
  // are moves and turns by key.
  int Moves, Clicks, Pauses, Drops;
  // The first pause ends with Escape, ending the game.
  bool EscapeWhilePaused;
};

class CommandsAtOnceTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    UnreachableScores();
    InputLatency().Reset();
    FramesDone = Board->GamePanel->OnPerform;
    Board->GamePanel->OnPerform = [this](TObject* Sender) {
      FramesDone(Sender);
      if (MainForm->Runs().InProgress() && !GameLogicForm->TheGame->Replaying() && OnFrame) OnFrame();
    };
  }

  // Runs after every board frame of the player's own game.
  std::function<void()> OnFrame;

  // The main window's point of the board's point (X, Y).
  TPoint OnBoard(int X, int Y) const {
    const TGfxPanel* Frame = Main->FramePanel();
    return {Frame->Left() + Board->GamePanel->Left() + X, Frame->Top() + Board->GamePanel->Top() + Y};
  }

  // The brick's picture is in the main window at its place: every solid pixel of its
  // present frame, as the sprite draws it.
  bool BrickShownAt(int Left, int Top) const {
    const TSprite& Brick = *Board->CurrentBrick();
    const TBitmap Window = Shot();
    const int Size = Brick.FrameWidth(), SourceX = Size * Brick.Animation().CurrentFrame;
    for (int J = 0; J < Size; ++J)
      for (int I = 0; I < Size; ++I) {
        if (Brick.Mask().Bitmap().Pixel(SourceX + I, J) == clWhite || Top + J < 0) continue;
        const TPoint P = OnBoard(Left + I, Top + J);
        if (Window.Pixel(P.X, P.Y) != Brick.Picture().Bitmap().Pixel(SourceX + I, J)) return false;
      }
    return true;
  }

  // Plays a game of S with the board's commands at once or each waiting for its frame.
  TPlayed Play(const TScenario& S, bool AtOnce);

 private:
  TNotifyEvent FramesDone;
};

TEST_F(CommandsAtOnceTest, AKeyBetweenFramesIsOnTheScreenBeforeTheNextFrame) {
  Rules->SetGameType(gtSpeed);
  Rules->SelectLevel(0);
  int Frames = 0, Checked = 0;
  OnFrame = [&] {
    ++Frames;
    // A few frames into the first brick's fall, well away from the walls.
    if (Frames != 20) return;
    ASSERT_TRUE(Board->BrickFalling());
    const int Left = Board->Model().Left(), Top = Board->Model().Top(), Side = Board->Model().SideSpeed();
    const int FramesBefore = Frames;
    THeadlessWindow* Window = THeadlessBackend::WindowOf(*Main);
    const size_t PresentedBefore = Window->Presented.size();
    const int64_t SamplesBefore = InputLatency().Samples();
    // Halfway to the next frame, a key; a millisecond later, still before the frame,
    // the window is looked at.
    Headless().QueueKey(VK_LEFT, 0, Headless().GetTickCount() + 17);
    At(18, [&, Window, Left, Top, Side, FramesBefore, PresentedBefore, SamplesBefore] {
      ++Checked;
      EXPECT_EQ(Frames, FramesBefore);
      EXPECT_TRUE(Board->Model().Commands().empty());
      EXPECT_EQ(Board->Model().Left(), Left - Side);
      EXPECT_EQ(Board->Model().Top(), Top);
      EXPECT_EQ(Board->CurrentBrick()->Left(), Left - Side);
      EXPECT_TRUE(BrickShownAt(Left - Side, Top));
      // The window was given the brick's new place.
      const TRect Moved = Board->CurrentBrick()->BoundsRect();
      const TPoint Corner = OnBoard(Moved.Left, Moved.Top);
      const TRect InWindow = Bounds(Corner.X, Corner.Y, Moved.Width(), Moved.Height());
      bool Presented = false;
      for (size_t K = PresentedBefore; K < Window->Presented.size(); ++K)
        Presented = Presented || !Window->Presented[K].Intersect(InWindow).IsEmpty();
      EXPECT_TRUE(Presented);
      // The program's own measure: no time passed between the key and the frame sent.
      EXPECT_EQ(InputLatency().Samples(), SamplesBefore + 1);
      EXPECT_EQ(InputLatency().Classes()[0], SamplesBefore + 1);
      Headless().QueueKey(VK_ESCAPE);
    });
  };
  Headless().QueueMenu("Game/New");
  Headless().ProcessMessages();
  EXPECT_EQ(Checked, 1);
  EXPECT_FALSE(MainForm->Runs().InProgress());
}


TPlayed CommandsAtOnceTest::Play(const TScenario& S, bool AtOnce) {
  THeadlessBackend& Backend = Headless();
  TPlayed P;
  std::mt19937 Dice(S.Seed);
  auto Pick = [&Dice](int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Dice); };
  const auto Later = [&Backend](int Ms) { return Backend.GetTickCount() + static_cast<uint32_t>(Ms); };
  // About half a minute of play, then Escape.
  constexpr size_t Length = 700;
  bool Ending = false;
  const int BricksBefore = Board->Model().BrickCount();
  OnFrame = [&] {
    const TBoardModel& M = Board->Model();
    const TBrickPose Pose = M.Pose();
    std::ostringstream State;
    State << "brick " << M.BrickCount() - BricksBefore << " kind " << M.Kind() << " frame " << Pose.Frame << " at " << Pose.Left
          << "," << Pose.Top << " pending " << Pose.Motion.PendingMoves << " half " << Pose.Motion.HalfStep
          << " dropping " << Pose.Motion.Dropping << " land " << Pose.Motion.LandCount << " settling "
          << Board->Settling << " score " << Rules->Player().Score << "\n"
          << Well();
    P.Frames.push_back(State.str());
    if (Ending) return;
    if (P.Frames.size() >= Length) {
      Ending = true;
      Backend.QueueKey(VK_ESCAPE, 0, Later(Pick(1, 39)));
      return;
    }
    if (Pick(0, 999) >= S.Inputs) return;
    const int Count = Pick(0, 3) == 0 ? Pick(2, 3) : 1;
    for (int K = 0; K < Count && !Ending; ++K) {
      const int Phase = Pick(1, 39), Roll = Pick(0, 99);
      if (Roll < S.Moves) {
        const TPoint At = OnBoard(Pick(0, BoardWidth - 1), Pick(0, BoardHeight - 1));
        Backend.QueueMouseMove(At.X, At.Y, Later(Phase));
      } else if (Roll < S.Moves + S.Clicks) {
        // On the brick (a drop) or beside it (a turn).
        const int X = std::clamp(Pose.Left + Pick(-8, 56), 0, BoardWidth - 1);
        const int Y = std::clamp(Pose.Top + Pick(-8, 56), 0, BoardHeight - 1);
        const TPoint At = OnBoard(X, Y);
        Backend.QueueMouseDown(At.X, At.Y, TMouseButton::Left, Later(Phase));
        Backend.QueueMouseUp(At.X, At.Y, TMouseButton::Left, Later(Phase));
      } else if (Roll < S.Moves + S.Clicks + S.Pauses) {
        Backend.QueueKey('P', 0, Later(Phase));
        const int Pause = Pick(30, 400);
        Ending = S.EscapeWhilePaused;
        Backend.QueueKey(Ending ? static_cast<uint16_t>(VK_ESCAPE) : static_cast<uint16_t>('P'), 0, Later(Phase + Pause));
      } else if (Roll < S.Moves + S.Clicks + S.Pauses + S.Drops) {
        Backend.QueueKey(VK_DOWN, 0, Later(Phase));
      } else {
        const uint16_t Keys[] = {VK_LEFT, VK_RIGHT, VK_UP};
        Backend.QueueKey(Keys[Pick(0, 2)], 0, Later(Phase));
      }
    }
  };
  Board->CommandsAtOnce = AtOnce;
  Board->MouseSteering = false;
  Rules->SetGameType(S.Type);
  Rules->SelectLevel(S.Level);
  Backend.ClearSounds();
  // The same time of day, so the same bricks.
  Backend.SetTimeOfDay({9, 41, 7, 250});
  const int64_t ShownBefore = InputLatency().Samples();
  Backend.QueueMenu("Game/New");
  Backend.ProcessMessages();
  OnFrame = nullptr;
  P.ShownAtOnce = InputLatency().Samples() - ShownBefore;
  P.Seed = DemoRecorder().GameSeed();
  P.Sounds = Backend.Sounds();
  P.Score = Rules->Player().Score;
  P.Well = Well();
  P.Aborted = Rules->TheGame->Aborted();
  Demo->SelectLastGame();
  for (int K = 0; K < Demo->ActionCount(); ++K) {
    const TDemoAction& A = Demo->Action(K);
    P.Recorded.push_back(std::to_string(A.Brick) + ":" + std::to_string(A.BrickLeft) + "," +
                         std::to_string(A.BrickTop) + ":" + std::to_string(A.Command));
  }
  return P;
}

// The same inputs at the same moments, with the commands at once and with every command
// waiting for its frame: every frame ends alike (the brick, the well, the score), the
// same sounds play in the same order, the recordings are the same, and the replay of
// the game played at once ends as the game did.
TEST_F(CommandsAtOnceTest, EveryFrameAndTheRecordingAreThoseOfCommandsWaitingForTheirFrames) {
  const TScenario Scenarios[] = {
      {"keys", gtSpeed, 2, 11, 300, 0, 0, 0, 8, false},
      {"keys pressed fast, in every frame", gtClean, 3, 12, 900, 0, 0, 0, 5, false},
      {"keys, the mouse steering and clicking", gtSpeed, 1, 13, 400, 35, 15, 0, 5, false},
      {"keys and pauses", gtTime, 2, 14, 300, 0, 0, 6, 6, false},
      {"Escape while paused", gtSpeed, 4, 15, 500, 10, 5, 1, 6, true},
  };
  for (const TScenario& S : Scenarios) {
    const TPlayed AtOnce = Play(S, true);
    const TPlayed Waiting = Play(S, false);
    ASSERT_EQ(AtOnce.Seed, Waiting.Seed) << S.What;
    // The comparison means something: inputs were shown at once, none of them in the
    // play that waits.
    EXPECT_GT(AtOnce.ShownAtOnce, 5) << S.What;
    EXPECT_EQ(Waiting.ShownAtOnce, 0) << S.What;
    ASSERT_EQ(AtOnce.Frames.size(), Waiting.Frames.size()) << S.What;
    for (size_t K = 0; K < AtOnce.Frames.size(); ++K)
      ASSERT_EQ(AtOnce.Frames[K], Waiting.Frames[K]) << S.What << ", frame " << K;
    EXPECT_EQ(AtOnce.Recorded, Waiting.Recorded) << S.What;
    EXPECT_EQ(AtOnce.Sounds, Waiting.Sounds) << S.What;
    EXPECT_EQ(AtOnce.Score, Waiting.Score) << S.What;
    EXPECT_EQ(AtOnce.Well, Waiting.Well) << S.What;
    EXPECT_EQ(AtOnce.Aborted, Waiting.Aborted) << S.What;
    Headless().QueueMenu("Game/Replay");
    Headless().ProcessMessages();
    EXPECT_EQ(Rules->Player().Score, AtOnce.Score) << S.What << " (replayed)";
    EXPECT_EQ(Well(), AtOnce.Well) << S.What << " (replayed)";
  }
}

}  // namespace
