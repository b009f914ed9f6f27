/*
 * Adds the keyboard-shortcut and about items to the main form's Help menu and builds the game
 * area's screen-reader description from what the form shows at the moment. CurrentGameAreaState
 * tests the text screen first, then the board, then falls back to the start menu, and fills a
 * TGameAreaState that GameAreaDescription turns into text. AddDesktopHelp installs a callback that
 * repeats this whenever it is called.
 */
#include "app/DesktopHelp.h"

#include <cstdlib>

#include "app/HelpContent.h"
#include "app/PlayerSettings.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "support/Translation.h"

namespace {

TMenuItem* AddItem(TMainForm& Main, const std::string& Name, const std::string& Caption) {
  auto* Item = new TMenuItem(&Main);
  Item->Name = Name;
  Item->SetCaption(Caption);
  Main.Help1->Add(Item);
  return Item;
}

}  // namespace

void AddDesktopHelp(TMainForm& Main) {
  AddItem(Main, "HelpWindowsSeparator", "-");
  TMenuItem* Shortcuts = AddItem(Main, "ShortcutsItem", _("&Keyboard Shortcuts"));
  // The Shortcuts window is built from the key bindings held at click time.
  Shortcuts->ShortCut = {ShortcutsCharacter, ssCtrl};
  // The keys are those the player has when the window opens: own keys changed on the
  // keys page show the next time.
  Shortcuts->OnClick = [](TObject*) { Backend().ShowShortcuts(ShortcutGroups(PlayerSettings().Keys)); };
  TMenuItem* About = AddItem(Main, "AboutItem", _("&About Kubelio"));
  About->OnClick = [](TObject*) { Backend().ShowAbout(AboutFacts()); };

  // The lambda holds Main by reference, so it reads the form's current state on each call and must
  // not outlive the form.
  Main.SetAccessible(GameAreaName(), [&Main] { return GameAreaDescription(CurrentGameAreaState(Main)); });
}

TGameAreaState CurrentGameAreaState(const TMainForm& Main) {
  TGameAreaState S;
  const TMainParts& Parts = Main.Parts();
  // A text screen takes precedence over the board, and only with neither shown is the start menu's
  // highlighted entry recorded.
  if (Main.TextScreenVisible()) {
    S.Screen = TGameAreaScreen::TextScreen;
    if (Parts.Screens) S.Headline = Parts.Screens->Headline();
  } else if (Main.BoardVisible()) {
    S.Screen = Parts.Rules && Parts.Rules->TheGame->Replaying() ? TGameAreaScreen::Recording : TGameAreaScreen::Game;
  } else {
    S.Highlighted = Main.Highlighted();
  }
  if (Parts.Rules) S.Level = Parts.Rules->Level();
  // The score is read back from the plate's label text; a hidden or missing label leaves S.Score
  // as it was.
  if (Main.Plate->ScoreLabel && Main.Plate->ScoreLabel->Visible()) S.Score = std::atoi(Main.Plate->ScoreLabel->Caption().c_str());
  if (Parts.Board && Parts.Board->GameOverLabel->Visible()) {
    // The board's caption says which of the two it is.
    if (Parts.Board->GameOverLabel->Caption() == _("Paused"))
      S.Paused = true;
    else
      S.GameOver = true;
  }
  return S;
}
