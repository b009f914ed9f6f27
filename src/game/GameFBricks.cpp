// The falling brick: the brick catalogue read from the pictures, the next brick's
// draw, the spawn, the per-frame step with its commands, and the collision tests.
#include <algorithm>
#include <cstdlib>

#include "game/GameF.h"
#include "game/LandingSpot.h"
#include "game/GameLogicF.h"
#include "game/Global.h"
#include "game/KubelioPlayer.h"
#include "game/PlayfieldUnit.h"
#include "game/ShellLink.h"
#include "game/Sounds.h"
#include "game/vorlapGameCtrl.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "support/IntUtils.h"
#include "support/RandomGen.h"
#include "support/vorlapError.h"

namespace {

// Frames in a row a brick must be unable to fall before it counts as landed.
constexpr int LandingFrames = 10;

}  // namespace

// ---- Catalogue ----------------------------------------------------------------------

void TGameForm::ReadBrickShapes() {
  // Cell (i, j) of frame f is solid where the mask is not white one pixel inside the
  // cell's top-left corner, so the shapes are exactly what the pictures show.
  for (int Type = 0; Type < 7; ++Type) {
    const TSprite* Brick = FBrickSprites[Type];
    const TBitmap& Mask = Brick->Mask().Bitmap();
    const int FrameWidth = Mask.Width() / 4;
    const int Cells = std::min(4, FrameWidth / CellSize);
    FCellsPerSide[Type] = Cells;
    for (int Frame = 0; Frame < 4; ++Frame)
      for (int J = 0; J < 4; ++J)
        for (int I = 0; I < 4; ++I)
          FShapes[Type][Frame][J][I] =
              I < Cells && J < Cells &&
              Mask.Pixel(Frame * FrameWidth + I * CellSize + 1, J * CellSize + 1) != clWhite;
  }
}

bool TGameForm::TypeCellSolid(int Type, int I, int J, int Frame) const {
  if (Type < 0 || Type > 6 || Frame < 0 || Frame > 3 || I < 0 || I > 3 || J < 0 || J > 3) return false;
  return FShapes[Type][Frame][J][I];
}

bool TGameForm::CellSolid(int I, int J, int Frame) const {
  if (!FCurrentBrick) return false;
  return TypeCellSolid(FCurrentType, I, J, Frame);
}

int TGameForm::LeadingEmptyColumns(int Frame) const {
  const int Cells = FCurrentType >= 0 ? FCellsPerSide[FCurrentType] : 0;
  for (int I = 0; I < Cells; ++I)
    for (int J = 0; J < Cells; ++J)
      if (TypeCellSolid(FCurrentType, I, J, Frame)) return I;
  return Cells;
}

int TGameForm::LeadingEmptyRows(int Frame) const {
  const int Cells = FCurrentType >= 0 ? FCellsPerSide[FCurrentType] : 0;
  for (int J = 0; J < Cells; ++J)
    for (int I = 0; I < Cells; ++I)
      if (TypeCellSolid(FCurrentType, I, J, Frame)) return J;
  return Cells;
}

// ---- Next brick and spawn -------------------------------------------------------------

void TGameForm::GenerateBrick() {
  if (ForcedNextType != -1) {
    NextBrickType = ForcedNextType;
    ForcedNextType = -1;
    return;
  }
  // Long bars and tees grow rarer from 7000 points on, down to 3 in 10 from 13000.
  const int Score = GameLogicForm ? GameLogicForm->Player().Score : 0;
  const int Rare = 10 - std::min(7, std::max(0, (Score - 6000) / 1000));
  const int Weights[7] = {10, 10, 10, 10, 10, Rare, Rare};
  int Sum = 0;
  for (int W : Weights) Sum += W;
  const int Draw = Random(Sum);
  int Cumulative = 0;
  for (int Type = 0; Type < 7; ++Type) {
    Cumulative += Weights[Type];
    if (Cumulative > Draw) {
      NextBrickType = Type;
      return;
    }
  }
  RuntimeWarning("GenerateBrick", "Illegal value");
}

