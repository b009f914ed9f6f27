#include "support/ScoreList.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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

// The errors with which the system refuses a file for good: trying again cannot help,
// unlike a file that another program holds for a moment.
bool IsRefusal(int Error) { return Error == EACCES || Error == EPERM || Error == EROFS; }

// "rw-r--r--, owner ann, group games": what a player needs to see why a file is refused.
std::string PermissionsOf(const std::string& Name) {
  struct stat Info;
  if (::stat(Name.c_str(), &Info) != 0) return _("unknown");
  std::string Text;
  for (int Shift = 6; Shift >= 0; Shift -= 3) {
    Text += (Info.st_mode >> Shift) & 4 ? 'r' : '-';
    Text += (Info.st_mode >> Shift) & 2 ? 'w' : '-';
    Text += (Info.st_mode >> Shift) & 1 ? 'x' : '-';
  }
  const passwd* Owner = ::getpwuid(Info.st_uid);
  const group* Group = ::getgrgid(Info.st_gid);
  return FillIn(_("%1, owner %2, group %3"), {Text, Owner ? Owner->pw_name : std::to_string(Info.st_uid),
                                              Group ? Group->gr_name : std::to_string(Info.st_gid)});
}

// Why the file Name was refused for writing or for reading; whole phrases, so that a
// translation can word each its own way.
std::string RefusalReason(const std::string& Name, int Error, bool Writing) {
  if (Error == EROFS) return _("the file lies on a disk that is mounted read-only");
  if (Error == EACCES)
    return FillIn(Writing ? _("the file's permissions (%1) do not let you write it")
                          : _("the file's permissions (%1) do not let you read it"),
                  {PermissionsOf(Name)});
  return Writing ? _("the system does not let you write the file") : _("the system does not let you read the file");
}

// A paragraph to a line: the message box wraps the lines to its width.
std::string ReadOnlyText(const std::string& Name, int Error) {
  return FillIn(_("The top scores in %1 can be read but not saved: %2."), {Name, RefusalReason(Name, Error, true)}) +
         CRLF + CRLF +
         _("You can play on with these top scores. New ones stay on the list until you close the game, but they "
           "are not saved.");
}

std::string UnreadableText(const std::string& Name, int Error) {
  return FillIn(_("The top scores in %1 cannot be read: %2."), {Name, RefusalReason(Name, Error, false)}) + CRLF +
         CRLF + _("You can play on with the game's own top scores, but they are not saved.");
}

// Every whole record of the open File, in file order. Reads to the end rather than
// trusting the size seen before, since another copy of the game may be writing the
// file; a trailing partial record is ignored.
std::vector<TScoreListItem::TRecord> ReadRecords(int File) {
  std::string Data;
  char Buffer[8192];
  for (off_t Offset = 0;;) {
    const ssize_t Got = ::pread(File, Buffer, sizeof Buffer, Offset);
    if (Got < 0) {
      if (errno == EINTR) continue;
      const int Error = errno;
      throw EInOutError("I/O error " + std::to_string(Error), Error);
    }
    if (Got == 0) break;
    Data.append(Buffer, static_cast<size_t>(Got));
    Offset += Got;
  }
  std::vector<TScoreListItem::TRecord> Records(Data.size() / TScoreListItem::RecordSize);
  for (size_t Index = 0; Index < Records.size(); ++Index) {
    const char* Start = Data.data() + Index * TScoreListItem::RecordSize;
    std::copy(Start, Start + TScoreListItem::RecordSize, Records[Index].begin());
  }
  return Records;
}

// The entries of the open File, best first.
std::vector<std::unique_ptr<TScoreListItem>> ReadItems(int File) {
  std::vector<std::unique_ptr<TScoreListItem>> Items;
  for (const TScoreListItem::TRecord& Record : ReadRecords(File)) Items.push_back(std::make_unique<TScoreListItem>(Record));
  return Items;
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
    if (!ReadStartingList()) NoFile();
  }
}

void TScoreList::OpenExisting(const std::string& Name) {
  // The file is not locked: another copy of the game may read and write it too.
  for (;;) {
    FFile = ::open(Name.c_str(), O_RDWR | O_CLOEXEC);
    if (FFile >= 0) break;
    // A file the player may not write is no file in use: asking to try again would
    // only repeat the question.
    if (IsRefusal(errno) && OpenRefused(Name, errno)) return;
    const host::TMsgResult Answer = host::Host().MessageBox(
        _("Confirm"), BusyText(), host::TMsgButtons::OKAbort, host::TMsgIcon::Question);
    if (Answer != host::TMsgResult::OK) {
      if (FItems.empty()) NoFile();
      FDisabled = true;
      return;
    }
  }
  Clear();
  FItems = ReadItems(FFile);
}

// The file refused writing with WriteError. When it can be read, the list is read from
// it and the player is told that new scores will not be saved; when not even that, the
// player is told why and plays on with the defaults. Either way the list lives in memory
// for the rest of the run, so this run's scores still show. False when the file could
// not be read for another reason, which may pass.
std::optional<std::vector<TScoreListItem::TRecord>> ReadScoreFileRecords(const std::string& FileName) {
  const int File = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0) return std::nullopt;
  std::optional<std::vector<TScoreListItem::TRecord>> Records;
  try {
    Records = ReadRecords(File);
  } catch (const EInOutError&) {
  }
  ::close(File);
  return Records;
}

bool TScoreList::OpenRefused(const std::string& Name, int WriteError) {
  const int File = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0) {
    const int ReadError = errno;
    if (!IsRefusal(ReadError)) return false;
    FDisabled = true;
    ShowInformation(UnreadableText(Name, ReadError));
    if (FItems.empty()) NoFile();
    return true;
  }
  TOnExit CloseFile([File] { ::close(File); });
  FDisabled = true;
  FItems = ReadItems(File);
  ShowInformation(ReadOnlyText(Name, WriteError));
  return true;
}

void TScoreList::CreateFile(const std::string& Name) {
  if (MakeFolder) MakeFolderOf(Name);
  FFile = ::open(Name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (FFile >= 0) return;
  ShowInformation(CantCreateText());
  FDisabled = true;
}

bool TScoreList::ReadStartingList() {
  if (StartFrom.empty()) return false;
  const int File = ::open(StartFrom.c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0) return false;
  TOnExit CloseFile([File] { ::close(File); });
  std::vector<std::unique_ptr<TScoreListItem>> Items;
  try {
    Items = ReadItems(File);
  } catch (const EInOutError&) {
    return false;  // a list that cannot be read gives the defaults
  }
  if (Items.empty()) return false;
  FItems = std::move(Items);
  // Saved to the new file at the next Close, so it is read only this once.
  FModified = true;
  return true;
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
