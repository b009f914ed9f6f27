// Settling a landed brick and clearing full rows: the brick's cells join the playfield
// and the board pictures, full rows flash and go, the rows above each gap drop with a
// bounce while the screen shakes, and the points are awarded.
#include "game/GameF.h"
#include "game/GameLogicF.h"
#include "game/Global.h"
#include "game/KubelioPlayer.h"
#include "game/PlayfieldUnit.h"
#include "game/ShellLink.h"
#include "game/Sounds.h"
#include "game/vorlapGameCtrl.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "support/Host.h"

namespace {

// Frame rates of the main window's frame panel while rows collapse and otherwise.
constexpr int CollapseFrameRate = 25;
constexpr int MenuFrameRate = 72;

// Points for the rows one brick completes (index: number of rows).
constexpr int RowAwards[5] = {0, 50, 100, 200, 400};
constexpr int SettleAward = 5;

// The bounce of the falling block, by gap height: the step at which the screen shakes,
// the step at which the fall is done, and the offsets added to its top at the other
// steps. Each list of offsets adds up to the gap's height in pixels.
struct TBounce {
  int ShakeStep;
  int DoneStep;
  std::vector<int> Offsets;
};

const TBounce& BounceFor(int Gap) {
  static const TBounce Bounces[4] = {
      {5, 10, {1, 2, 3, 5, 5, -1, 0, 1, 0}},
      {7, 23, {1, 2, 3, 5, 6, 7, 8, -3, -2, -1, 0, 1, 2, 3, -2, -1, 0, 1, 2, -1, 0, 1}},
      {9, 34, {1, 2, 3, 5, 6, 7, 8, 8, 8, -4, -3, -2, -1, 0, 1, 2, 3, 4, -3, -2, -1, 0, 1, 2, 3, -2, -1, 0, 1, 2, -1,
               0, 1}},
      {11, 47, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, -6, -4, -3, -2, -1, 0, 1, 2, 3, 4, 6, -4, -3, -2, -1, 0,
                1, 2, 3, 4, -3, -2, -1, 0, 1, 2, 3, -2, -1, 0, 1, 2, -1, 0, 1}},
  };
  return Bounces[std::clamp(Gap, 1, 4) - 1];
}

void SetMenuPanelRate(int Rate) {
  if (TGfxPanel* Frame = Shell().FramePanel()) Frame->SetFramesPerSec(Rate);
}

// The game has been aborted: the animations of the settle are not waited for.
bool GameAborted() { return GameLogicForm && GameLogicForm->TheGame->Aborted(); }

void AddScore(int Points) {
  TKubelioPlayer& Player = GameLogicForm->Player();
  Player.SetScore(Player.Score + Points);
}

}  // namespace

const std::vector<int>& BounceOffsets(int Gap) { return BounceFor(Gap).Offsets; }

bool PumpUntil(const std::function<bool()>& Done) {
  // The animations end only when the board's frame loop has played them; a paused
  // board simply keeps the wait going. Shutting the program down ends it.
  host::IHost& Host = host::Host();
  while (!Done()) {
    if (Host.Terminated()) return false;
    Host.WaitForEvent(Host.GetTickCount() + 1000);
  }
  return true;
}

void TGameForm::SettleBrick() {
  if (!FCurrentBrick) return;
  const int Line = WellRows - 1 - FCurrentBrick->Top() / CellSize;
  SettleCells();
  AddScore(SettleAward);

  int Rows = 0;
  for (int K = 0; K < 4; ++K) {
    // Lines Line-3 .. Line go with ZapSprite4 .. ZapSprite1.
    const int L = Line - 3 + K;
    TSprite* Zap = FZapSprites[3 - K];
    if (L < 0 || !Playfield->RowFull(L)) continue;
    ++Rows;
    Zap->Animation().Reset();
    Zap->Animation().CurrentFrame = 0;
    Zap->SetLeft(0);
    Zap->SetTop((WellRows - 1 - L) * CellSize);
    Zap->Show();
    Zap->UserData1 = L;
  }
  // An abort (also while the board is paused) ends the animations' waits: the rows are
  // then cleared and closed up at once, so that the game ends with the same well and
  // score as its replay, which plays the animations to their end.
  if (!PumpUntil([this] {
        if (GameAborted()) return true;
        for (TSprite* Zap : FZapSprites)
          if (Zap->Visible()) return false;
        return true;
      }))
    return;
  for (TSprite* Zap : FZapSprites)
    if (Zap->Visible()) ZapSpriteAnimFinished(Zap);
  CollapseRows();
  if (host::Host().Terminated()) return;
  if (Rows > 0) AddScore(RowAwards[Rows]);
}

void TGameForm::SettleCells() {
  FCurrentBrick->Hide();
  const TBitmap& Cell = FCellImages[FCurrentType]->Picture().Bitmap();
  const int Col0 = FCurrentBrick->Left() / CellSize, Row0 = FCurrentBrick->Top() / CellSize;
  const int Frame = BrickFrame();
  for (int J = 0; J < 4; ++J)
    for (int I = 0; I < 4; ++I) {
      if (!CellSolid(I, J, Frame)) continue;
      // Cells above the well are dropped by the playfield and drawn outside the board.
      Playfield->SetOccupied(Col0 + I, Row0 + J, true);
      DrawCell(Cell, Col0 + I, Row0 + J);
    }
}

