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

// The player's comfort settings only the application reads; each default is the game
// as it always played. No screen shake when rows collapse (only the picture: the
// collapse takes exactly as long).
extern bool CalmScreen;
// Pauses the player's own game when the window loses the keyboard focus, is minimised
// or the game controller in use is unplugged.
extern bool PauseWhenLeft;
// The window's zoom: 0 chooses the largest whole zoom that fits the screen, 1 and up
// ask for that zoom (still never more than fits).
extern int WindowZoom;
// The largest zoom the options offer.
constexpr int MaxWindowZoom = 8;

// Folder of the top-score file; empty means the program's folder.
extern std::string ScoreListPath;
// Stored only.
extern bool MIDIMusicEnabled;
extern bool GameMusicEnabled;
extern int GameMusicNo;

// Puts every variable above, and the game's (ResetGlobalsForTests), back to its start
// value; for tests that run many games in one process.
void ResetAppStateForTests();
