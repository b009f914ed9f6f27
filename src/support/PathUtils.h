#pragma once
// Paths. The program's paths use "/", the separator of this platform, where the
// original program's rules were written with "\".
//
// Where the program's files lie. It reads its data files (the master palette, the
// demonstration) beside its executable, as in a build tree or an unpacked folder, or
// in "../share/kubelio/" relative to the executable, as when installed under any
// prefix ("/usr/games/kubelio" reads "/usr/share/kubelio/"). It writes its files (the
// top scores, a saved demonstration) beside the executable when it runs from such a
// folder and may write there; an installed game, or one whose folder it may not
// write, writes them to the player's own data folder, "$XDG_DATA_HOME/kubelio/"
// ("~/.local/share/kubelio/" when the variable is unset), made on the first save. A top-
// score list beside the executable that the player may write is kept where it lies.
#include <string>

// S without its last character when that is the path separator (one only).
std::string RemoveTrailingBackslash(const std::string& S);

// The folder of the running executable ending in "/", or a folder LevelsUp above it.
std::string ProgramFolder(int LevelsUp = 0);

// The file that every run reads; where it lies tells how the program was installed.
inline constexpr const char* MasterPaletteFile = "MasterP.bmp";

// The installed game's data folder, "../share/kubelio/" from the executable's folder.
std::string InstalledDataFolder();
// True when the program runs installed: its data lies in InstalledDataFolder() and not
// beside the executable.
bool RunsInstalled();
// The path of the data file Name: beside the executable, else in the installed data
// folder; where neither holds it, the path beside the executable, so that a missing
// file is reported as it always was.
std::string DataFilePath(const std::string& Name);

// The player's data folder for this program, with a trailing "/": "kubelio/" in
// $XDG_DATA_HOME (an absolute path), else in "$HOME/.local/share".
std::string UserDataFolder();
// Stands for $XDG_DATA_HOME; empty restores the environment's. Test runs point it at a
// temporary folder so they never touch the player's own files.
void SetDataHome(const std::string& Folder);

// The folder the program writes its files to, with a trailing "/": the executable's
// folder when the program does not run installed and may write there, otherwise
// UserDataFolder().
std::string WritableFolder();
// True when WritableFolder() is the player's data folder, which may not exist yet.
bool WritesToUserFolder();

// Where the program keeps its file Name (with its extension) that the players of one
// machine may share, as the top scores. A file of that name beside the executable that
// this player may write is used where it lies, even in a folder where the player may
// make no new files: the players already share it. Otherwise the file goes where the
// program writes its files.
struct TSharedFileLocation {
  // The folder, with a trailing "/".
  std::string Folder;
  // True when Folder is the player's data folder, which may not exist yet.
  bool InUserFolder = false;
  // When Folder is the player's data folder but Name lies beside the executable all the
  // same (a file this player may only read): that file, for the player's own copy to
  // start from. Empty otherwise.
  std::string StartFrom;
};
TSharedFileLocation SharedFileLocation(const std::string& Name);

// Makes Folder and its missing parents; folders made here are open to their owner
// only (0700), as the XDG rules ask. True when Folder exists afterwards.
bool MakeFolders(const std::string& Folder);
// Makes the folder that holds the file FilePath, as MakeFolders does; a bare file name
// (no folder) needs none. True when the folder exists afterwards.
bool MakeFolderOf(const std::string& FilePath);
