#pragma once
// Small file operations shared by the units that keep files.
#include <signal.h>

#include <string>

// True when something (a file or a folder) exists at Path.
bool FileExists(const std::string& Path);

// Writes Data as the whole new contents of the file at Path, as safely as the folder
// allows. Normally the new contents go to a temporary file beside Path that is renamed
// over it, so Path always holds either its old or its complete new contents, and a
// failure part-way (a full disk, a lost medium, the program being killed) never costs
// the old file. The new file takes the old one's permissions, owner and group.
//
// Some folders refuse that way where the file itself may still be written: a shared or
// system folder in which the player cannot create files, a sticky folder where the file
// belongs to someone else, or a file whose owner, group or further hard links a new file
// could not keep. Such a file is rewritten in place, as older versions always did; if
// that fails part-way, the old contents are written back.
//
// A symbolic link at Path is followed, so the file it names is saved; a link that names
// nothing, or a folder at Path, is refused (ENOENT, EISDIR) rather than replaced.
// A file-size limit makes the save fail (EFBIG) instead of ending the program.
// Returns 0, or the system's error number of the step that failed.
int SaveFileContents(const std::string& Path, const std::string& Data);

// Reads the file at Path whole into Data. A folder or anything else that is not a plain
// file in its place is refused (EISDIR). Returns 0, or the system's error number.
int ReadFileContents(const std::string& Path, std::string& Data);

// The temporary file SaveFileContents writes beside Target while it saves from the
// process Pid. A save removes those that killed processes left behind.
std::string SaveTempName(const std::string& Target, long Pid);

// While one of these lives, a write past the process's file-size limit fails with
// EFBIG instead of ending the program with SIGXFSZ. Main thread only; the previous
// handling of the signal comes back when it goes.
class TFileSizeSignalIgnored {
 public:
  TFileSizeSignalIgnored();
  ~TFileSizeSignalIgnored();
  TFileSizeSignalIgnored(const TFileSizeSignalIgnored&) = delete;
  TFileSizeSignalIgnored& operator=(const TFileSizeSignalIgnored&) = delete;

 private:
  struct sigaction FPrevious {};
};

// While one of these lives, a request to end the program (SIGTERM, SIGINT, SIGHUP,
// SIGQUIT, where the program leaves them to their default action) waits: it ends the
// program when this goes, not in the middle of what it protects. A file rewritten in
// place is half old, half new while it is written; the end of a session must not catch
// it so. SIGKILL and a power cut cannot be held. Main thread only.
class TTerminationHeld {
 public:
  TTerminationHeld();
  ~TTerminationHeld();
  TTerminationHeld(const TTerminationHeld&) = delete;
  TTerminationHeld& operator=(const TTerminationHeld&) = delete;

 private:
  static constexpr int Count = 4;
  struct sigaction FPrevious[Count] {};
  bool FHeld[Count] {};
};
