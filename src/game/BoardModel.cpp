#include "game/BoardModel.h"

#include <algorithm>

#include "support/IntUtils.h"

namespace {

// The shapes, frame by frame, rows from top to bottom separated by blanks: '#' solid,
// '.' empty. The rotate command steps through the frames in order (clockwise).
constexpr const char* Shapes[BrickKinds][4] = {
    {"#.. #.. ##.", "... ### #..", "##. .#. .#.", "... ..# ###"},
    {".#. .#. ##.", "... #.. ###", "##. #.. #..", "... ### ..#"},
    {"## ##", "## ##", "## ##", "## ##"},
    {"... .## ##.", "#.. ##. .#.", "... .## ##.", "#.. ##. .#."},
    {"... ##. .##", ".#. ##. #..", "... ##. .##", ".#. ##. #.."},
    {".... .... #### ....", ".#.. .#.. .#.. .#..", ".... .... #### ....", ".#.. .#.. .#.. .#.."},
    {"... .#. ###", "#.. ##. #..", "... ### .#.", ".#. ##. .#."},
};
constexpr int Cells[BrickKinds] = {3, 3, 2, 3, 3, 4, 3};

// The drop's extra speed in half pixels, by the "Nastiness" setting.
int DropBonus(int Nastiness) {
  switch (Nastiness) {
    case 1:
      return 64;
    case 2:
      return 128;
    default:
      return 32;
  }
}

}  // namespace

int BrickCells(int Kind) { return Kind >= 0 && Kind < BrickKinds ? Cells[Kind] : 0; }

bool BrickCellSolid(int Kind, int Frame, int I, int J) {
  const int Side = BrickCells(Kind);
  if (Frame < 0 || Frame > 3 || I < 0 || I >= Side || J < 0 || J >= Side) return false;
  return Shapes[Kind][Frame][J * (Side + 1) + I] == '#';
}

namespace {

int RareWeight(int Score) { return 10 - std::min(7, std::max(0, (Score - 6000) / 1000)); }

}  // namespace

int KindWeightTotal(int Score) { return 5 * 10 + 2 * RareWeight(Score); }

int KindOfDraw(int Score, int Draw) {
  const int Rare = RareWeight(Score);
  const int Weights[BrickKinds] = {10, 10, 10, 10, 10, Rare, Rare};
  int Cumulative = 0;
  for (int Kind = 0; Kind < BrickKinds; ++Kind) {
    Cumulative += Weights[Kind];
    if (Cumulative > Draw) return Kind;
  }
  return -1;
}

bool TBoardModel::TakeForcedKind() {
  if (FForcedNextKind == -1) return false;
  FNextKind = FForcedNextKind;
  FForcedNextKind = -1;
  return true;
}

// ---- The falling brick ------------------------------------------------------------------

void TBoardModel::Spawn() {
  FShown = false;
  FAhead = {};
  FMotion = {};
  ++FBrickCount;
  FKind = FNextKind;
  FFrame = 0;
  FLeft = 80 - (BrickCells(FKind) / 2) * CellSize;
  FTop = -CellSize * LeadingEmptyRows(0);
}

void TBoardModel::Release() {
  FAhead = {};
  FKind = -1;
  FShown = false;
}

void TBoardModel::MoveTo(int Left, int Top) {
  FLeft = Left;
  FTop = Top;
}

bool TBoardModel::Landed() const {
  const TBrickMotion& Motion = FAhead.Taken ? FAhead.Before.Motion : FMotion;
  return Motion.LandCount >= LandingFrames && Motion.PendingMoves == 0;
}

bool TBoardModel::CellSolid(int I, int J, int Frame) const { return HasBrick() && BrickCellSolid(FKind, Frame, I, J); }

int TBoardModel::LeadingEmptyColumns(int Frame) const {
  const int Side = BrickCells(FKind);
  for (int I = 0; I < Side; ++I)
    for (int J = 0; J < Side; ++J)
      if (BrickCellSolid(FKind, Frame, I, J)) return I;
  return Side;
}

