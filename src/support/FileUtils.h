#pragma once
// Small file operations shared by the units that keep files.
#include <string>

// True when something (a file or a folder) exists at Path.
bool FileExists(const std::string& Path);

// Writes Data to a new file beside Path and renames it over Path, so that Path always
// holds either its old or its complete new contents, and a failure part-way (a full
// disk, a lost medium) never costs the old file. A symbolic link at Path is followed,
// so the file it names is replaced. Mode gives the new file's permissions (the old
// file's, normally); a negative Mode means the usual ones for a new file.
// Returns 0, or the system's error number of the step that failed.
int ReplaceFileContents(const std::string& Path, const std::string& Data, int Mode = -1);
