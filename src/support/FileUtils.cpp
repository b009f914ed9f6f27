#include "support/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

int WriteAll(int File, const std::string& Data) {
  size_t Done = 0;
  while (Done < Data.size()) {
    const ssize_t Written = ::write(File, Data.data() + Done, Data.size() - Done);
    if (Written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Done += static_cast<size_t>(Written);
  }
  return 0;
}

// Makes the rename itself durable. A failure here loses nothing (the file is complete
// either under its old or its new contents), so it is not reported.
void SyncFolderOf(const std::filesystem::path& Path) {
  std::filesystem::path Folder = Path.parent_path();
  if (Folder.empty()) Folder = ".";
  const int File = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (File < 0) return;
  ::fsync(File);
  ::close(File);
}

}  // namespace

bool FileExists(const std::string& Path) {
  struct stat Info;
  return ::stat(Path.c_str(), &Info) == 0;
}

int ReplaceFileContents(const std::string& Path, const std::string& Data, int Mode) {
  std::error_code Ignored;
  std::filesystem::path Target = std::filesystem::canonical(Path, Ignored);
  if (Target.empty()) Target = Path;
  const std::string Temp = Target.string() + "." + std::to_string(::getpid()) + ".tmp";

  // A temporary file of an earlier run that was killed part-way is of no use any more.
  ::unlink(Temp.c_str());
  const int File = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          Mode >= 0 ? static_cast<mode_t>(Mode) : 0666);
  if (File < 0) return errno;
  int Error = WriteAll(File, Data);
  // The umask may have taken permissions the old file had; some file systems cannot
  // keep them at all, which is not worth failing the save for.
  if (Error == 0 && Mode >= 0) ::fchmod(File, static_cast<mode_t>(Mode));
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