int TBoardModel::LeadingEmptyRows(int Frame) const {
  const int Side = BrickCells(FKind);
  for (int J = 0; J < Side; ++J)
    for (int I = 0; I < Side; ++I)
      if (BrickCellSolid(FKind, Frame, I, J)) return J;
  return Side;
}

bool TBoardModel::Collides(int Col, int Row, int Frame) const {
  if (!HasBrick()) return false;
  const int Side = BrickCells(FKind);
  for (int J = 0; J < Side; ++J)
    for (int I = 0; I < Side; ++I) {
      if (!BrickCellSolid(FKind, Frame, I, J)) continue;
      const int C = Col + I, R = Row + J;
      if (C < 0 || C >= WellColumns || R >= WellRows) return true;
      // Rows above the well are open sky.
      if (R >= 0 && FField.Occupied(C, R)) return true;
    }
  return false;
}

bool TBoardModel::SpawnBlocked() const { return Collides(FLeft / CellSize, FTop / CellSize, FFrame); }

// The pixel tests turn positions into cells with floor, ceiling or (for the whole-cell
// move) truncation, as the game always has; the replays depend on every one of them.
bool TBoardModel::CanFallAt(int Left, int Top, int FallStep) const {
  const int Row = DivCeil(Top + FallStep + 1, CellSize);
  return !Collides(DivFloor(Left, CellSize), Row, FFrame) && !Collides(DivCeil(Left, CellSize), Row, FFrame);
}

bool TBoardModel::CanShiftLeftAt(int Left, int Top) const {
  const int Col = DivFloor(Left - 1, CellSize);
  return !Collides(Col, DivFloor(Top, CellSize), FFrame) && !Collides(Col, DivCeil(Top, CellSize), FFrame);
}

bool TBoardModel::CanShiftRightAt(int Left, int Top) const {
  const int Col = DivCeil(Left + 1, CellSize);
  return !Collides(Col, DivFloor(Top, CellSize), FFrame) && !Collides(Col, DivCeil(Top, CellSize), FFrame);
}

bool TBoardModel::CanMoveCellAt(int Left, int Top, int Direction) const {
  const int Col = Left / CellSize + Direction;
  return !Collides(Col, Top / CellSize, FFrame) && !Collides(Col, DivCeil(Top, CellSize), FFrame);
}

bool TBoardModel::CanFall() const { return HasBrick() && CanFallAt(FLeft, FTop); }
bool TBoardModel::CanShiftLeft() const { return HasBrick() && CanShiftLeftAt(FLeft, FTop); }
bool TBoardModel::CanShiftRight() const { return HasBrick() && CanShiftRightAt(FLeft, FTop); }
bool TBoardModel::CanMoveLeftCell() const { return HasBrick() && CanMoveCellAt(FLeft, FTop, -1); }
bool TBoardModel::CanMoveRightCell() const { return HasBrick() && CanMoveCellAt(FLeft, FTop, 1); }

// ---- Commands ----------------------------------------------------------------------------

void TBoardModel::QueueCommand(int Code) {
  TakeBackTravel();
  FCommands.push_back(static_cast<uint8_t>(Code & 0x7F));
}

void TBoardModel::DropQueuedMoves() {
  // The frame's first move stays: carried out ahead it already shows, and queued it
  // will be the first thing the frame does, so that either way the frames are the same.
  bool KeepFirst = !FAhead.Taken;
  std::erase_if(FCommands, [&KeepFirst](uint8_t Code) {
    if (Code > cmdDrop) return false;
    if (!KeepFirst) return true;
    KeepFirst = false;
    return false;
  });
}

bool TBoardModel::TakeCommand(uint8_t& Code) {
  if (FCommands.empty()) return false;
  Code = FCommands.front();
  FCommands.pop_front();
  return true;
}

void TBoardModel::MoveLeft() {
  if (!CanMoveLeftCell()) return;
  FMotion.PendingMoves = FMotion.PendingMoves == 1 ? -1 : FMotion.PendingMoves - 1;
}

