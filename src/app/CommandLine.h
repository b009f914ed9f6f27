#pragma once
// The program's identity on the desktop and its command line, read before any window
// opens: --help and --version print and end the program, --fullscreen and --zoom shape
// the run, anything else is an error (exit code 2).
#include <string>
#include <vector>

#include "app/Program.h"

// The application id, in reverse-DNS form: the name of the desktop entry, the metainfo
// and the icon, and the windows' class and application id.
const char* ApplicationId();
// The release ("3.1"), as the package, the metainfo and the splash screen give it.
const char* ProgramVersion();

struct TCommandLine {
  enum class TAction { Play, Help, Version, Error };
  TAction Action = TAction::Play;
  TProgramOptions Program;
  // The whole zoom of the windows; 0 for the largest that fits the screen.
  int Zoom = 0;
  // What was wrong, for TAction::Error.
  std::string Error;
};

inline constexpr int MaximumZoom = 16;

// Reads the arguments after the program's name, left to right: --help and --version
// end the reading at once, the first error ends it too.
TCommandLine ParseCommandLine(const std::vector<std::string>& Arguments);

// The program's name as the messages give it: the file name of argv[0], or "kubelio".
std::string ProgramName(const char* Argv0);
// The text --help prints.
std::string UsageText(const std::string& Name);
// The text --version prints.
std::string VersionText();
// The text a bad command line prints on standard error.
std::string CommandLineErrorText(const std::string& Name, const std::string& Error);
