#pragma once
// What the top-score table shows: all entries, or only those of one game type, each
// with the type and the start level of its kept game. The score file holds neither
// (its layout never changes), so both come from the header of the game kept with the
// entry; an entry without a kept game (from an older copy of the program, or one whose
// game could not be kept) is of unknown type and shows only among all types.
#include <string>
#include <vector>

class TScoreList;

// One row of the top-score table as it is written: the place ("#1"), the name and the
// score; an empty row has the name "  -  -  -" and no score.
struct TScoreRow {
  std::string Place, Name, Score;
  friend bool operator==(const TScoreRow&, const TScoreRow&) = default;
};

// The views: all entries, or one game type's (0 Speed, 1 Time, 2 Clean).
inline constexpr int AllTypesView = -1;
inline constexpr int LastTableView = 2;
// The view after View going forwards (Step 1) or backwards (Step -1), round the four.
int NextTableView(int View, int Step);
// The view's name in the player's language ("All types", "Speed", ...).
std::string TableViewName(int View);

// The type and start level of a kept game, from its file's header; Type is -1 when the
// file is missing or is not a kept game.
struct TKeptGameFacts {
  int Type = -1;
  int StartLevel = 0;
};
TKeptGameFacts ReadKeptGameFacts(const std::string& File);

// One row of a view: its text, the entry it shows (its index in the list, -1 for an
// empty place) and what its kept game says.
struct TTableRow {
  TScoreRow Text;
  int Entry = -1;
  bool HasGame = false;
  TKeptGameFacts Facts;
};
// The rows of all types for List: its MaxScores places, empty ones included. Equal
// scores share a place number; the next different score takes the next number.
std::vector<TTableRow> ScoreTableView(const TScoreList& List);
// The rows of View among those of all types: all of them, or one type's entries alone,
// numbered among themselves by the same rule.
std::vector<TTableRow> ScoreTableView(const std::vector<TTableRow>& AllTypes, int View);
// The MaxScores rows of all types, as text.
std::vector<TScoreRow> ScoreTableRows(const TScoreList& List);