void TBoardModel::MoveRight() {
  if (!CanMoveRightCell()) return;
  FMotion.PendingMoves = FMotion.PendingMoves == -1 ? 1 : FMotion.PendingMoves + 1;
}

void TBoardModel::Rotate(const TBoardSettings& Settings, TBoardFrame& Report) {
  const int Frame = Settings.Clockwise ? (FFrame + 1) % 4 : (FFrame + 3) % 4;
  const int ColLow = DivFloor(FLeft, CellSize), ColHigh = DivCeil(FLeft, CellSize);
  const int RowLow = DivFloor(FTop, CellSize), RowHigh = DivCeil(FTop, CellSize);
  // The brick turns where it stands or not at all: it is never pushed aside to make room.
  if (Collides(ColLow, RowLow, Frame) || Collides(ColHigh, RowLow, Frame) || Collides(ColLow, RowHigh, Frame) ||
      Collides(ColHigh, RowHigh, Frame)) {
    Report.Events.push_back(TBoardEvent::RotateBlocked);
    return;
  }
  FFrame = Frame;
  Report.Events.push_back(TBoardEvent::Rotated);
}

void TBoardModel::Drop() {
  FMotion.Dropping = true;
  FTop = DivCeil(FTop, CellSize) * CellSize;
}

bool TBoardModel::CarryOut(uint8_t Code, bool Playing, const TBoardSettings& Settings, TBoardFrame& Report) {
  if (Code == cmdAbort) {
    Report.Aborted = true;
    return false;
  }
  // Outside a game the commands are used up without effect.
  if (!Playing || !HasBrick()) return true;
  switch (Code) {
    case cmdMoveLeft:
      MoveLeft();
      break;
    case cmdMoveRight:
      MoveRight();
      break;
    case cmdRotate:
      Rotate(Settings, Report);
      break;
    case cmdDrop:
      Drop();
      break;
    default:
      break;
  }
  return true;
}

// ---- A command ahead of its frame --------------------------------------------------------

bool TBoardModel::CarryOutAhead(uint8_t Code, const TBoardSettings& Settings, TBoardFrame& Report) {
  if (Code > cmdDrop || !HasBrick() || !FShown || !FCommands.empty() || FAhead.Taken || Landed()) return false;
  FAhead = {};
  FAhead.Taken = true;
  FAhead.Code = Code;
  FAhead.Before = Pose();
  CarryOut(Code, true, Settings, Report);
  FAhead.Travelled = true;
  FAhead.LeftBeforeTravel = FLeft;
  FAhead.PendingBeforeTravel = FMotion.PendingMoves;
  Travel();
  return true;
}

void TBoardModel::TakeBackTravel() {
  if (!FAhead.Travelled) return;
  FAhead.Travelled = false;
  FLeft = FAhead.LeftBeforeTravel;
  FMotion.PendingMoves = FAhead.PendingBeforeTravel;
}

// ---- One board frame -----------------------------------------------------------------------

namespace {

class TQueueFeed : public IBoardCommandFeed {
 public:
  explicit TQueueFeed(TBoardModel& Board) : FBoard(Board) {}
  bool NextCommand(int, int, uint8_t& Code) override { return FBoard.TakeCommand(Code); }

 private:
  TBoardModel& FBoard;
};

}  // namespace

TBoardFrame TBoardModel::Step(bool Playing, const TBoardSettings& Settings) {
  TQueueFeed Feed(*this);
  return Step(Feed, Playing, Settings);
}

TBoardFrame TBoardModel::Step(IBoardCommandFeed& Feed, bool Playing, const TBoardSettings& Settings) {
  TBoardFrame Report;
  // A command carried out ahead was this frame's first. The travel done with it stands
  // unless another command follows it, which the queue would hold by now.
  if (!FCommands.empty()) TakeBackTravel();
  const bool Travelled = FAhead.Travelled;
  FAhead = {};
  uint8_t Code = 0;
  while (HasBrick() && Feed.NextCommand(FLeft, FTop, Code)) {
    // The abort ends the frame at once and leaves the commands after it in the queue.
    if (!CarryOut(Code, Playing, Settings, Report)) return Report;
    Feed.CommandDone();
  }
  if (HasBrick() && FShown) {
    if (!Travelled) Travel();
    Fall(Settings, Report);
  }
  Report.Landed = HasBrick() && Landed();
  return Report;
}

