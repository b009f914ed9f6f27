#include "support/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int WriteAllAt(int File, const std::string& Data, off_t Offset) {
  size_t Done = 0;
  while (Done < Data.size()) {
    const ssize_t Written = ::pwrite(File, Data.data() + Done, Data.size() - Done, Offset + static_cast<off_t>(Done));
    if (Written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Done += static_cast<size_t>(Written);
  }
  return 0;
}

int ReadAll(int File, std::string& Data) {
  char Buffer[8192];
  for (off_t Offset = 0;;) {
    const ssize_t Got = ::pread(File, Buffer, sizeof Buffer, Offset);
    if (Got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (Got == 0) return 0;
    Data.append(Buffer, static_cast<size_t>(Got));
    Offset += Got;
  }
}

fs::path FolderOf(const fs::path& Path) {
  fs::path Folder = Path.parent_path();
  return Folder.empty() ? fs::path(".") : Folder;
}

// Makes the rename itself durable. A failure here loses nothing (the file is complete
// either under its old or its new contents), so it is not reported.
void SyncFolderOf(const fs::path& Path) {
  const int File = ::open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (File < 0) return;
  ::fsync(File);
  ::close(File);
}

// Where a save of Path goes: the file a symbolic link names, or Path itself. A link
// that names nothing is refused: replacing it with a file would quietly cut the
// player's link to wherever the scores were meant to be.
int ResolveTarget(const std::string& Path, fs::path& Target) {
  Target = Path;
  struct stat Link;
  if (::lstat(Path.c_str(), &Link) != 0 || !S_ISLNK(Link.st_mode)) return 0;
  std::error_code Error;
  Target = fs::canonical(Path, Error);
  return Error ? ENOENT : 0;
}

// A save killed part-way leaves its temporary file behind, named after its process.
// Those of processes that no longer run are removed, so they cannot pile up in the
// player's folder; those of another copy of the game saving right now are left alone.
void RemoveStaleTemps(const fs::path& Target) {
  const std::string Prefix = Target.filename().string() + ".";
  DIR* Folder = ::opendir(FolderOf(Target).c_str());
  if (!Folder) return;
  while (const dirent* Entry = ::readdir(Folder)) {
    const std::string Name = Entry->d_name;
    if (Name.size() <= Prefix.size() + 4 || Name.compare(0, Prefix.size(), Prefix) != 0 ||
        Name.compare(Name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string Digits = Name.substr(Prefix.size(), Name.size() - Prefix.size() - 4);
    if (Digits.find_first_not_of("0123456789") != std::string::npos || Digits.size() > 9) continue;
    const long Pid = std::strtol(Digits.c_str(), nullptr, 10);
    if (Pid != ::getpid() && (::kill(static_cast<pid_t>(Pid), 0) == 0 || errno != ESRCH)) continue;
    ::unlinkat(::dirfd(Folder), Name.c_str(), 0);
  }
  ::closedir(Folder);
}

// The safe way: a complete new file renamed over the old one. Answers EPERM, before
// anything is written, when the new file could not be what the old one was (its owner,
// group, permissions or further hard links).
int ReplaceByRename(const fs::path& Target, const struct stat* Old, const std::string& Data) {
  if (Old && Old->st_nlink > 1) return EPERM;
  const std::string Temp = SaveTempName(Target.string(), ::getpid());
  const mode_t Mode = Old ? Old->st_mode & 07777 : 0666;
  const int File = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
  if (File < 0) return errno;
  int Error = 0;
  if (Old) {
    // The new file is this user's, in this user's group, with the umask's permissions;
    // an old file that was anyone else's must stay so, or the save is not made this way.
    struct stat New;
    if (::fstat(File, &New) != 0) Error = errno;
    if (Error == 0 && (New.st_uid != Old->st_uid || New.st_gid != Old->st_gid) &&
        ::fchown(File, Old->st_uid, Old->st_gid) != 0)
      Error = EPERM;
    if (Error == 0 && ::fchmod(File, Mode) != 0) Error = EPERM;
  }
  if (Error == 0) Error = WriteAllAt(File, Data, 0);
  if (Error == 0 && ::fsync(File) != 0) Error = errno;
  if (::close(File) != 0 && Error == 0) Error = errno;
  if (Error == 0 && ::rename(Temp.c_str(), Target.c_str()) != 0) Error = errno;
  if (Error != 0) {
    ::unlink(Temp.c_str());
    return Error;
  }
  SyncFolderOf(Target);
  return 0;
}

// The old way: the existing file overwritten from its start and cut to the new length.
// It is not truncated first, so nothing is lost before the new contents are written;
// when a write fails part-way, the old contents are put back as far as possible, and a
// request to end the program waits until the file is whole again.
int RewriteInPlace(const fs::path& Target, const std::string& Data) {
  TTerminationHeld WholeFirst;
  const int File = ::open(Target.c_str(), O_RDWR | O_CLOEXEC);
  if (File < 0) return errno;
  std::string Old;
  int Error = ReadAll(File, Old);
  if (Error == 0) {
    Error = WriteAllAt(File, Data, 0);
    if (Error == 0 && ::ftruncate(File, static_cast<off_t>(Data.size())) != 0) Error = errno;
    if (Error == 0 && ::fsync(File) != 0) Error = errno;
    if (Error != 0 && WriteAllAt(File, Old, 0) == 0 && ::ftruncate(File, static_cast<off_t>(Old.size())) == 0)
      ::fsync(File);
  }
  if (::close(File) != 0 && Error == 0) Error = errno;
  return Error;
}

}  // namespace

bool FileExists(const std::string& Path) {
  struct stat Info;
  return ::stat(Path.c_str(), &Info) == 0;
}

std::string SaveTempName(const std::string& Target, long Pid) { return Target + "." + std::to_string(Pid) + ".tmp"; }

TFileSizeSignalIgnored::TFileSizeSignalIgnored() {
  struct sigaction Ignore {};
  Ignore.sa_handler = SIG_IGN;
  sigemptyset(&Ignore.sa_mask);
  ::sigaction(SIGXFSZ, &Ignore, &FPrevious);
}

TFileSizeSignalIgnored::~TFileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &FPrevious, nullptr); }