void TGameForm::StartBrick() {
  MouseSteering = false;
  Settling = false;
  FEventsAfterBrick.clear();
  PendingMoves = 0;
  LandCount = 0;
  ++FBrickCount;
  FCurrentType = NextBrickType;
  FCurrentBrick = FBrickSprites[NextBrickType];
  FCurrentBrick->OnPerform = [this](TObject* S) { SpriteBrickPerform(S); };
  if (GameLogicForm) GameLogicForm->Dropping = false;
  SetBrickFrame(0);
  const int Left = 80 - ((FCurrentBrick->FrameWidth() / 2) / CellSize) * CellSize;
  const int Top = -CellSize * LeadingEmptyRows(0);
  FCurrentBrick->SetBounds(Left, Top, FCurrentBrick->Width(), FCurrentBrick->Height());
  HalfStep = false;
}

void TGameForm::ReleaseBrick() {
  if (!FCurrentBrick) return;
  FCurrentBrick->Hide();
  // The spot goes with its brick, before the settled cells take its place.
  if (LandingSpot) LandingSpot->ShowBlank();
  FCurrentBrick->OnPerform = nullptr;
  FCurrentBrick = nullptr;
}

int TGameForm::BrickFrame() const { return FCurrentBrick ? FCurrentBrick->Animation().CurrentFrame : 0; }

void TGameForm::SetBrickFrame(int Frame) {
  if (FCurrentBrick) FCurrentBrick->Animation().CurrentFrame = Frame;
}

void TGameForm::ShowNextBrick() {
  if (NextBrickType < 0 || NextBrickType > 6) ProgramError("@ShowNextBrick Illegal value");
  TSImage* Preview = Shell().NextBrickImage();
  if (!Preview) return;
  const TSprite* Brick = FBrickSprites[NextBrickType];
  Preview->SetPicture(Brick->Picture().Bitmap());
  Preview->SetMask(Brick->Mask().Bitmap());
  Preview->SetWidth(Brick->Picture().Width() / 4);
  Preview->SetHeight(Brick->Picture().Height());
  Preview->Show();
}

// ---- Commands ------------------------------------------------------------------------

void TGameForm::QueueCommand(int Code) { FCommands.push_back(static_cast<uint8_t>(Code & 0x7F)); }

void TGameForm::ClearCommands() { FCommands.clear(); }

bool TGameForm::BrickFalling() const {
  return FCurrentBrick && FCurrentBrick->Visible() && !Settling && !Landed();
}

void TGameForm::ForceNextKind(int Kind) {
  if (Kind < 0 || Kind > 6 || DemoPlaying) return;
  ForcedNextType = Kind;
  if (!GameLogicForm || !GameLogicForm->TheGame->Playing()) return;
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
  if (!GameLogicForm) return;
  if (!DemoPlaying && BrickFalling() && GamePanel->FramesPerSec() != 0) {
    // The brick's next step carries the abort out and records it with its position.
    QueueCommand(cmdAbort);
    return;
  }
  if (!DemoPlaying && GameLogicForm->TheGame->Playing()) {
    // A falling brick that is paused keeps its place until the abort; a replay meets
    // the abort at that place. Otherwise the abort belongs to the brick just landed.
    if (BrickFalling())
      DemoRecorder().RecordAction(FCurrentBrick->Left(), FCurrentBrick->Top(), cmdAbort);
    else
      DemoRecorder().RecordEvent(cmdAbort, epAfterBrick);
  }
  GameLogicForm->TheGame->Abort();
}

namespace {

bool ControllerPlaying() { return GameLogicForm && GameLogicForm->TheGame->Playing(); }

}  // namespace

void TGameForm::MoveLeft() {
  if (!ControllerPlaying() || !FCurrentBrick || !CanMoveLeftCell()) return;
  PendingMoves = PendingMoves == 1 ? -1 : PendingMoves - 1;
}

void TGameForm::MoveRight() {
  if (!ControllerPlaying() || !FCurrentBrick || !CanMoveRightCell()) return;
  PendingMoves = PendingMoves == -1 ? 1 : PendingMoves + 1;
}

