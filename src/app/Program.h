#pragma once
// The program's start-up and run: creates the application and its windows, runs the
// message loop until the main window closes, and returns the exit code.
#include <string>

// What the command line asks of a run (see app/CommandLine.h).
struct TProgramOptions {
  // The main window goes full screen as soon as it shows, as the Options menu's
  // "Fullscreen" item does it; Escape leaves it.
  bool FullScreen = false;
  // A replay file to play as soon as the main window shows; "" for none.
  std::string ReplayFile;
};

int RunProgram(const TProgramOptions& Options = {});
