#pragma once
// The main window's top-score list and where its file lies.
#include <memory>
#include <string>

class TScoreList;

// The top-score list: ten entries, names of at most eight letters, and the ten default
// entries when it has no file yet.
std::unique_ptr<TScoreList> MakeTopScoreList();
// Where the top-score file lies, without its extension: in the folder ScoreListPath
// names, else in Folder (the folder the program writes its files to).
std::string ScoreFilePath(const std::string& ScoreListPath, const std::string& Folder);
// Points List at its file for the settings' ScoreListPath (empty for the usual place).
void PlaceTopScoreFile(TScoreList& List, const std::string& ScoreListPath);
