#pragma once
// The statistics over all games of the player, by game type, in the file
// "<score file>Stats.txt" beside the top-score file ("KubelioStats.txt" beside
// "Kubelio.DAT"), so they follow the scores' folder: beside the program in a build,
// the player's data folder when installed. They are saved as safely as the scores.
// A damaged file never stops the game: the player is told, the file is kept aside and
// the statistics start afresh; a file of a newer version, or one that cannot be read,
// is told and left alone for the rest of the run.
#include <string>

#include "support/GameTotals.h"

struct TGameStats;
class TScoreList;

class TAllGamesStats {
 public:
  // The top-score list whose file the totals lie beside (wherever it is moved), and
  // whose folder they may make as it may. A file left alone is looked at afresh.
  void FollowScoreList(const TScoreList* List) {
    FList = List;
    FLeftAlone.clear();
  }
  // The totals file, "" without a list.
  std::string FileName() const;

  // The totals as the file holds them now (each call reads it again: another copy of
  // the game may have saved since).
  const TGameTotals& Totals();
  // Adds a game that has ended and saves the totals. Games without a settled brick
  // (ended before they began) are not counted.
  void AddGame(const TGameStats& Stats);

 private:
  const TScoreList* FList = nullptr;
  TGameTotals FTotals;
  // The file left alone for the rest of the run (newer, unreadable, a failed save).
  std::string FLeftAlone;

  // Reads the file into FTotals; false when it must be left alone.
  bool Read();
  void Tell(const std::string& Text) const;
};
