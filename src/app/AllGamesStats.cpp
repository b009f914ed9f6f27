/*
 * Keeps the running totals of all games in a text file named from the score list's path, reading
 * that file afresh on each use and writing it after each counted game. Read decodes the file into
 * FTotals and decides whether it may be used; Totals and AddGame both call it first, so a save
 * adds to whatever another run stored meanwhile. A file that cannot be read, is of a newer format,
 * cannot be moved aside or cannot be saved is recorded in FLeftAlone and skipped until
 * FollowScoreList clears it. Each such case is reported in a warning box when it is first met.
 */
#include "app/AllGamesStats.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/GameStats.h"
#include "support/FileUtils.h"
#include "support/Host.h"
#include "support/PathUtils.h"
#include "support/ScoreList.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

// A FilePath of "Kubelio" gives "KubelioStats.txt", an empty one gives "ScoreLstStats.txt", and no
// list gives "", which Read refuses.
std::string TAllGamesStats::FileName() const { return FList ? (FList->FilePath.empty() ? "ScoreLst" : FList->FilePath) + "Stats.txt" : ""; }

void TAllGamesStats::Tell(const std::string& Text) const {
  host::Host().MessageBox("Kubelio", Text, host::TMsgButtons::OK, host::TMsgIcon::Warning);
}

bool TAllGamesStats::Read() {
  const std::string Name = FileName();
  FTotals = {};
  // FTotals is cleared first, so a false result leaves empty totals; a name already left alone is
  // neither read nor reported again.
  if (Name.empty() || Name == FLeftAlone) return false;
  // No file yet means zero totals, which the first counted game then saves.
  if (!FileExists(Name)) return true;
  // A folder or another thing in the file's place cannot be read as one.
  std::string Text;
  if (const int Error = ReadFileContents(Name, Text); Error != 0) {
    FLeftAlone = Name;
    Tell(FillIn(_("The statistics over all games in %1 cannot be read (%2). They are left as they are, and "
                  "the games of this session are not added to them."),
                {Name, std::strerror(Error)}));
    return false;
  }
  switch (DecodeGameTotals(Text, FTotals)) {
    case TTotalsText::Read:
      return true;
    case TTotalsText::Newer:
      FLeftAlone = Name;
      Tell(FillIn(_("The statistics over all games in %1 were written by a newer version of Kubelio. They are "
                    "left as they are, and the games of this session are not added to them."),
                  {Name}));
      return false;
    case TTotalsText::Damaged:
      break;
  }
  // A damaged file is kept for the curious, and the statistics begin again.
  const std::string Aside = Name + ".damaged";
  // If the damaged file cannot be moved aside it is left alone, so AddGame never writes over it.
  if (std::rename(Name.c_str(), Aside.c_str()) != 0) {
    FLeftAlone = Name;
    Tell(FillIn(_("The statistics over all games in %1 are damaged and cannot be read. They are left as "
                  "they are, and the games of this session are not added to them."),
                {Name}));
    return false;
  }
  // DecodeGameTotals may have filled part of FTotals before it found the damage, so the totals are
  // cleared again.
  FTotals = {};
  Tell(FillIn(_("The statistics over all games in %1 are damaged and cannot be read. They begin again "
                "from the next game; the damaged file is kept as %2."),
              {Name, Aside}));
  return true;
}

const TGameTotals& TAllGamesStats::Totals() {
  Read();
  return FTotals;
}

void TAllGamesStats::AddGame(const TGameStats& Stats) {
  // A false Read means the file is left alone, so nothing is added or saved.
  if (Stats.TotalBricks() == 0 || !Read()) return;
  FTotals.AddGame(Stats.GameType, Stats.TotalRows(), Stats.TotalBricks(), Stats.SecondsPlayed(), Stats.Score,
                  Stats.HighestLevel + 1);
  const std::string Name = FileName();
  // The list's MakeFolder decides whether the folder of the totals file may be created before
  // saving.
  if (FList->MakeFolder) MakeFolderOf(Name);
  // A failed save marks the file left alone, so later games of the run are neither added nor
  // saved.
  if (const int Error = SaveFileContents(Name, EncodeGameTotals(FTotals)); Error != 0) {
    FLeftAlone = Name;
    Tell(FillIn(_("The statistics over all games cannot be saved in %1 (%2). The games of this session are "
                  "not added to them."),
                {Name, std::strerror(Error)}));
  }
}
