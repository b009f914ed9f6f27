#include "app/KeptGames.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <vector>

#include "support/FileUtils.h"
#include "support/ScoreList.h"
#include "support/ScoreListItem.h"

namespace {

constexpr int KeyDigits = 16;
const char* const KeptExtension = ".REC";

// The list's file name without extension, as the list itself resolves an empty path.
std::string Base(const std::string& ScoreFilePath) { return ScoreFilePath.empty() ? "ScoreLst" : ScoreFilePath; }

// 64-bit FNV-1a of the entry's record, in hexadecimal.
std::string Key(const TScoreListItem& Entry) {
  uint64_t Hash = 14695981039346656037ull;
  for (uint8_t Byte : Entry.Record()) {
    Hash ^= Byte;
    Hash *= 1099511628211ull;
  }
  char Text[KeyDigits + 1];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(Hash));
  return Text;
}

}  // namespace

std::string KeptGameFile(const std::string& ScoreFilePath, const TScoreListItem& Entry) {
  return Base(ScoreFilePath) + "-" + Key(Entry) + KeptExtension;
}

bool HasKeptGame(const std::string& ScoreFilePath, const TScoreListItem& Entry) {
  return ::access(KeptGameFile(ScoreFilePath, Entry).c_str(), R_OK) == 0;
}

bool KeepGame(const std::string& Recording, const std::string& ScoreFilePath, const TScoreListItem& Entry) {
  return !Recording.empty() && SaveFileContents(KeptGameFile(ScoreFilePath, Entry), Recording) == 0;
}

void PruneKeptGames(const std::string& ScoreFilePath, const TScoreList& List) {
  const std::string Path = Base(ScoreFilePath);
  const size_t Slash = Path.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "." : Path.substr(0, Slash);
  const std::string Prefix = (Slash == std::string::npos ? Path : Path.substr(Slash + 1)) + "-";
  std::set<std::string> Kept;
  for (int I = 0; I < List.Count(); ++I) Kept.insert(Key(List.Items(I)));
  DIR* Dir = ::opendir(Folder.c_str());
  if (!Dir) return;
  std::vector<std::string> Stale;
  while (const dirent* Entry = ::readdir(Dir)) {
    const std::string Name = Entry->d_name;
    // Only names of exactly our pattern: the prefix, sixteen hex digits, the extension.
    if (Name.size() != Prefix.size() + KeyDigits + 4 || Name.compare(0, Prefix.size(), Prefix) != 0 ||
        Name.compare(Name.size() - 4, 4, KeptExtension) != 0)
      continue;
    const std::string Digits = Name.substr(Prefix.size(), KeyDigits);
    if (Digits.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
    if (!Kept.count(Digits)) Stale.push_back(Folder + "/" + Name);
  }
  ::closedir(Dir);
  for (const std::string& File : Stale) std::remove(File.c_str());
}
