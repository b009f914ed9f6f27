#pragma once
// The games kept with the top-score entries. When a game enters the top ten, its
// recording is written beside the score file, one file for each entry, named after the
// entry's own record ("Kubelio-<16 hex digits>.REC" beside "Kubelio.DAT"): an entry and
// its game stay paired however far the entry moves down, and the score file keeps its
// exact format. Entries whose records are equal (same name, score, date and length)
// are told apart by their order among themselves: the first has the plain name, the
// second "Kubelio-<digits>-2.REC", and so on; a new equal entry goes above the others,
// so their games move one name on. A file whose entry has left the list is deleted
// after the list is saved. An entry written by an older copy of the program simply has
// no kept game.
#include <string>

class TScoreList;
class TScoreListItem;

// The file of the game kept with an entry equal to Entry, the Occurrence-th (from 0)
// of its equals from the top, for the score list whose file is ScoreFilePath (without
// its extension, as the list's FilePath).
std::string KeptGameFile(const std::string& ScoreFilePath, const TScoreListItem& Entry, int Occurrence = 0);
// The file of the game kept with List's entry at Row.
std::string KeptGameFile(const TScoreList& List, int Row);
bool HasKeptGame(const TScoreList& List, int Row);
// Writes Recording (a kept game file's contents; nothing for an empty one) as the kept
// game of List's entry at Row, just inserted: the games of the equal entries below it
// move one name on first. A failure (a full disk, a folder that takes no new files)
// costs only the kept game, never the score.
bool KeepGame(const std::string& Recording, const TScoreList& List, int Row);
// Deletes the kept games of the score file's folder whose entries neither the file nor
// List holds. Call it after the list has been saved. Nothing is deleted when the file
// cannot be read: a list that was not read from the file (the file busy or refused,
// defaults in memory) must not cost the entries on disk their games.
void PruneKeptGames(const TScoreList& List);
