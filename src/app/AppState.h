#pragma once
// The application's own program-wide state and the settings only it reads: the shell
// flags of the runs, the splash, and the stored options the game does not use. The run
// controller writes the run flags; the main window owns the typed codes and the shake.
// The game's state and settings are in game/GameState.h.
#include <string>

// ---- Run state -----------------------------------------------------------------------

// A game, demo or replay is running.
extern bool GameInProgress;
// The main window shows the top scores or the credits.
extern bool TextScreenShown;
// The splash screen has been dismissed.
extern bool SplashDone;

// ---- Settings only the application reads -----------------------------------------------

// Folder of the top-score file; empty means the program's folder.
extern std::string ScoreListPath;
// Stored only.
extern bool MIDIMusicEnabled;
extern bool GameMusicEnabled;
extern int GameMusicNo;

// Puts every variable above, and the game's (ResetGlobalsForTests), back to its start
// value; for tests that run many games in one process.
void ResetAppStateForTests();