namespace {

const int HeldSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
volatile sig_atomic_t HeldSignal = 0;

void HoldSignal(int Signal) { HeldSignal = Signal; }

}  // namespace

TTerminationHeld::TTerminationHeld() {
  HeldSignal = 0;
  struct sigaction Hold {};
  Hold.sa_handler = HoldSignal;
  sigemptyset(&Hold.sa_mask);
  for (int Index = 0; Index < Count; ++Index) {
    // A signal the program handles itself (or ignores) is left as it is.
    if (::sigaction(HeldSignals[Index], nullptr, &FPrevious[Index]) != 0 || FPrevious[Index].sa_handler != SIG_DFL)
      continue;
    FHeld[Index] = ::sigaction(HeldSignals[Index], &Hold, nullptr) == 0;
  }
}

TTerminationHeld::~TTerminationHeld() {
  for (int Index = 0; Index < Count; ++Index)
    if (FHeld[Index]) ::sigaction(HeldSignals[Index], &FPrevious[Index], nullptr);
  // Back to its default action, the signal that came meanwhile ends the program now.
  if (HeldSignal != 0) ::raise(HeldSignal);
}

int SaveFileContents(const std::string& Path, const std::string& Data) {
  TFileSizeSignalIgnored KeepRunning;
  fs::path Target;
  if (const int Error = ResolveTarget(Path, Target)) return Error;
  struct stat Old;
  const bool Exists = ::stat(Target.c_str(), &Old) == 0;
  // A folder or a device where the file was is not the player's file to overwrite.
  if (Exists && S_ISDIR(Old.st_mode)) return EISDIR;
  if (Exists && !S_ISREG(Old.st_mode)) return EINVAL;
  RemoveStaleTemps(Target);
  int Error = ReplaceByRename(Target, Exists ? &Old : nullptr, Data);
  if (Exists && (Error == EACCES || Error == EPERM)) Error = RewriteInPlace(Target, Data);
  return Error;
}

int ReadFileContents(const std::string& Path, std::string& Data) {
  struct stat Info {};
  if (::stat(Path.c_str(), &Info) != 0) return errno;
  if (!S_ISREG(Info.st_mode)) return EISDIR;
  errno = 0;
  std::ifstream File(Path, std::ios::binary);
  if (File) Data.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
  if (!File || File.bad()) return errno != 0 ? errno : EIO;
  return 0;
}
