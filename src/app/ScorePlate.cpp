/*
 * Places the score plate's controls on a panel and updates them as the game goes on. The
 * constructor places the level mark, the score heading, the score label and five clickable level
 * labels. PlacePlus adds the "+" separately, and it must run before ShowLevel, which reads
 * PlusLabel. ShowScore shrinks the score through the text-fitting helpers so that its ink ends
 * before ScoreRight, and keeps its foot in place.
 */
#include "app/ScorePlate.h"

#include <string>

#include "app/TextFit.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "platform/FormBuilder.h"
#include "support/Translation.h"

namespace {

// The score and its heading lie on the plate in the top left corner, clear of its edges.
constexpr TPoint ScoreHeadingPos{6, -1}, ScorePos{6, 15};
// The column the score's ink must end before; with ScorePos.X at 6, the fit gets 98 pixels of
// room.
constexpr int ScoreRight = 104;
TFont ScoreFont() { return MakeFont("Times New Roman", 32, false, clWhite); }

}  // namespace

TScorePlate::TScorePlate(TComponent* Owner, TGfxPanel* Panel, std::function<void(int Level)> OnLevelClick) {
  LevelMark = Place<TSImage>(Owner, Panel, "LevelMark", 24, 49, 24, 24);
  LoadPictureAndMask(LevelMark, "LevelMark", true);
  LevelMark->Hide();

  ScoreLabelText = PlaceLabel(Owner, Panel, "ScoreLabelText", ScoreHeadingPos.X, ScoreHeadingPos.Y, C_("score display", "Score"), MakeFont("Times New Roman", 24, false, clTeal));
  ScoreLabel = PlaceLabel(Owner, Panel, "ScoreLabel", ScorePos.X, ScorePos.Y, "", ScoreFont());
  ScoreLabel->Hide();

  TLabel** LevelLabels[] = {&Level0Label, &Level1Label, &Level2Label, &Level3Label, &Level4Label};
  for (int I = 0; I < 5; ++I) {
    // Labels lie 30 pixels apart at x 29, 59, …, 149, and show I + 1, so level 0 reads "1".
    TLabel* L = PlaceLabel(Owner, Panel, "Level" + std::to_string(I) + "Label", 29 + 30 * I, 48, std::to_string(I + 1),
                           MakeFont("Courier New", 24, true, clBlack));
    L->Tag = I;
    L->OnClick = [OnLevelClick, I](TObject*) { OnLevelClick(I); };
    *LevelLabels[I] = L;
  }
}

void TScorePlate::PlacePlus(TComponent* Owner, TGfxPanel* Panel) {
  PlusLabel = PlaceLabel(Owner, Panel, "PlusLabel", 172, 42, "+", MakeFont("Arial", 32, true, clRed));
  PlusLabel->Hide();
}

void TScorePlate::ShowLevel(int Level) {
  // The mark sits 5 pixels left of its label: level 2 puts it at 84, under the label at 89.
  LevelMark->SetLeft(24 + 30 * Level);
  // From level 5 on, the mark hides and the "+" shows instead; PlusLabel must already exist.
  LevelMark->SetVisible(Level < 5);
  PlusLabel->SetVisible(!LevelMark->Visible());
}

void TScorePlate::ShowScore(int Score) {
  const std::string Digits = std::to_string(Score);
  const TFittedText Fitted = FitTextKeepingFoot(ScoreFont(), Digits, ScoreRight - ScorePos.X);
  ScoreLabel->SetFont(Fitted.Font);
  // Down moves a shrunken score lower, so that its foot stays level with a full-size one.
  ScoreLabel->SetTop(ScorePos.Y + Fitted.Down);
  ScoreLabel->SetCaption(Digits);
  ScoreLabel->Show();
}
