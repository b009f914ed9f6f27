#include "app/TopScoreFile.h"

#include "support/PathUtils.h"
#include "support/ScoreList.h"

std::unique_ptr<TScoreList> MakeTopScoreList() {
  auto List = std::make_unique<TScoreList>();
  List->MaxScores = 10;
  List->MaxPlayerNameLength = 8;
  TScoreList* Scores = List.get();
  List->OnNoFile = [Scores](TObject*) { AddDefaultScores(*Scores); };
  return List;
}

std::string ScoreFilePath(const std::string& ScoreListPath, const std::string& Folder) {
  if (!ScoreListPath.empty()) return RemoveTrailingBackslash(ScoreListPath) + "/Kubelio";
  return Folder + "Kubelio";
}

void PlaceTopScoreFile(TScoreList& List, const std::string& ScoreListPath) {
  // The top scores go where the program writes its files, or stay in a list beside the
  // program that the player may write (see support/PathUtils.h), unless the settings
  // name a folder of their own. A player's own list starts from one beside the program.
  const TSharedFileLocation Scores = SharedFileLocation("Kubelio.DAT");
  List.FilePath = ScoreFilePath(ScoreListPath, Scores.Folder);
  const bool PlayersOwn = ScoreListPath.empty() && Scores.InUserFolder;
  List.MakeFolder = PlayersOwn;
  List.StartFrom = PlayersOwn ? Scores.StartFrom : "";
}
