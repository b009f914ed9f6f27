// The falling brick's view: the spawn and the preview, the per-frame step that runs the
// model with the player's or the recording's commands and moves the brick's sprite, its
// sounds, and the game events recorded around it.
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "game/GameState.h"
#include "game/LandingSpot.h"
#include "game/ShellLink.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "support/ErrorReports.h"

namespace {

// The player's commands: the board's queue, each recorded with the brick's place as it
// is carried out.
class TPlayerFeed : public IBoardCommandFeed {
 public:
  explicit TPlayerFeed(TBoardModel& Board) : FBoard(Board) {}
  bool NextCommand(int Left, int Top, uint8_t& Code) override {
    if (!FBoard.TakeCommand(Code)) return false;
    DemoRecorder().RecordAction(Left, Top, Code);
    return true;
  }

 private:
  TBoardModel& FBoard;
};

// A replay carries out each recorded command when the brick reaches the position it was
// recorded at, so that it does not depend on timing.
class TReplayFeed : public IBoardCommandFeed {
 public:
  bool NextCommand(int Left, int Top, uint8_t& Code) override {
    IDemoRecorder& Recorder = DemoRecorder();
    if (!Recorder.ActionDue(Left, Top)) return false;
    Code = Recorder.CurrentCommand();
    return true;
  }
  void CommandDone() override { DemoRecorder().NextAction(); }
};

}  // namespace

bool TGameForm::Playing() const { return FGame && FGame->Playing(); }

bool TGameForm::Aborted() const { return FGame && FGame->Aborted(); }

bool TGameForm::BoardRunning() const { return GamePanel->FramesPerSec() != 0; }

TBoardSettings TGameForm::BoardSettings() const { return {GameSettings().RotationDirectionClockwise, GameSettings().Speed}; }

// ---- Spawn and preview ----------------------------------------------------------------

void TGameForm::StartBrick() {
  MouseSteering = false;
  Settling = false;
  FEventsAfterBrick.clear();
  FFallingFrames = 0;
  FModel.Spawn();
  FCurrentBrick = FBrickSprites[FModel.Kind()];
  FCurrentBrick->OnPerform = [this](TObject* S) { SpriteBrickPerform(S); };
  PlaceBrickSprite();
}

void TGameForm::ShowBrick() {
  if (!FCurrentBrick) return;
  FModel.SetShown(true);
  FCurrentBrick->Show();
}

void TGameForm::ReleaseBrick() {
  if (!FCurrentBrick) return;
  FCurrentBrick->Hide();
  // The spot goes with its brick, before the settled cells take its place.
  if (LandingSpot) LandingSpot->ShowBlank();
  FCurrentBrick->OnPerform = nullptr;
  FCurrentBrick = nullptr;
  FModel.Release();
}

void TGameForm::PlaceBrickSprite() {
  if (!FCurrentBrick) return;
  FCurrentBrick->Animation().CurrentFrame = FModel.Frame();
  if (FCurrentBrick->Left() != FModel.Left() || FCurrentBrick->Top() != FModel.Top())
    FCurrentBrick->SetBounds(FModel.Left(), FModel.Top(), FCurrentBrick->Width(), FCurrentBrick->Height());
}

void TGameForm::ShowNextBrick() {
  const int Kind = FModel.NextKind();
  if (Kind < 0 || Kind >= BrickKinds) ProgramError("@ShowNextBrick Illegal value");
  TSImage* Preview = Shell().NextBrickImage();
  if (!Preview) return;
  const TSprite* Brick = FBrickSprites[Kind];
  Preview->SetPicture(Brick->Picture().Bitmap());
  Preview->SetMask(Brick->Mask().Bitmap());
  Preview->SetWidth(Brick->Picture().Width() / 4);
  Preview->SetHeight(Brick->Picture().Height());
  Preview->Show();
}

// ---- Game events ------------------------------------------------------------------------

bool TGameForm::BrickFalling() const { return FCurrentBrick && FModel.Shown() && !Settling && !FModel.Landed(); }