void TGameForm::Rotate() {
  if (!ControllerPlaying() || !FCurrentBrick) return;
  const int Frame = RotationDirectionClockwise ? (BrickFrame() + 1) % 4 : (BrickFrame() + 3) % 4;
  const int Left = FCurrentBrick->Left(), Top = FCurrentBrick->Top();
  const int ColLow = DivFloor(Left, CellSize), ColHigh = DivCeil(Left, CellSize);
  const int RowLow = DivFloor(Top, CellSize), RowHigh = DivCeil(Top, CellSize);
  // The brick turns where it stands or not at all: it is never pushed aside to make room.
  if (Collides(ColLow, RowLow, Frame) || Collides(ColHigh, RowLow, Frame) || Collides(ColLow, RowHigh, Frame) ||
      Collides(ColHigh, RowHigh, Frame)) {
    PlayRotateBlockedSound();
    return;
  }
  SetBrickFrame(Frame);
  PlayRotateSound();
}

void TGameForm::Drop() {
  if (!ControllerPlaying() || !FCurrentBrick) return;
  GameLogicForm->Dropping = true;
  FCurrentBrick->SetTop(DivCeil(FCurrentBrick->Top(), CellSize) * CellSize);
}

// Carries out one command; false when it was the abort, which ends the step.
bool TGameForm::CarryOut(uint8_t Code) {
  switch (Code) {
    case cmdMoveLeft:
      MoveLeft();
      break;
    case cmdMoveRight:
      MoveRight();
      break;
    case cmdRotate:
      Rotate();
      break;
    case cmdDrop:
      Drop();
      break;
    case cmdAbort:
      if (GameLogicForm) GameLogicForm->TheGame->Abort();
      return false;
    default:
      break;
  }
  return true;
}

// ---- Collision tests --------------------------------------------------------------------

bool TGameForm::Collides(int Col, int Row, int Frame) const {
  if (!FCurrentBrick) return false;
  const int Cells = FCellsPerSide[FCurrentType];
  for (int J = 0; J < Cells; ++J)
    for (int I = 0; I < Cells; ++I) {
      if (!TypeCellSolid(FCurrentType, I, J, Frame)) continue;
      const int C = Col + I, R = Row + J;
      if (C < 0 || C >= WellColumns || R >= WellRows) return true;
      // Rows above the well are open sky.
      if (R >= 0 && Playfield->Occupied(C, R)) return true;
    }
  return false;
}

bool TGameForm::CanFallAt(int Left, int Top) const {
  const int Row = DivCeil(Top + FallStep + 1, CellSize);
  const int Frame = BrickFrame();
  return !Collides(DivFloor(Left, CellSize), Row, Frame) && !Collides(DivCeil(Left, CellSize), Row, Frame);
}

bool TGameForm::CanShiftLeftAt(int Left, int Top) const {
  const int Col = DivFloor(Left - 1, CellSize);
  const int Frame = BrickFrame();
  return !Collides(Col, DivFloor(Top, CellSize), Frame) && !Collides(Col, DivCeil(Top, CellSize), Frame);
}

bool TGameForm::CanShiftRightAt(int Left, int Top) const {
  const int Col = DivCeil(Left + 1, CellSize);
  const int Frame = BrickFrame();
  return !Collides(Col, DivFloor(Top, CellSize), Frame) && !Collides(Col, DivCeil(Top, CellSize), Frame);
}

bool TGameForm::CanMoveCellAt(int Left, int Top, int Direction) const {
  const int Col = Left / CellSize + Direction;
  const int Frame = BrickFrame();
  return !Collides(Col, Top / CellSize, Frame) && !Collides(Col, DivCeil(Top, CellSize), Frame);
}

bool TGameForm::CanFall() const { return FCurrentBrick && CanFallAt(FCurrentBrick->Left(), FCurrentBrick->Top()); }
bool TGameForm::CanShiftLeft() const {
  return FCurrentBrick && CanShiftLeftAt(FCurrentBrick->Left(), FCurrentBrick->Top());
}
bool TGameForm::CanShiftRight() const {
  return FCurrentBrick && CanShiftRightAt(FCurrentBrick->Left(), FCurrentBrick->Top());
}
bool TGameForm::CanMoveLeftCell() const {
  return FCurrentBrick && CanMoveCellAt(FCurrentBrick->Left(), FCurrentBrick->Top(), -1);
}
bool TGameForm::CanMoveRightCell() const {
  return FCurrentBrick && CanMoveCellAt(FCurrentBrick->Left(), FCurrentBrick->Top(), 1);
}

