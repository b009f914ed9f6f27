/*
 * Makes the start menu's sparkles. PlaceTemplates puts three hidden template sprites tagged
 * SparkleTag on the panel. Make copies a random template's picture and mask into a new sprite and
 * tries random spots until SpotFree finds one that no tagged control meets, so sparkles also keep
 * off the templates. Finished marks a sprite Killed when its animation ends.
 */
#include "app/MenuSparkles.h"

#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/FormBuilder.h"
#include "support/RandomGen.h"
#include "support/RectUtils.h"

namespace {

// The panel never holds more than a handful of live sparkles, so a free spot is found
// at once; the bound only keeps a crowded panel from stalling the timer.
constexpr int MaxPlacementTries = 100;

}  // namespace

std::array<TSprite*, 3> TMenuSparkles::PlaceTemplates(TComponent* Owner, TGfxPanel* Panel) {
  // The templates wait in the top corner, above the area where sparkles appear.
  struct {
    const char* Name;
    int Left;
  } Tinsels[] = {{"BlueTinselSprite", 150}, {"RedTinselSprite", 160}, {"PurpleTinselSprite", 170}};
  std::array<TSprite*, 3> Templates{};
  for (size_t I = 0; I < Templates.size(); ++I) {
    TSprite* S = Place<TSprite>(Owner, Panel, Tinsels[I].Name, Tinsels[I].Left, 66, 5, 5);
    LoadPictureAndMask(S, Tinsels[I].Name, true);
    S->Animation().SetFrameCount(5);
    S->Tag = SparkleTag;
    S->Hide();
    S->OnAnimFinished = Finished;
    Templates[I] = S;
  }
  return Templates;
}

void TMenuSparkles::Make() {
  auto* Sparkle = new TSprite(FOwner);
  TSprite* Template = FTemplates[static_cast<size_t>(Random(3))];
  Sparkle->Picture().Assign(Template->Picture());
  Sparkle->Mask().Assign(Template->Mask());
  Sparkle->OnAnimFinished = [](TObject* Sender) { Finished(Sender); };
  Sparkle->OnPerform = [](TObject*) {};
  TAnimation& Anim = Sparkle->Animation();
  Anim.Delay = 2 + Random(2);
  Anim.AnimDirection = adDown;
  Anim.AnimMode = amPingPong;
  // Set before the frame count: it starts on the last of the five frames.
  Anim.CurrentFrame = 4;
  Anim.SetFrameCount(5);
  Sparkle->SetRespondToPaint(false);
  // Parked off the panel at 5x5 so Width and Height can be read before a spot is chosen.
  Sparkle->SetBounds(-10, -10, 5, 5);
  Sparkle->Tag = SparkleTag;

  const int W = FPanel->Width(), H = FPanel->Height();
  const int w = Sparkle->Width(), h = Sparkle->Height();
  for (int Try = 0; Try < MaxPlacementTries; ++Try) {
    // With H 300 and h 5, Top is 80 plus Random(194).
    const int Top = 80 + Random(H - h - 101);
    // With W 400 and w 5, this is Random(354) + 197 - 177, so Random(354) + 20: the span is
    // centred in the panel.
    const int Left = Random(W - w - 41) + ((W - w) / 2) - ((W - w - 41) / 2);
    if (SpotFree(Left, Top, w, h)) {
      Sparkle->SetBounds(Left, Top, w, h);
      Sparkle->SetTransparent(true);
      Sparkle->SetParent(FPanel);
      Sparkle->Show();
      return;
    }
  }
  // No free spot after every try: the sparkle is dropped without being shown.
  delete Sparkle;
}

bool TMenuSparkles::SpotFree(int Left, int Top, int Width, int Height) const {
  const TRect Spot = Bounds(Left, Top, Width, Height);
  for (TControl* C : FPanel->Controls())
    if (C->Tag == SparkleTag && RectsMeet(Spot, C->BoundsRect())) return false;
  return true;
}

void TMenuSparkles::Finished(TObject* Sender) {
  if (auto* Sparkle = dynamic_cast<TSprite*>(Sender)) Sparkle->Killed = true;
}
