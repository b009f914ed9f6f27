#pragma once
// The top-score list: the best scores in memory and in a file of 520-byte records,
// best first. The file is not kept between uses: every use is bracketed by Open and
// Close, so a score saved by another running copy of the game shows the next time.
//
// The main window owns the one instance directly; it is a plain object rather than a
// component, because the support units sit below the component library.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/Classes.h"
#include "support/ScoreListItem.h"
#include "support/SysUtils.h"

// The score file could not be closed.
class EScoreListSaveError : public Exception {
 public:
  using Exception::Exception;
};

// Every whole record of the score file FileName, read as a list reads it (a trailing
// partial record is ignored); nothing when the file cannot be opened or read.
std::optional<std::vector<TScoreListItem::TRecord>> ReadScoreFileRecords(const std::string& FileName);

class TScoreList : public TObject {
 public:
  TScoreList();
  // Closes (saving what changed) and frees the entries. A close failure cannot be
  // reported from here and is dropped.
  ~TScoreList() override;
  TScoreList(const TScoreList&) = delete;
  TScoreList& operator=(const TScoreList&) = delete;

  // The file name without its extension; ".DAT" is appended. Empty means
  // "ScoreLst.DAT" in the current folder.
  std::string FilePath;
  // The list never holds more entries after an insertion.
  int MaxScores = 10;
  // Stored only; the name entry has its own limit.
  int MaxPlayerNameLength = 20;
  // When the file is first created, its missing folder is made first (for the player
  // only): the player's data folder, chosen by the program, may not exist yet. A folder
  // the player chose is used as it is.
  bool MakeFolder = false;
  // A list to start from when the file does not exist yet, instead of OnNoFile's
  // defaults. The program names here a list beside itself that the player may read but
  // not write, so that a player who must keep a list of their own begins it with the
  // scores the others already share. It is read once: the new file holds them from the
  // next Close on. Empty, or a file that cannot be read, gives the defaults.
  std::string StartFrom;
  // Called with the list when Open finds no usable file; it supplies the defaults.
  TNotifyEvent OnNoFile;

  // Loads the list from the file, creating the file or asking about a busy one as
  // needed. A file the player may read but not write is read, and said so once; the
  // list then lives in memory for the rest of the run. Does nothing when already open.
  void Open();
  // Saves when an entry was inserted, and closes the file. Does nothing when not open.
  // Raises EScoreListSaveError when the file cannot be closed.
  void Close();

  int Count() const { return static_cast<int>(FItems.size()); }
  // The entry at Index, 0 being the best.
  TScoreListItem& Items(int Index) const;
  void Clear();

  // Where Score would go, or -1 when it does not earn a place. An equal score goes
  // above the existing one.
  int ScorePosition(int Score) const;
  // Puts a qualifying entry in its place and takes it over; the entry pushed off the
  // end is freed.
  void InsertScore(std::unique_ptr<TScoreListItem> Item);

 private:
  std::vector<std::unique_ptr<TScoreListItem>> FItems;
  int FFile = -1;
  bool FOpened = false;
  bool FDisabled = false;    // no file can be used: memory only for the rest of the run
  bool FSaveFailed = false;  // a save failed: nothing more is saved this run
  bool FModified = false;    // an entry was inserted since the last save

  std::string FileName() const;
  void OpenExisting(const std::string& Name);
  bool OpenRefused(const std::string& Name, int WriteError);
  void CreateFile(const std::string& Name);
  bool ReadStartingList();
  bool Save();
  void NoFile();
};

// Gives List the game's ten default entries: "ZKR" with 10000 down to 1000 points.
void AddDefaultScores(TScoreList& List);
