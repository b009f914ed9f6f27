// The board's mouse control, cursors, the pause and the recorder's side of the brick.
#include "BoardFixture.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/SkipAndEscape.h"

namespace {

using BoardMouseTest = BoardTest;

THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Backend()); }

constexpr int Square = 2, Bar = 5;

// Moves of one pixel from the previous position leave steering off. The move to (51, 51) turns it
// on, and once on, a later move also updates MouseX and MouseY.
TEST_F(BoardMouseTest, SteeringStartsOnlyAfterAMoveOfMoreThanOnePixel) {
  Board->GamePanelMouseMove(nullptr, 0, 50, 50);
  Board->MouseSteering = false;
  Board->GamePanelMouseMove(nullptr, 0, 51, 50);
  EXPECT_FALSE(Board->MouseSteering);
  Board->GamePanelMouseMove(nullptr, 0, 51, 49);
  EXPECT_FALSE(Board->MouseSteering);
  Board->GamePanelMouseMove(nullptr, 0, 51, 51);
  EXPECT_TRUE(Board->MouseSteering);
  Board->MouseSteering = false;
  Board->GamePanelMouseMove(nullptr, 0, 53, 51);
  EXPECT_TRUE(Board->MouseSteering);
  EXPECT_EQ(Board->MouseX, 53);
  EXPECT_EQ(Board->MouseY, 51);
}

TEST_F(BoardMouseTest, PointerMovesReachTheBoardInPanelCoordinates) {
  // ShowBoard is needed so the panel is on screen and receives the queued pointer move.
  ShowBoard();
  // The board lies at (16, 80) in the frame panel, which lies at (0, 24) in the form.
  Headless().QueueMouseMove(16 + 30, 24 + 80 + 40);
  // ProcessMessages delivers the queued move; the board then sees it relative to its own origin.
  Headless().ProcessMessages();
  EXPECT_EQ(Board->MouseX, 30);
  EXPECT_EQ(Board->MouseY, 40);
}

TEST_F(BoardMouseTest, TheBrickFollowsThePointer) {
  InGame([&] {
    // Fall speed 0 keeps the brick at one height, and side speed 8 moves it 8 pixels a frame, so
    // 64 to 0 needs 8 of the 20 frames.
    Board->Model().SetSpeeds(0, 8);
    PlaceBrick(Square, 0, 64, 32);
    Board->MouseSteering = true;
    Board->MouseX = 10;
    Board->MouseY = 200;
    Step(20);
    EXPECT_EQ(BrickLeft(), 0);
    Board->MouseX = 150;
    Step(40);
    // The left edge stops within a cell of the pointer: 150 - 16 < 128 + 16.
    EXPECT_EQ(BrickLeft(), 128);
    // Over the brick's own cells, while the half pixel is due, the pointer does not pull.
    Board->Model().MoveTo(64, Board->Model().Top());
    Board->Model().SetMotion({0, true});
    // x 70 lies inside the square's cells, which span 64 to 95.
    Board->MouseX = 70;
    Board->MouseY = 40;
    Step();
    EXPECT_EQ(Board->Model().Motion().PendingMoves, 0);
    EXPECT_EQ(BrickLeft(), 64);
  });
}

// The commands the board has for its next frame: the one carried out ahead of it, then
// those queued.
std::vector<int> Given(const TGameForm& Board) {
  std::vector<int> Commands;
  if (const TCommandAhead& Ahead = Board.Model().Ahead(); Ahead.Taken) Commands.push_back(Ahead.Code);
  Commands.insert(Commands.end(), Board.Model().Commands().begin(), Board.Model().Commands().end());
  return Commands;
}

