/*
 * Turns a TGameAreaState into the sentence a screen reader gives for the game area, choosing a
 * pattern by the screen shown and appending level, score and a paused or game-over note. All texts
 * go through translation; the tables of text-screen names and start entries are marked with N_ and
 * translated only when looked up.
 */
#include "app/GameAreaText.h"

#include "support/Translation.h"

namespace {

std::string LevelText(int Level) {
  // Level counts from 0: 0 gives "Level 1." and 5 or more gives "Past level 5.".
  return Level < 5 ? FillIn(_("Level %1."), {std::to_string(Level + 1)}) : std::string(_("Past level 5."));
}

std::string ScoreText(int Score) {
  // A negative score means there is none to tell and adds nothing; 120 gives " Score 120.".
  return Score < 0 ? std::string() : " " + FillIn(_("Score %1."), {std::to_string(Score)});
}

// The text screens by the names the program gives them.
std::string ScreenName(const std::string& Headline) {
  static const struct {
    const char* Headline;
    const char* Name;
  } Names[] = {{"TopScores", N_("Top scores.")},
               {"Credits", N_("Credits.")},
               {"Cleaned", N_("Round won: the well is clean.")},
               {"Puh...", N_("Round won: the rows are done in time.")},
               {"Oh la'la'", N_("A new top score: type your name and press Enter.")},
               {"Stats", N_("Statistics: Left and Right turn the page.")}};
  // Headlines must match exactly; any other gives the general text-screen name.
  for (const auto& N : Names)
    if (Headline == N.Headline) return _(N.Name);
  return _("A text screen.");
}

std::string StartEntry(int Highlighted) {
  static const char* const Entries[] = {N_("Start is chosen."), N_("Top scores is chosen."), N_("Credits is chosen.")};
  // Only 0 to 2 name an entry; any other value, such as -1, adds nothing.
  return Highlighted >= 0 && Highlighted < 3 ? " " + std::string(_(Entries[Highlighted])) : std::string();
}

}  // namespace

std::string GameAreaName() { return _("Kubelio game area"); }

std::string GameAreaDescription(const TGameAreaState& S) {
  switch (S.Screen) {
    case TGameAreaScreen::StartMenu:
      return _("Start menu.") + StartEntry(S.Highlighted) + " " + LevelText(S.Level) + ScoreText(S.Score);
    case TGameAreaScreen::TextScreen:
      return ScreenName(S.Headline) + ScoreText(S.Score);
    case TGameAreaScreen::Game:
    case TGameAreaScreen::Recording: {
      std::string Text = S.Screen == TGameAreaScreen::Game ? _("Game.") : _("A recorded game plays.");
      Text += " " + LevelText(S.Level) + ScoreText(S.Score);
      // Game over is told instead of paused when both are set.
      if (S.GameOver) Text += " " + std::string(_("Game over."));
      else if (S.Paused) Text += " " + std::string(_("Paused."));
      return Text;
    }
  }
  // Reached only for a Screen value outside the listed cases, which gives an empty description.
  return {};
}
