// Settling a landed brick and clearing full rows: the brick's cells join the well and
// the board pictures, full rows flash and go, and the rows above each gap drop with a
// bounce while the screen shakes.
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/ShellLink.h"
#include "game/Sounds.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "support/Host.h"
#include "support/PumpUntil.h"

namespace {

// Frame rates of the main window's frame panel while rows collapse and otherwise.
constexpr int CollapseFrameRate = 25;
constexpr int MenuFrameRate = 72;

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

}  // namespace

const std::vector<int>& BounceOffsets(int Gap) { return BounceFor(Gap).Offsets; }

void TGameForm::SettleCells() {
  FCurrentBrick->Hide();
  FModel.SetShown(false);
  FSettled = FModel.Settle();
  // Cells above the well are drawn outside the board.
  const TBitmap& Cell = FCellImages[FModel.Kind()]->Picture().Bitmap();
  for (const TSettledBrick::TCell& C : FSettled.Cells) DrawCell(Cell, C.Col, C.Row);
}

int TGameForm::ClearFullRows(int& RowsClosed) {
  RowsClosed = 0;
  int Rows = 0;
  for (int K = 0; K < 4; ++K) {
    // Lines Line-3 .. Line go with ZapSprite4 .. ZapSprite1.
    const int L = FSettled.Line - 3 + K;
    TSprite* Zap = FZapSprites[3 - K];
    if (!FSettled.Full[K]) continue;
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
  if (!host::PumpUntil([this] {
        if (Aborted()) return true;
        for (TSprite* Zap : FZapSprites)
          if (Zap->Visible()) return false;
        return true;
      }))
    return Rows;
  for (TSprite* Zap : FZapSprites)
    if (Zap->Visible()) ZapSpriteAnimFinished(Zap);
  RowsClosed = CollapseRows();
  return Rows;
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
  FModel.Field().ClearRow(Zap->UserData1);
}

int TGameForm::CollapseRows() {
  SetMenuPanelRate(CollapseFrameRate);
  int Closed = 0;
  for (TStackGap Gap = FModel.LowestGap(); Gap.Height > 0; Gap = FModel.LowestGap()) {
    DropBlock(Gap);
    if (host::Host().Terminated()) return Closed;
    Closed += Gap.Gap;
  }
  SetMenuPanelRate(MenuFrameRate);
  return Closed;
}

void TGameForm::DropBlock(const TStackGap& Gap) {
  const int Top = Gap.Top, Height = Gap.Height;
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
  FallSprite->UserData3 = Gap.Gap;
  FallSprite->Show();
  // The block now moves as a sprite and leaves clean background behind it.
  CopyBitmapRect(GamePanel->Background(), Band, FCleanBackground, Band, TCopyMode::SrcCopy);
  const TRect TopRow = Bounds(0, Top * CellSize, BoardWidth, 1);
  CopyBitmapRect(GamePanel->Picture().Bitmap(), TopRow, FCleanBackground, TopRow, TCopyMode::SrcCopy);
  GamePanel->WaitForFrame([this] { return Aborted(); });
  CollapseDone = false;
  if (!host::PumpUntil([this] { return CollapseDone || Aborted(); })) return;

  FallSprite->Hide();
  FallSprite->SetBounds(FallSprite->Left(), FallSprite->Top(), 1, 1);
  FModel.CloseGap(Gap);
  // The same move in the pictures: the block's band goes down by the gap, and the band
  // it leaves becomes empty.
  const TRect Moved = Band.Offset(0, Gap.Gap * CellSize);
  const TRect Vacated = Bounds(0, Top * CellSize, BoardWidth, Gap.Gap * CellSize);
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
    Shell().Shake(Block->UserData3);
    PlayRowsClearedSound();
  }
  if (Step >= 1 && Step <= static_cast<int>(Bounce.Offsets.size()))
    Block->SetTop(Block->Top() + Bounce.Offsets[Step - 1]);
}