void TBoardModel::Travel() {
  if (FMotion.PendingMoves == 0) return;
  if (FMotion.PendingMoves < 0) {
    for (int K = 0; K < FSideSpeed; ++K)
      if (CanShiftLeftAt(FLeft, FTop)) --FLeft;
    if (FLeft % CellSize == 0) FMotion.PendingMoves = CanMoveCellAt(FLeft, FTop, -1) ? FMotion.PendingMoves + 1 : 0;
  } else {
    for (int K = 0; K < FSideSpeed; ++K)
      if (CanShiftRightAt(FLeft, FTop)) ++FLeft;
    if (FLeft % CellSize == 0) FMotion.PendingMoves = CanMoveCellAt(FLeft, FTop, 1) ? FMotion.PendingMoves - 1 : 0;
  }
}

void TBoardModel::Fall(const TBoardSettings& Settings, TBoardFrame& Report) {
  const int Speed = FFallSpeed + (FMotion.Dropping ? DropBonus(Settings.Nastiness) : 0);
  int FallStep = 0;
  // Every pixel is tested, so a fast brick still stops exactly on what lies below.
  for (int K = 0; K < Speed / 2; ++K) {
    if (CanFallAt(FLeft, FTop, FallStep)) {
      ++FallStep;
      FMotion.LandCount = 0;
    }
  }
  if (Speed % 2 == 1 && CanFallAt(FLeft, FTop, FallStep)) {
    // An odd speed gains its half pixel every second frame.
    if (!FMotion.HalfStep) ++FallStep;
    FMotion.HalfStep = !FMotion.HalfStep;
    FMotion.LandCount = 0;
  }
  FTop += FallStep;
  if (!CanFallAt(FLeft, FTop)) {
    if (FMotion.LandCount == 0) Report.Events.push_back(TBoardEvent::TouchedDown);
    ++FMotion.LandCount;
  }
}

// ---- The well ------------------------------------------------------------------------------

TSettledBrick TBoardModel::Settle() {
  TSettledBrick Settled;
  if (!HasBrick()) return Settled;
  Settled.Line = WellRows - 1 - FTop / CellSize;
  const int Col0 = FLeft / CellSize, Row0 = FTop / CellSize;
  for (int J = 0; J < 4; ++J)
    for (int I = 0; I < 4; ++I) {
      if (!CellSolid(I, J, FFrame)) continue;
      // Cells above the well are dropped by the playfield.
      FField.SetOccupied(Col0 + I, Row0 + J, true);
      Settled.Cells.push_back({Col0 + I, Row0 + J});
    }
  for (int K = 0; K < 4; ++K) {
    const int L = Settled.Line - 3 + K;
    Settled.Full[K] = L >= 0 && FField.RowFull(L);
  }
  return Settled;
}

TStackGap TBoardModel::LowestGap() const {
  TStackGap Gap;
  // The first unused line from the bottom, and how many unused lines follow it.
  int I = 0;
  while (I < WellRows && FField.RowUsed(I)) ++I;
  while (I < WellRows && !FField.RowUsed(I)) {
    ++Gap.Gap;
    ++I;
  }
  while (Gap.Top < WellRows && !FField.RowUsed(WellRows - 1 - Gap.Top)) ++Gap.Top;
  Gap.Line = I;
  Gap.Height = std::max(0, WellRows - I - Gap.Top);
  return Gap;
}

void TBoardModel::CloseGap(const TStackGap& Gap) {
  for (int K = 0; K < Gap.Height; ++K) FField.MoveRow(Gap.Line + K - Gap.Gap, Gap.Line + K);
}
