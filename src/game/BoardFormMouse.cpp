// The board's mouse control and cursors. The mouse is an alternative to the keyboard:
// both feed the same command queue, which the brick's next step carries out.
#include <cstdlib>

#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"
#include "support/CursorUtils.h"
#include "support/SkipAndEscape.h"

bool TGameForm::PointOverSolidCell(int X, int Y) const {
  if (!FCurrentBrick || !FCurrentBrick->Visible()) return false;
  const int DX = X - FModel.Left(), DY = Y - FModel.Top();
  if (DX < 0 || DY < 0 || DX >= FCurrentBrick->Width() || DY >= FCurrentBrick->Height()) return false;
  return FModel.CellSolid(DX / CellSize, DY / CellSize, FModel.Frame());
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

void TGameForm::GamePanelMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (Replaying() && ClickEndsPlayback && FGame) {
    FGame->Abort();
    return;
  }
  if (AnyWipeActive() || !Playing()) {
    RequestSkip();
    return;
  }
  MouseSteering = true;
  GamePanel->SetMouseCapture(true);
  if (BoardRunning() && !Replaying()) QueueCommand(cmdRotate);
}

void TGameForm::GamePanelMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  GamePanel->SetMouseCapture(false);
}

void TGameForm::SpriteBrickType0MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Replaying() && ClickEndsPlayback) {
    GamePanelMouseDown(Sender, Button, Shift, X, Y);
    return;
  }
  if (!BoardRunning() || Replaying()) return;
  // A click on the brick itself drops it; a click beside its cells turns it.
  const bool OnCell = Sender == FCurrentBrick && X >= 0 && Y >= 0 && FModel.CellSolid(X / CellSize, Y / CellSize, FModel.Frame());
  QueueCommand(OnCell ? cmdDrop : cmdRotate);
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