void TGameForm::ForceNextKind(int Kind) {
  if (Kind < 0 || Kind >= BrickKinds || Replaying()) return;
  FModel.ForceNextKind(Kind);
  if (!Playing()) return;
  // The code takes effect when the next brick is drawn, after this one's life, which is
  // where a replay carries it out. While a brick falls its record waits for the brick
  // to land, so that it does not stand between the brick's own commands.
  const auto Event = static_cast<uint8_t>(cmdForceKind + Kind);
  if (BrickFalling())
    FEventsAfterBrick.push_back(Event);
  else
    DemoRecorder().RecordEvent(Event, epAfterBrick);
}

void TGameForm::RecordEventsAfterBrick() {
  for (uint8_t Event : FEventsAfterBrick) DemoRecorder().RecordEvent(Event, epAfterBrick);
  FEventsAfterBrick.clear();
}

void TGameForm::AbortGame() {
  if (!FGame) return;
  if (!Replaying() && BrickFalling() && GamePanel->FramesPerSec() != 0) {
    // The brick's next step carries the abort out and records it with its position.
    QueueCommand(cmdAbort);
    return;
  }
  if (!Replaying() && FGame->Playing()) {
    // A falling brick that is paused keeps its place until the abort; a replay meets
    // the abort at that place, where the last frame left it (a command carried out
    // ahead of the next frame never comes to be recorded, as a queued one would not).
    // Otherwise the abort belongs to the brick just landed.
    if (const TBrickPose Pose = FModel.FramePose(); BrickFalling())
      DemoRecorder().RecordAction(Pose.Left, Pose.Top, cmdAbort);
    else
      DemoRecorder().RecordEvent(cmdAbort, epAfterBrick);
  }
  FGame->Abort();
}

// ---- The per-frame step -----------------------------------------------------------------

void TGameForm::SpriteBrickPerform(TObject* Sender) {
  if (Sender != FCurrentBrick || !FCurrentBrick) return;
  const TBoardSettings Settings = BoardSettings();
  if (!FModel.Landed()) ++FFallingFrames;
  TBoardFrame Frame;
  if (Replaying()) {
    TReplayFeed Feed;
    Frame = FModel.Step(Feed, Playing(), Settings);
  } else {
    // A command carried out ahead of this frame was its first: it is recorded first,
    // where the brick stood when the last frame ended.
    if (const TCommandAhead& Ahead = FModel.Ahead(); Ahead.Taken)
      DemoRecorder().RecordAction(Ahead.Before.Left, Ahead.Before.Top, Ahead.Code);
    SteerByMouse();
    TPlayerFeed Feed(FModel);
    Frame = FModel.Step(Feed, Playing(), Settings);
  }
  PlaceBrickSprite();
  PlayBrickSounds(Frame);
  if (Frame.Aborted) {
    if (FGame) FGame->Abort();
    return;
  }
  UpdateCursor();
}

void TGameForm::PlayBrickSounds(const TBoardFrame& Frame) {
  for (TBoardEvent Event : Frame.Events) switch (Event) {
      case TBoardEvent::Rotated:
        PlayRotateSound();
        break;
      case TBoardEvent::RotateBlocked:
        PlayRotateBlockedSound();
        break;
      case TBoardEvent::TouchedDown:
        PlayTouchDownSound();
        break;
    }
}

void TGameForm::SteerByMouse() {
  if (!MouseSteering) return;
  // The pointer pulls the brick as the last frame left it: a command carried out ahead
  // of this frame still counts as one of its own, which come after the pull's decision.
  const TBrickPose Pose = FModel.FramePose();
  // While the brick gains its half pixel the pointer may rest on the brick itself
  // (aiming a click) without pulling it.
  if (Pose.Motion.HalfStep && PointOverSolidCell(MouseX, MouseY, Pose)) return;
  const int Edge = Pose.Left + CellSize * FModel.LeadingEmptyColumns(Pose.Frame);
  if (Edge > MouseX && Pose.Motion.PendingMoves == 0) QueueCommand(cmdMoveLeft);
  if (Edge + CellSize < MouseX && Pose.Motion.PendingMoves == 0) QueueCommand(cmdMoveRight);
}

bool TGameForm::Replaying() const { return FGame && FGame->Replaying(); }