void TGameForm::ZapSpritePerform(TObject* Sender) {
  auto* Zap = static_cast<TSprite*>(Sender);
  if (Zap->Animation().CurrentFrame != 2) return;
  // Once the flash is gone the row shows clean background.
  const TRect Band = Bounds(0, (WellRows - 1 - Zap->UserData1) * CellSize, BoardWidth, CellSize);
  CopyBitmapRect(GamePanel->Background(), Band, FCleanBackground, Band, TCopyMode::SrcCopy);
  BricksImage->Picture().Bitmap().Fill(Band, clBlack);
  MaskImage->Picture().Bitmap().Fill(Band, clWhite);
}

void TGameForm::ZapSpriteAnimFinished(TObject* Sender) {
  auto* Zap = static_cast<TSprite*>(Sender);
  Zap->Hide();
  Playfield->ClearRow(Zap->UserData1);
}

void TGameForm::CollapseRows() {
  SetMenuPanelRate(CollapseFrameRate);
  // The lowest gap: the first unused line from the bottom, and how many unused lines
  // follow it.
  int I = 0;
  while (I < WellRows && Playfield->RowUsed(I)) ++I;
  int Gap = 0;
  while (I < WellRows && !Playfield->RowUsed(I)) {
    ++Gap;
    ++I;
  }
  int Top = 0;
  while (Top < WellRows && !Playfield->RowUsed(WellRows - 1 - Top)) ++Top;
  const int Height = WellRows - I - Top;
  if (Height > 0) {
    DropBlock(I, Gap, Top, Height);
    if (host::Host().Terminated()) return;
    CollapseRows();
    if (host::Host().Terminated()) return;
    GameLogicForm->SetRowsDone(GameLogicForm->RowsDone + Gap);
  }
  SetMenuPanelRate(MenuFrameRate);
}

void TGameForm::DropBlock(int Line, int Gap, int Top, int Height) {
  const TRect Band = Bounds(0, Top * CellSize, BoardWidth, Height * CellSize);
  const TRect BlockSize = Bounds(0, 0, BoardWidth, Height * CellSize);
  TBitmap Picture(BoardWidth, Height * CellSize), Mask(BoardWidth, Height * CellSize, clWhite);
  Mask.Monochrome = true;
  CopyBitmapRect(Picture, BlockSize, BricksImage->Picture().Bitmap(), Band, TCopyMode::SrcCopy);
  CopyBitmapRect(Mask, BlockSize, MaskImage->Picture().Bitmap(), Band, TCopyMode::SrcCopy);
  FallSprite->SetPicture(Picture);
  FallSprite->SetMask(Mask);
  FallSprite->SetBounds(0, Top * CellSize, BoardWidth, Height * CellSize);
  FallSprite->UserData2 = 0;
  FallSprite->UserData3 = Gap;
  FallSprite->Show();
  // The block now moves as a sprite and leaves clean background behind it.
  CopyBitmapRect(GamePanel->Background(), Band, FCleanBackground, Band, TCopyMode::SrcCopy);
  const TRect TopRow = Bounds(0, Top * CellSize, BoardWidth, 1);
  CopyBitmapRect(GamePanel->Picture().Bitmap(), TopRow, FCleanBackground, TopRow, TCopyMode::SrcCopy);
  GamePanel->WaitForFrame(GameAborted);
  CollapseDone = false;
  if (!PumpUntil([this] { return CollapseDone || GameAborted(); })) return;

  FallSprite->Hide();
  FallSprite->SetBounds(FallSprite->Left(), FallSprite->Top(), 1, 1);
  for (int K = 0; K < Height; ++K) Playfield->MoveRow(Line + K - Gap, Line + K);
  // The same move in the pictures: the block's band goes down by the gap, and the band
  // it leaves becomes empty.
  const TRect Moved = Band.Offset(0, Gap * CellSize);
  const TRect Vacated = Bounds(0, Top * CellSize, BoardWidth, Gap * CellSize);
  for (TSImage* Image : {BricksImage, MaskImage}) {
    TBitmap& Bits = Image->Picture().Bitmap();
    const TBitmap Copy = Bits;
    CopyBitmapRect(Bits, Moved, Copy, Band, TCopyMode::SrcCopy);
  }
  BricksImage->Picture().Bitmap().Fill(Vacated, clBlack);
  MaskImage->Picture().Bitmap().Fill(Vacated, clWhite);
  RedrawBoard();
}

void TGameForm::FallSpritePerform(TObject* Sender) {
  auto* Block = static_cast<TSprite*>(Sender);
  const int Step = ++Block->UserData2;
  const TBounce& Bounce = BounceFor(Block->UserData3);
  if (Step == Bounce.DoneStep) {
    CollapseDone = true;
    return;
  }
  if (Step == Bounce.ShakeStep) {
    RequestShake(Block->UserData3);
    PlayRowsClearedSound();
  }
  if (Step >= 1 && Step <= static_cast<int>(Bounce.Offsets.size()))
    Block->SetTop(Block->Top() + Bounce.Offsets[Step - 1]);
}
