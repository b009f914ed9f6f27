/*
 * Works out where the program reads and writes its files from the host's executable path, the
 * environment, and which files exist and may be written; it also makes missing folders. Every
 * location starts from ProgramFolder, so a host must be installed before any of these are called.
 * RunsInstalled decides by where the master palette lies, and WritesToUserFolder, WritableFolder
 * and SharedFileLocation build on it. Nothing is cached: each call checks the file system and the
 * environment again.
 */
#include "support/PathUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "support/FileUtils.h"
#include "support/Host.h"
#include "support/TextUtils.h"

namespace {

// Set by SetDataHome; when not empty it replaces $XDG_DATA_HOME.
std::string DataHomeOverride;

bool IsFolder(const std::string& Path) {
  struct stat Info;
  return ::stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

std::string HomeFolder() {
  const char* Home = std::getenv("HOME");
  if (Home && Home[0]) return Home;
  // Without $HOME, the home folder of the account.
  if (const passwd* Account = ::getpwuid(::getuid()); Account && Account->pw_dir) return Account->pw_dir;
  // With this fallback, DataHome gives "/.local/share", because the trailing "/" is stripped
  // first.
  return "/";
}

std::string DataHome() {
  if (!DataHomeOverride.empty()) return DataHomeOverride;
  // Read each time, like the settings store's $XDG_CONFIG_HOME. A relative path is
  // invalid by the XDG rules and ignored.
  const char* Xdg = std::getenv("XDG_DATA_HOME");
  if (Xdg && Xdg[0] == '/') return Xdg;
  // Stripping the trailing "/" keeps a HOME such as "/home/p/" from producing a double slash.
  return RemoveTrailingBackslash(HomeFolder()) + "/.local/share";
}

}  // namespace

std::string RemoveTrailingBackslash(const std::string& S) {
  if (!S.empty() && S.back() == '/') return S.substr(0, S.size() - 1);
  return S;
}

std::string ProgramFolder(int LevelsUp) {
  std::string Folder = CutAtLastChar(host::Host().ExecutablePath(), '/') + "/";
  for (int Level = 0; Level < LevelsUp; ++Level)
    Folder = CutAtLastChar(CutAtLastChar(Folder, '/'), '/') + "/";
  return Folder;
}

std::string InstalledDataFolder() { return ProgramFolder(1) + "share/kubelio/"; }

bool RunsInstalled() {
  // A palette beside the executable decides, so a build tree on a machine with an installed copy
  // still counts as not installed.
  return !FileExists(ProgramFolder() + MasterPaletteFile) && FileExists(InstalledDataFolder() + MasterPaletteFile);
}

std::string DataFilePath(const std::string& Name) {
  const std::string Beside = ProgramFolder() + Name;
  if (FileExists(Beside)) return Beside;
  const std::string Installed = InstalledDataFolder() + Name;
  if (FileExists(Installed)) return Installed;
  return Beside;
}

std::string UserDataFolder() { return RemoveTrailingBackslash(DataHome()) + "/kubelio/"; }

void SetDataHome(const std::string& Folder) { DataHomeOverride = Folder; }

bool WritesToUserFolder() {
  if (RunsInstalled()) return true;
  // A folder that is not there cannot be written either.
  return ::access(ProgramFolder().c_str(), W_OK) != 0;
}

std::string WritableFolder() { return WritesToUserFolder() ? UserDataFolder() : ProgramFolder(); }

TSharedFileLocation SharedFileLocation(const std::string& Name) {
  const std::string Beside = ProgramFolder() + Name;
  struct stat Info;
  const bool Lies = ::stat(Beside.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
  // A regular file beside the executable that this player may write is used there, even when no
  // new file could be made in that folder.
  if (Lies && ::access(Beside.c_str(), W_OK) == 0) return {ProgramFolder(), false, ""};
  const bool Own = WritesToUserFolder();
  // StartFrom is set only when the player's data folder is chosen while the file still lies beside
  // the executable.
  return {WritableFolder(), Own, Own && Lies ? Beside : ""};
}

bool MakeFolders(const std::string& Folder) {
  if (Folder.empty()) return false;
  const std::string Path = RemoveTrailingBackslash(Folder);
  // "/" becomes empty once stripped and counts as existing.
  if (Path.empty() || IsFolder(Path)) return true;  // "/" or a folder that is there
  const size_t Slash = Path.rfind('/');
  // Parents are made first. Slash > 0 stops the recursion at a path such as "/a", whose parent is
  // the root.
  if (Slash != std::string::npos && Slash > 0 && !MakeFolders(Path.substr(0, Slash))) return false;
  if (::mkdir(Path.c_str(), 0700) == 0) return true;
  // Another copy of the game may have made it in the meantime.
  return errno == EEXIST && IsFolder(Path);
}

bool MakeFolderOf(const std::string& FilePath) {
  const size_t Slash = FilePath.rfind('/');
  if (Slash == std::string::npos) return true;
  // "/name" has its slash at 0, so its folder is "/".
  return MakeFolders(Slash == 0 ? "/" : FilePath.substr(0, Slash));
}
