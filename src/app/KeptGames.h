#pragma once
// The games kept with the top-score entries. When a game enters the top ten, its
// recording is written beside the score file, one file for each entry, named after the
// entry's own record ("Kubelio-<16 hex digits>.REC" beside "Kubelio.DAT"): an entry and
// its game stay paired however far the entry moves down, and the score file keeps its
// exact format. A file whose entry has left the list is deleted when the list is next
// read. An entry written by an older copy of the program simply has no kept game.
#include <string>

class TScoreList;
class TScoreListItem;

// The file of Entry's kept game, for the score list whose file is ScoreFilePath
// (without its extension, as the list's FilePath).
std::string KeptGameFile(const std::string& ScoreFilePath, const TScoreListItem& Entry);
bool HasKeptGame(const std::string& ScoreFilePath, const TScoreListItem& Entry);
// Writes Recording (a kept game file's contents) as Entry's kept game; nothing for an
// empty recording. A failure (a full disk, a folder that takes no new files) costs only
// the kept game, never the score.
bool KeepGame(const std::string& Recording, const std::string& ScoreFilePath, const TScoreListItem& Entry);
// Deletes the kept games of the score file's folder whose entries List no longer holds.
void PruneKeptGames(const std::string& ScoreFilePath, const TScoreList& List);
