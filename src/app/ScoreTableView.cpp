/*
 * Builds the rows of the top-score table and filters them by game type. ScoreTableView(List) makes
 * the rows of all types, reading each kept game's header once. The overload taking rows only
 * filters and renumbers them, without touching files. ScoreTableRows reduces the rows of all types
 * to their text.
 */
#include "app/ScoreTableView.h"

#include <fstream>

#include "app/KeptGames.h"
#include "game/GameRules.h"
#include "game/KeptGameFormat.h"
#include "support/ScoreList.h"
#include "support/Translation.h"

int NextTableView(int View, int Step) {
  const int Views = LastTableView - AllTypesView + 1;
  // Adding Views before the second % keeps C++'s negative remainder in range. View 2 with step 1:
  // (3 + 1) % 4 = 0, giving -1. View -1 with step -1: -1 % 4 = -1, then +4 and % 4 give 3, giving
  // 2.
  return ((View - AllTypesView + Step) % Views + Views) % Views + AllTypesView;
}

std::string TableViewName(int View) {
  switch (View) {
    case gtSpeed:
      return C_("game type", "Speed");
    case gtTime:
      return C_("game type", "Time");
    case gtClean:
      return C_("game type", "Clean");
    default:
      return _("All types");
  }
}

TKeptGameFacts ReadKeptGameFacts(const std::string& File) {
  // The header alone: a kept game's type and start level lie in its first bytes.
  std::string Header(KeptGameHeaderSize, '\0');
  std::ifstream In(File, std::ios::binary);
  // A file shorter than the header, or a missing one, gives default facts with Type -1, which no
  // type view matches.
  if (!In.read(Header.data(), static_cast<std::streamsize>(Header.size()))) return {};
  TKeptGameHeader Read;
  if (ReadKeptGameHeader(Header, Read) != TKeptGameFault::None) return {};
  return {Read.GameType, Read.StartLevel};
}

namespace {

// Numbers the rows' places: equal scores share one, the next score takes the next.
void NumberPlaces(std::vector<TTableRow>& Rows) {
  int Place = 0;
  std::string Previous;
  for (size_t I = 0; I < Rows.size(); ++I) {
    TScoreRow& Text = Rows[I].Text;
    // Scores 90, 90, 80 number #1, #1, #2. An empty score always takes a new number, so empty
    // places never share one.
    if (I == 0 || Text.Score.empty() || Text.Score != Previous) ++Place;
    Previous = Text.Score;
    Text.Place = "#" + std::to_string(Place);
  }
}

}  // namespace

std::vector<TTableRow> ScoreTableView(const TScoreList& List) {
  std::vector<TTableRow> Rows;
  for (int I = 0; I < List.MaxScores; ++I) {
    TTableRow Row;
    if (I < List.Count()) {
      Row.Entry = I;
      Row.HasGame = HasKeptGame(List, I);
      // Without a kept game the facts stay at their defaults, Type -1.
      if (Row.HasGame) Row.Facts = ReadKeptGameFacts(KeptGameFile(List, I));
      Row.Text = {"", List.Items(I).Name(), std::to_string(List.Items(I).Score())};
    } else {
      Row.Text = {"", "  -  -  -", ""};
    }
    Rows.push_back(Row);
  }
  NumberPlaces(Rows);
  return Rows;
}

std::vector<TTableRow> ScoreTableView(const std::vector<TTableRow>& AllTypes, int View) {
  // The rows of all types are already numbered, so they return unchanged.
  if (View == AllTypesView) return AllTypes;
  std::vector<TTableRow> Rows;
  // Empty places carry Entry -1 and drop out, so a type view holds only real entries.
  for (const TTableRow& Row : AllTypes)
    if (Row.Entry >= 0 && Row.Facts.Type == View) Rows.push_back(Row);
  NumberPlaces(Rows);
  return Rows;
}

std::vector<TScoreRow> ScoreTableRows(const TScoreList& List) {
  std::vector<TScoreRow> Rows;
  for (const TTableRow& Row : ScoreTableView(List)) Rows.push_back(Row.Text);
  return Rows;
}