bool TGameForm::Landed() const { return LandCount >= LandingFrames && PendingMoves == 0; }

// ---- The per-frame step -----------------------------------------------------------------

void TGameForm::SpriteBrickPerform(TObject* Sender) {
  if (Sender != FCurrentBrick || !FCurrentBrick) return;
  if (!TakeCommands()) return;
  if (FCurrentBrick->Visible()) {
    Travel();
    Fall();
  }
  UpdateCursor();
}

bool TGameForm::TakeCommands() {
  if (DemoPlaying) {
    // A replay carries out each recorded command when the brick reaches the position
    // it was recorded at, so that it does not depend on timing.
    IDemoRecorder& Recorder = DemoRecorder();
    while (FCurrentBrick && Recorder.ActionDue(FCurrentBrick->Left(), FCurrentBrick->Top())) {
      if (!CarryOut(Recorder.CurrentCommand())) return false;
      Recorder.NextAction();
    }
    return true;
  }
  SteerByMouse();
  while (!FCommands.empty()) {
    const uint8_t Code = FCommands.front();
    FCommands.pop_front();
    DemoRecorder().RecordAction(FCurrentBrick->Left(), FCurrentBrick->Top(), Code);
    // The abort ends the step at once and leaves the commands after it in the queue.
    if (!CarryOut(Code)) return false;
  }
  return true;
}

void TGameForm::SteerByMouse() {
  if (!MouseSteering) return;
  // While the brick gains its half pixel the pointer may rest on the brick itself
  // (aiming a click) without pulling it.
  if (HalfStep && PointOverSolidCell(MouseX, MouseY)) return;
  const int Edge = FCurrentBrick->Left() + CellSize * LeadingEmptyColumns(BrickFrame());
  if (Edge > MouseX && PendingMoves == 0) QueueCommand(cmdMoveLeft);
  if (Edge + CellSize < MouseX && PendingMoves == 0) QueueCommand(cmdMoveRight);
}

void TGameForm::Travel() {
  if (PendingMoves == 0) return;
  const int Side = GameLogicForm ? GameLogicForm->SideSpeed : 0;
  int Left = FCurrentBrick->Left();
  const int Top = FCurrentBrick->Top();
  if (PendingMoves < 0) {
    for (int K = 0; K < Side; ++K)
      if (CanShiftLeftAt(Left, Top)) --Left;
    if (Left % CellSize == 0) PendingMoves = CanMoveCellAt(Left, Top, -1) ? PendingMoves + 1 : 0;
  } else {
    for (int K = 0; K < Side; ++K)
      if (CanShiftRightAt(Left, Top)) ++Left;
    if (Left % CellSize == 0) PendingMoves = CanMoveCellAt(Left, Top, 1) ? PendingMoves - 1 : 0;
  }
  FCurrentBrick->SetLeft(Left);
}

int TGameForm::FallSpeedThisFrame() const {
  if (!GameLogicForm) return 0;
  int V = GameLogicForm->FallSpeed;
  if (GameLogicForm->Dropping) {
    // The drop adds a fixed speed that grows with the nastiness setting.
    switch (::Speed) {
      case 1:
        V += 64;
        break;
      case 2:
        V += 128;
        break;
      default:
        V += 32;
        break;
    }
  }
  return V;
}

void TGameForm::Fall() {
  const int Speed = FallSpeedThisFrame();
  const int Left = FCurrentBrick->Left();
  const int Top = FCurrentBrick->Top();
  FallStep = 0;
  // Every pixel is tested, so a fast brick still stops exactly on what lies below.
  for (int K = 0; K < Speed / 2; ++K) {
    if (CanFallAt(Left, Top)) {
      ++FallStep;
      LandCount = 0;
    }
  }
  if (Speed % 2 == 1 && CanFallAt(Left, Top)) {
    // An odd speed gains its half pixel every second frame.
    if (!HalfStep) ++FallStep;
    HalfStep = !HalfStep;
    LandCount = 0;
  }
  FCurrentBrick->SetTop(Top + FallStep);
  FallStep = 0;
  if (!CanFallAt(Left, FCurrentBrick->Top())) {
    if (LandCount == 0) PlayTouchDownSound();
    ++LandCount;
  }
}
