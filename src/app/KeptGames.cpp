#include "app/KeptGames.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "support/FileUtils.h"
#include "support/ScoreList.h"
#include "support/ScoreListItem.h"

namespace {

using TRecord = TScoreListItem::TRecord;

constexpr int KeyDigits = 16;
const char* const KeptExtension = ".REC";

// The list's file name without extension, as the list itself resolves an empty path.
std::string Base(const std::string& ScoreFilePath) { return ScoreFilePath.empty() ? "ScoreLst" : ScoreFilePath; }

// 64-bit FNV-1a of the entry's record, in hexadecimal.
std::string Key(const TRecord& Record) {
  uint64_t Hash = 14695981039346656037ull;
  for (uint8_t Byte : Record) {
    Hash ^= Byte;
    Hash *= 1099511628211ull;
  }
  char Text[KeyDigits + 1];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(Hash));
  return Text;
}

// How many of List's entries above Row have Row's record.
int Occurrence(const TScoreList& List, int Row) {
  int Equal = 0;
  for (int I = 0; I < Row; ++I) Equal += List.Items(I).Record() == List.Items(Row).Record();
  return Equal;
}

// How many entries of each key Records holds.
std::map<std::string, int> CountKeys(const std::vector<TRecord>& Records) {
  std::map<std::string, int> Counts;
  for (const TRecord& Record : Records) ++Counts[Key(Record)];
  return Counts;
}

// Reads a kept game's file name: the prefix, sixteen hex digits, optionally "-N" for
// the N-th equal entry (N from 2, no leading zero), the extension. False for any other
// name.
bool ParseKeptName(const std::string& Name, const std::string& Prefix, std::string& Digits, int& Occurrence) {
  const size_t Ext = std::char_traits<char>::length(KeptExtension);
  if (Name.size() < Prefix.size() + KeyDigits + Ext || Name.compare(0, Prefix.size(), Prefix) != 0 ||
      Name.compare(Name.size() - Ext, Ext, KeptExtension) != 0)
    return false;
  Digits = Name.substr(Prefix.size(), KeyDigits);
  if (Digits.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  const std::string Rest = Name.substr(Prefix.size() + KeyDigits, Name.size() - Ext - Prefix.size() - KeyDigits);
  if (Rest.empty()) {
    Occurrence = 0;
    return true;
  }
  if (Rest.size() < 2 || Rest.size() > 4 || Rest[0] != '-' || Rest[1] == '0' ||
      Rest.find_first_not_of("0123456789", 1) != std::string::npos)
    return false;
  Occurrence = std::stoi(Rest.substr(1)) - 1;
  return Occurrence >= 1;
}

}  // namespace

std::string KeptGameFile(const std::string& ScoreFilePath, const TScoreListItem& Entry, int Occurrence) {
  const std::string Order = Occurrence > 0 ? "-" + std::to_string(Occurrence + 1) : "";
  return Base(ScoreFilePath) + "-" + Key(Entry.Record()) + Order + KeptExtension;
}

std::string KeptGameFile(const TScoreList& List, int Row) {
  return KeptGameFile(List.FilePath, List.Items(Row), Occurrence(List, Row));
}

bool HasKeptGame(const TScoreList& List, int Row) { return ::access(KeptGameFile(List, Row).c_str(), R_OK) == 0; }

bool KeepGame(const std::string& Recording, const TScoreList& List, int Row) {
  if (Recording.empty()) return false;
  const TScoreListItem& Entry = List.Items(Row);
  int Equal = 0;
  for (int I = 0; I < List.Count(); ++I) Equal += List.Items(I).Record() == Entry.Record();
  // The equal entries below Row were one place further up among their equals before:
  // their games move one name on, the lowest first. One pushed off the list moves past
  // the last and goes with the prune.
  for (int K = Equal - 1; K >= Occurrence(List, Row); --K) {
    const std::string From = KeptGameFile(List.FilePath, Entry, K);
    if (::access(From.c_str(), F_OK) == 0) std::rename(From.c_str(), KeptGameFile(List.FilePath, Entry, K + 1).c_str());
  }
  return SaveFileContents(KeptGameFile(List, Row), Recording) == 0;
}

void PruneKeptGames(const TScoreList& List) {
  const std::optional<std::vector<TRecord>> FileRecords = ReadScoreFileRecords(Base(List.FilePath) + ".DAT");
  if (!FileRecords) return;
  std::vector<TRecord> ListRecords;
  for (int I = 0; I < List.Count(); ++I) ListRecords.push_back(List.Items(I).Record());
  // An entry's game stays when either list holds the entry.
  std::map<std::string, int> Kept = CountKeys(*FileRecords);
  for (const auto& [Digits, Count] : CountKeys(ListRecords)) Kept[Digits] = std::max(Kept[Digits], Count);

  const std::string Path = Base(List.FilePath);
  const size_t Slash = Path.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "." : Path.substr(0, Slash);
  const std::string Prefix = (Slash == std::string::npos ? Path : Path.substr(Slash + 1)) + "-";
  DIR* Dir = ::opendir(Folder.c_str());
  if (!Dir) return;
  std::vector<std::string> Stale;
  while (const dirent* Entry = ::readdir(Dir)) {
    std::string Digits;
    int Order = 0;
    if (!ParseKeptName(Entry->d_name, Prefix, Digits, Order)) continue;
    const auto Found = Kept.find(Digits);
    if (Found == Kept.end() || Order >= Found->second) Stale.push_back(Folder + "/" + Entry->d_name);
  }
  ::closedir(Dir);
  for (const std::string& File : Stale) std::remove(File.c_str());
}
