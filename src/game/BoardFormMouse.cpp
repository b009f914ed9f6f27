// The board's mouse control and cursors. The mouse is an alternative to the keyboard:
// both give the same commands, carried out at once or by the brick's next step.
#include <cstdlib>

#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"
#include "support/CursorUtils.h"
#include "support/SkipAndEscape.h"

bool TGameForm::PointOverSolidCell(int X, int Y) const { return PointOverSolidCell(X, Y, FModel.Pose()); }

bool TGameForm::PointOverBrick(int X, int Y, const TBrickPose& Pose) const {
  if (!FCurrentBrick || !FCurrentBrick->Visible()) return false;
  const int DX = X - Pose.Left, DY = Y - Pose.Top;
  return DX >= 0 && DY >= 0 && DX < FCurrentBrick->Width() && DY < FCurrentBrick->Height();
}

bool TGameForm::PointOverSolidCell(int X, int Y, const TBrickPose& Pose) const {
  return PointOverBrick(X, Y, Pose) && FModel.CellSolid((X - Pose.Left) / CellSize, (Y - Pose.Top) / CellSize, Pose.Frame);
}

void TGameForm::GamePanelMouseMove(TObject*, TShiftState, int X, int Y) {
  const int DX = std::abs(X - MouseX), DY = std::abs(Y - MouseY);
  MouseX = X;
  MouseY = Y;
  // A tremble of one pixel does not take the brick over.
  if (!MouseSteering && (DX > 1 || DY > 1)) MouseSteering = true;
  UpdateCursor();
}

void TGameForm::SpriteBrickType2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  const auto* Brick = static_cast<TSprite*>(Sender);
  GamePanelMouseMove(Sender, Shift, X + Brick->Left(), Y + Brick->Top());
}

void TGameForm::GamePanelMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) { BoardMouseDown(X, Y); }

void TGameForm::SpriteBrickType0MouseDown(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
  const auto* Brick = static_cast<TSprite*>(Sender);
  BoardMouseDown(X + Brick->Left(), Y + Brick->Top());
}

void TGameForm::BoardMouseDown(int X, int Y) {
  if (Replaying() && ClickEndsPlayback && FGame) {
    FGame->Abort();
    return;
  }
  // The press meets the brick where the last frame left it, whichever control it came
  // to: a command carried out at once since then moved the brick's picture, but the
  // press is one of the same frame's commands, which meet the brick there.
  if (const TBrickPose Pose = FModel.FramePose(); PointOverBrick(X, Y, Pose)) {
    if (!BoardRunning() || Replaying()) return;
    // A click on the brick itself drops it; a click beside its cells turns it.
    PlayerCommand(PointOverSolidCell(X, Y, Pose) ? cmdDrop : cmdRotate);
    return;
  }
  if (AnyWipeActive() || !Playing()) {
    RequestSkip();
    return;
  }
  MouseSteering = true;
  GamePanel->SetMouseCapture(true);
  if (BoardRunning() && !Replaying()) PlayerCommand(cmdRotate);
}

void TGameForm::GamePanelMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  GamePanel->SetMouseCapture(false);
}

void TGameForm::UpdateCursor() {
  if (!FCurrentBrick) return;
  int BoardCursor = crFlip, BricksCursor = crFlip;
  if (Replaying()) {
    BoardCursor = BricksCursor = crArrowD;
  } else if (PointOverSolidCell(MouseX, MouseY)) {
    BricksCursor = crHammer;
  }
  GamePanel->SetCursor(BoardCursor);
  if (BricksCursor == FBricksCursor) return;
  FBricksCursor = BricksCursor;
  for (TSprite* Brick : FBrickSprites) Brick->SetCursor(BricksCursor);
  RefreshCursor();
}
