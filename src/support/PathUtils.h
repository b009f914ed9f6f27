#pragma once
// Paths. The program's paths use "/", the separator of this platform, where the
// original program's rules were written with "\".
#include <string>

// S without its last character when that is the path separator (one only).
std::string RemoveTrailingBackslash(const std::string& S);

// The folder of the running executable ending in "/", or a folder LevelsUp above it.
std::string ProgramFolder(int LevelsUp = 0);