// The panel click starts steering, and the click on the square's cells adds a drop after the turn.
TEST_F(BoardMouseTest, ClicksRotateOrDropWhileTheBoardRuns) {
  InGame([&] {
    ShowBoard();
    PlaceBrick(Square, 0, 64, 32);
    Board->GamePanelMouseDown(nullptr, TMouseButton::Left, 0, 10, 10);
    EXPECT_TRUE(Board->MouseSteering);
    Board->SpriteBrickType0MouseDown(Board->CurrentBrick(), TMouseButton::Left, 0, 20, 20);
    EXPECT_EQ(Given(*Board), (std::vector<int>{cmdRotate, cmdDrop}));
    Board->GamePanelMouseUp(nullptr, TMouseButton::Left, 0, 10, 10);
    Board->Model().ClearCommands();

    // Beside the cells of a standing bar a click on the sprite turns it; the next click
    // meets it turned, lying in its third row.
    PlaceBrick(Bar, 1, 64, 32);
    // The standing bar's cells lie at sprite x 16 to 31, so x 40 is beside them and turns the bar.
    // The click at y 40 then falls in its third row, now filled, and drops it.
    Board->SpriteBrickType0MouseDown(Board->CurrentBrick(), TMouseButton::Left, 0, 40, 20);
    Board->SpriteBrickType0MouseDown(Board->CurrentBrick(), TMouseButton::Left, 0, 20, 40);
    EXPECT_EQ(Given(*Board), (std::vector<int>{cmdRotate, cmdDrop}));

    // Paused, or in a replay, clicks give nothing.
    Board->Model().ClearCommands();
    PlaceBrick(Bar, 1, 64, 32);
    // A frame rate of 0 pauses the board; it is restored before replaying is switched on, so each
    // case is tested alone.
    Board->GamePanel->SetFramesPerSec(0);
    Board->GamePanelMouseDown(nullptr, TMouseButton::Left, 0, 10, 10);
    Board->SpriteBrickType0MouseDown(Board->CurrentBrick(), TMouseButton::Left, 0, 20, 20);
    Board->GamePanel->SetFramesPerSec(25);
    GameLogicForm->TheGame->SetReplaying(true);
    Board->GamePanelMouseDown(nullptr, TMouseButton::Left, 0, 10, 10);
    Board->SpriteBrickType0MouseDown(Board->CurrentBrick(), TMouseButton::Left, 0, 20, 20);
    EXPECT_TRUE(Given(*Board).empty());
  });
}

TEST_F(BoardMouseTest, AClickBetweenGamesIsASkip) {
  // Clearing first means only this click can set the skip, since no game is playing here.
  ClearSkip();
  Board->GamePanelMouseDown(nullptr, TMouseButton::Left, 0, 10, 10);
  EXPECT_TRUE(SkipRequested());
  EXPECT_FALSE(Board->MouseSteering);
  EXPECT_TRUE(Board->Model().Commands().empty());
}

TEST_F(BoardMouseTest, CursorsShowWhatAClickWouldDo) {
  InGame([&] {
    PlaceBrick(Bar, 1, 64, 32);
    // The standing bar's cells are at x 80..95.
    Board->GamePanelMouseMove(nullptr, 0, 85, 40);
    // Over the cells the panel shows the flip cursor and every sprite the hammer; off them the
    // sprites show flip; during a replay both show the down arrow.
    EXPECT_EQ(Board->GamePanel->Cursor(), crFlip);
    for (int Type = 0; Type < 7; ++Type) EXPECT_EQ(Board->BrickSprite(Type)->Cursor(), crHammer);
    Board->GamePanelMouseMove(nullptr, 0, 70, 40);
    for (int Type = 0; Type < 7; ++Type) EXPECT_EQ(Board->BrickSprite(Type)->Cursor(), crFlip);
    GameLogicForm->TheGame->SetReplaying(true);
    Board->GamePanelMouseMove(nullptr, 0, 85, 40);
    EXPECT_EQ(Board->GamePanel->Cursor(), crArrowD);
    EXPECT_EQ(Board->BrickSprite(Bar)->Cursor(), crArrowD);
  });
}

TEST_F(BoardMouseTest, ANewRoundHidesThePointerUntilTheFirstStep) {
  InGame([&] {
    Rules->ResetBoard();
    EXPECT_EQ(Board->GamePanel->Cursor(), crInvisible);
    PlaceBrick(Square, 0, 64, 32);
    Step();
    EXPECT_EQ(Board->GamePanel->Cursor(), crFlip);
  });
}

