#pragma once
// The application's own program-wide state and the settings only it reads: the main
// window's run state, the typed codes, the screen shake, the splash, and the stored
// options the game does not use. The game's state and settings are in game/GameState.h.
#include <string>

// ---- Run state -----------------------------------------------------------------------

// A game, demo or replay is running.
extern bool GameInProgress;
// The main window shows the top scores or the credits.
extern bool TextScreenShown;
// "New" was chosen during a game run; the run that ends next starts a new game.
extern bool RestartRequested;
// The last ordinary keys typed (at most three) and how many were typed, modulo 3.
extern std::string TypedKeys;
extern int TypedKeyCount;
// Position in the running screen-shake table (-1: no shake runs) and which table.
extern int ShakePos;
extern int ShakeKind;
// The splash screen has been dismissed.
extern bool SplashDone;

// Starts a screen shake of Kind (1..4) unless one is running. The main window's frame
// panel plays it, one table entry per frame.
void RequestShake(int Kind);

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
