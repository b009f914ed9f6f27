// The main window's decorations: the sparkles of the start menu and the screen shake
// played when rows collapse.
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/BoardForm.h"
#include "game/GameState.h"
#include "game/PlayerOptions.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "support/RandomGen.h"
#include "support/RectUtils.h"

namespace {

// Pixel offsets added to the panels' tops, one per frame; each table sums to 0 so the
// panels end where they began.
constexpr int Shake1[] = {1, 0, -1, -1, 1, TMainForm::ShakeEnd};
constexpr int Shake2[] = {1, 1, 0, -1, -1, -1, 0, 1, TMainForm::ShakeEnd};
constexpr int Shake3[] = {2, 1, 0, -1, -2, -1, -1, 0, 1, 1, 1, 0, -1, TMainForm::ShakeEnd};
constexpr int Shake4[] = {3, 2, 1, 0, -1, -2, -3, -2, -1, 0, 1, 2, 1, 1, 0, -1, -1, -1, 0, 1, TMainForm::ShakeEnd};

// The panel never holds more than a handful of live sparkles, so a free spot is found
// at once; the bound only keeps a crowded panel from stalling the timer.
constexpr int MaxPlacementTries = 100;

}  // namespace

const int* TMainForm::ShakeTable(int Kind) {
  switch (Kind) {
    case 1: return Shake1;
    case 2: return Shake2;
    case 3: return Shake3;
    case 4: return Shake4;
    default: return nullptr;
  }
}

void TMainForm::FramePanelPerform(TObject*) {
  if (ShakePos == -1) return;
  const int* Table = ShakeTable(ShakeKind);
  if (!Table) {
    // No such shake: end it, so that the next request is not refused for ever.
    ShakePos = -1;
    return;
  }
  // A calm screen runs through the table all the same, so the shake keeps its length
  // and its place among the frames; only the panels stay where they are.
  const int Offset = CalmScreen ? 0 : Table[ShakePos];
  FramePanel_->SetTop(FramePanel_->Top() + Offset);
  if (GameForm && GameForm->GamePanel) GameForm->GamePanel->SetTop(GameForm->GamePanel->Top() + Offset);
  ++ShakePos;
  if (Table[ShakePos] == ShakeEnd) ShakePos = -1;
}

void TMainForm::TintleTimerTimer(TObject*) {
  if (GameInProgress) return;
  MakeSparkle();
}

void TMainForm::MakeSparkle() {
  auto* Sparkle = new TSprite(this);
  TSprite* Templates[] = {BlueTinselSprite, RedTinselSprite, PurpleTinselSprite};
  TSprite* Template = Templates[Random(3)];
  Sparkle->Picture().Assign(Template->Picture());
  Sparkle->Mask().Assign(Template->Mask());
  Sparkle->OnAnimFinished = [this](TObject* Sender) { BlueTinselSpriteAnimFinished(Sender); };
  Sparkle->OnPerform = [this](TObject* Sender) { BlueTinselSpritePerform(Sender); };
  TAnimation& Anim = Sparkle->Animation();
  Anim.Delay = 2 + Random(2);
  Anim.AnimDirection = adDown;
  Anim.AnimMode = amPingPong;
  Anim.CurrentFrame = 4;
  Anim.SetFrameCount(5);
  Sparkle->SetRespondToPaint(false);
  Sparkle->SetBounds(-10, -10, 5, 5);
  Sparkle->Tag = SparkleTag;

  const int W = FramePanel_->Width(), H = FramePanel_->Height();
  const int w = Sparkle->Width(), h = Sparkle->Height();
  for (int Try = 0; Try < MaxPlacementTries; ++Try) {
    const int Top = 80 + Random(H - h - 101);
    const int Left = Random(W - w - 41) + ((W - w) / 2) - ((W - w - 41) / 2);
    if (SparkleSpotFree(Left, Top, w, h)) {
      Sparkle->SetBounds(Left, Top, w, h);
      Sparkle->SetTransparent(true);
      Sparkle->SetParent(FramePanel_);
      Sparkle->Show();
      return;
    }
  }
  delete Sparkle;
}

bool TMainForm::SparkleSpotFree(int Left, int Top, int Width, int Height) const {
  const TRect Spot = Bounds(Left, Top, Width, Height);
  for (TControl* C : FramePanel_->Controls())
    if (C->Tag == SparkleTag && RectsMeet(Spot, C->BoundsRect())) return false;
  return true;
}

void TMainForm::BlueTinselSpriteAnimFinished(TObject* Sender) {
  if (auto* Sparkle = dynamic_cast<TSprite*>(Sender)) Sparkle->Killed = true;
}

void TMainForm::TintleSprite1AnimFinished(TObject* Sender) {
  if (auto* Sparkle = dynamic_cast<TSprite*>(Sender)) Sparkle->Killed = true;
}

void TMainForm::BlueTinselSpritePerform(TObject*) {}
