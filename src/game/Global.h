#pragma once
// Program-wide state shared by the main window, the game board, the rules and the
// screens, and the user's settings. Everything here holds its start value before any
// window exists; the settings store (Config) loads the settings over the defaults at
// start-up and saves them at exit.
#include <cstdint>
#include <string>

// ---- Shell state -----------------------------------------------------------------

// A game, demo or replay is running.
extern bool GameInProgress;
// The built-in demonstration or a replay is running: keys that steer are ignored and
// the board takes its commands from the recording.
extern bool DemoPlaying;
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
// Frames per second of the game board while a game runs; never changed.
constexpr int GameFrameRate = 25;
// The splash screen has been dismissed.
extern bool SplashDone;
// Seed of the random generator at the start of the game last started, or of the
// recording last loaded (the demo recorder stores it with a recording).
extern uint32_t GameSeed;

// Starts a screen shake of Kind (1..4) unless one is running. The main window's frame
// panel plays it, one table entry per frame.
void RequestShake(int Kind);

// ---- Settings ----------------------------------------------------------------------

// Folder of the top-score file; empty means the program's folder.
extern std::string ScoreListPath;
// The rotate command turns the brick clockwise (else counter-clockwise).
extern bool RotationDirectionClockwise;
// The "Nastiness" choice: 0 Normal, 1 Turbo, 2 Too fast. Values above 2 read from the
// store are kept as read; the game gives them no meaning of their own.
extern uint8_t Speed;
// Stored only; nothing reads it.
extern bool ShowLandingSpot;
// Vertical grid lines on the board background.
extern bool ShowGridLines;
// Sound effects on or off (applied to the sounds by ApplyBoardSettings).
extern bool SoundEffectEnabled;
// Stored only.
extern bool MIDIMusicEnabled;
extern bool GameMusicEnabled;
extern int GameMusicNo;

// Puts every variable above back to its start value; for tests that run many games
// in one process.
void ResetGlobalsForTests();