TEST_F(BoardMouseTest, CommandsGivenWhilePausedRunInOrderAtTheFirstFrameAfter) {
  InGame([&] {
    ShowBoard();
    Board->Model().SetSpeeds(2, 16);
    PlaceBrick(Bar, 0, 48, 0);
    Board->GamePanel->SetFramesPerSec(0);
    Board->ShowPaused(true);
    EXPECT_EQ(Board->Label3->Caption(), "Paused");
    EXPECT_TRUE(Board->GameOverLabel->Visible() && Board->Label2->Visible() && Board->Label3->Visible());
    Board->QueueCommand(cmdRotate);
    Board->QueueCommand(cmdMoveRight);
    // The loop waits out two seconds of ticks while paused, so any frame that ran would show in
    // the brick's height or the queue.
    const uint32_t Until = Headless().GetTickCount() + 2000;
    while (Headless().GetTickCount() < Until) Headless().WaitForEvent(Until);
    EXPECT_EQ(BrickTop(), 0);
    EXPECT_EQ(Board->Model().Commands().size(), 2u);
    Board->GamePanel->SetFramesPerSec(GameFrameRate);
    Board->ShowPaused(false);
    const uint32_t Deadline = Headless().GetTickCount() + 1000;
    while (!Board->Model().Commands().empty() && Headless().GetTickCount() < Deadline) Headless().WaitForEvent(Deadline);
    // Turned first (standing, cells in column 4), then moved one cell to the right.
    EXPECT_EQ(Board->BrickFrame(), 1);
    // Starting at 48 and moving one cell of 16 pixels at side speed 16 gives 64.
    EXPECT_EQ(BrickLeft(), 64);
    EXPECT_TRUE(Board->Model().Commands().empty());
  });
}

// Notes what the brick hands to the recorder, and plays back a list of actions.
class TFakeRecorder : public IDemoRecorder {
 public:
  struct TAction {
    int Left, Top;
    uint8_t Command;
    // The defaulted equality lets EXPECT_EQ compare whole action lists.
    friend bool operator==(const TAction&, const TAction&) = default;
  };
  std::vector<TAction> Recorded;
  std::vector<TAction> Script;
  size_t Position = 0;

  void RecordAction(int Left, int Top, uint8_t Command) override { Recorded.push_back({Left, Top, Command}); }
  // An action is due only when the brick stands exactly at the scripted position. CurrentCommand
  // reads Script[Position] without a bound check, so it depends on ActionDue having returned true.
  bool ActionDue(int Left, int Top) override {
    return Position < Script.size() && Script[Position].Left == Left && Script[Position].Top == Top;
  }
  uint8_t CurrentCommand() override { return Script[Position].Command; }
  void NextAction() override { ++Position; }
};

TEST_F(BoardMouseTest, EveryCommandIsRecordedWithTheBrickPositionItWasCarriedOutAt) {
  TFakeRecorder Recorder;
  SetDemoRecorder(&Recorder);
  InGame([&] {
    Board->Model().SetSpeeds(2, 2);
    PlaceBrick(Square, 0, 64, 0);
    Board->QueueCommand(cmdMoveLeft);
    Board->QueueCommand(cmdRotate);
    Step(3);
    Board->QueueCommand(cmdDrop);
    Step();
  });
  SetDemoRecorder(nullptr);
  using A = TFakeRecorder::TAction;
  // At 2 pixels a frame both ways, three steps take the brick from (64, 0) to (58, 3). The drop is
  // recorded there, before the fourth step carries it out.
  EXPECT_EQ(Recorder.Recorded, (std::vector<A>{{64, 0, cmdMoveLeft}, {64, 0, cmdRotate}, {58, 3, cmdDrop}}));
}

TEST_F(BoardMouseTest, AReplayTakesTheRecordedCommandsAtTheirPositions) {
  TFakeRecorder Recorder;
  Recorder.Script = {{64, 1, cmdRotate}, {64, 1, cmdMoveRight}, {80, 4, cmdAbort}, {80, 5, cmdDrop}};
  SetDemoRecorder(&Recorder);
  GameLogicForm->TheGame->SetReplaying(true);
  InGame([&] {
    Board->Model().SetSpeeds(2, 16);
    PlaceBrick(Bar, 0, 64, 0);
    // The queue is not read during a replay.
    Board->QueueCommand(cmdMoveLeft);
    // At (64, 0) nothing is due, and the queued left move is ignored. The brick only falls to top
    // 1.
    Step();
    EXPECT_EQ(Recorder.Position, 0u);
    Step();
    // At (64, 1) the turn and the right move are both due. Side speed 16 carries the brick a whole
    // cell, to 80, in that step.
    EXPECT_EQ(Recorder.Position, 2u);
    EXPECT_EQ(Board->BrickFrame(), 1);
    EXPECT_EQ(BrickLeft(), 80);
    Step(2);
    EXPECT_EQ(BrickTop(), 4);
    Step();
    // At (80, 4) the abort is due; the script stops before the drop, and a replay records nothing.
    EXPECT_TRUE(Rules->TheGame->Aborted());
    EXPECT_EQ(Recorder.Position, 2u) << "the abort is not passed";
    EXPECT_EQ(BrickTop(), 4) << "and ends the step";
    EXPECT_TRUE(Recorder.Recorded.empty());
  });
  SetDemoRecorder(nullptr);
}

}  // namespace
