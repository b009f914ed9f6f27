#include "support/ScoreList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "support/FileUtils.h"
#include "support/Host.h"
#include "support/OnExit.h"
#include "support/PathUtils.h"
#include "support/Translation.h"

namespace {

const std::string CRLF = "\r\n";

std::string BusyText() {
  return FillIn(_("from %1"), {host::Host().ApplicationTitle()}) + CRLF + CRLF +
         _("The ScoreList is in use by another user!") + CRLF +
         _("You should probably just wait a moment and then try again.") + CRLF + CRLF +
         // TRANSLATORS: this line and the next are one sentence, broken in two.
         _("Warning: if you choose Abort then you won't be able to save") + CRLF +
         _("any new topscores until you close the game and start it again.") + CRLF + CRLF + _("Try again?") +
         CRLF;
}

// The messages are put together when shown, in the player's language.
std::string CantCreateText() {
  return _("Can't create the scorelist on disk because it's either full or writeprotected.") + CRLF +
         _("Won't be able to save any changes to the scorelist this time.");
}

std::string CantSaveText() {
  return _("Can't save scorelist on disk - full or writeprotected!") + CRLF +
         _("Won't be able to save any changes to scorelist during this session.");
}

void ShowInformation(const std::string& Text) {
  host::Host().MessageBox(_("Information"), Text, host::TMsgButtons::OK, host::TMsgIcon::Information);
}

}  // namespace

TScoreList::TScoreList() = default;

TScoreList::~TScoreList() {
  try {
    Close();
  } catch (const Exception&) {
    // The list is going away with the program; there is no one left to tell.
  }
  Clear();
}

std::string TScoreList::FileName() const {
  return FilePath.empty() ? "ScoreLst.DAT" : FilePath + ".DAT";
}

TScoreListItem& TScoreList::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
  return *FItems[Index];
}

void TScoreList::Clear() { FItems.clear(); }

int TScoreList::ScorePosition(int Score) const {
  if (Score == 0) return -1;
  for (int Index = 0; Index < Count(); ++Index)
    if (FItems[Index]->Score() <= Score) return Index;
  return Count() < MaxScores ? Count() : -1;
}

void TScoreList::InsertScore(std::unique_ptr<TScoreListItem> Item) {
  if (!Item) throw Exception("No entry to insert. (At TScoreList.InsertScore.)");
  const int Position = ScorePosition(Item->Score());
  if (Position < 0) throw Exception("List index out of bounds (-1)");
  FItems.insert(FItems.begin() + Position, std::move(Item));
  if (MaxScores >= 0 && Count() > MaxScores) FItems.erase(FItems.begin() + MaxScores);
  // Only a file holding more records than MaxScores gets here.
  if (Count() > MaxScores) throw Exception("Illegal length. (At TScoreList.InsertScore.)");
  FModified = true;
}

void TScoreList::NoFile() {
  if (OnNoFile) OnNoFile(this);
}

void TScoreList::Open() {
  if (FOpened) return;
  TOnExit MarkOpened([this] { FOpened = true; });
  if (FDisabled) return;
  const std::string Name = FileName();
  if (FileExists(Name)) {
    OpenExisting(Name);
  } else {
    CreateFile(Name);
    NoFile();
  }
}

void TScoreList::OpenExisting(const std::string& Name) {
  // The file is not locked: another copy of the game may read and write it too.
  for (;;) {
    FFile = ::open(Name.c_str(), O_RDWR | O_CLOEXEC);
    if (FFile >= 0) break;
    const host::TMsgResult Answer = host::Host().MessageBox(
        _("Confirm"), BusyText(), host::TMsgButtons::OKAbort, host::TMsgIcon::Question);
    if (Answer != host::TMsgResult::OK) {
      if (FItems.empty()) NoFile();
      FDisabled = true;
      return;
    }
  }
  Clear();
  ReadRecords();
}

void TScoreList::CreateFile(const std::string& Name) {
  if (MakeFolder) MakeFolderOf(Name);
  FFile = ::open(Name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (FFile >= 0) return;
  ShowInformation(CantCreateText());
  FDisabled = true;
}

void TScoreList::ReadRecords() {
  // Reads to the end rather than trusting the size seen before, since another copy of
  // the game may be writing the file; a trailing partial record is ignored.
  std::string Data;
  char Buffer[8192];
  for (off_t Offset = 0;;) {
    const ssize_t Got = ::pread(FFile, Buffer, sizeof Buffer, Offset);
    if (Got < 0) {
      if (errno == EINTR) continue;
      const int Error = errno;
      throw EInOutError("I/O error " + std::to_string(Error), Error);
    }
    if (Got == 0) break;
    Data.append(Buffer, static_cast<size_t>(Got));
    Offset += Got;
  }
  const size_t Records = Data.size() / TScoreListItem::RecordSize;
  for (size_t Index = 0; Index < Records; ++Index) {
    TScoreListItem::TRecord Record;
    const char* Start = Data.data() + Index * TScoreListItem::RecordSize;
    std::copy(Start, Start + TScoreListItem::RecordSize, Record.begin());
    FItems.push_back(std::make_unique<TScoreListItem>(Record));
  }
}

bool TScoreList::Save() {
  std::string Data;
  Data.reserve(FItems.size() * TScoreListItem::RecordSize);
  for (const auto& Item : FItems) Data.append(Item->Record().begin(), Item->Record().end());
  // The new list replaces the old one only when complete (see SaveFileContents): a
  // full disk part-way through must not cost the player the old list.
  return SaveFileContents(FileName(), Data) == 0;
}

void TScoreList::Close() {
  if (!FOpened) return;
  TOnExit MarkClosed([this] { FOpened = false; });
  if (FDisabled) return;
  if (FModified && !FSaveFailed && !Save()) {
    ShowInformation(CantSaveText());
    FSaveFailed = true;
  }
  FModified = false;
  const int File = FFile;
  FFile = -1;
  if (File >= 0 && ::close(File) != 0) {
    const int Error = errno;
    throw EScoreListSaveError("Unable to close file. ErrorCode: " + std::to_string(Error));
  }
}

void AddDefaultScores(TScoreList& List) {
  for (int Score = 10000; Score >= 1000; Score -= 1000) {
    auto Item = std::make_unique<TScoreListItem>();
    Item->SetName("ZKR");
    Item->SetScore(Score);
    List.InsertScore(std::move(Item));
  }
}
