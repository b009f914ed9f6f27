#pragma once
// The game's program-wide state and the settings the game itself reads. Everything here
// holds its start value before any window exists; the application's settings store
// loads the settings over the defaults at start-up and saves them at exit. What only the
// application uses is in app/AppState.h; what the board needs is in its model.
#include <cstdint>

// ---- Game state ----------------------------------------------------------------------

// The built-in demonstration or a replay is running: keys that steer are ignored and
// the board takes its commands from the recording.
extern bool DemoPlaying;
// Frames per second of the game board while a game runs; never changed.
constexpr int GameFrameRate = 25;
// Seed of the random generator at the start of the game last started, or of the
// recording last loaded (the demo recorder stores it with a recording).
extern uint32_t GameSeed;

// ---- Settings the game reads ------------------------------------------------------------

// The rotate command turns the brick clockwise (else counter-clockwise).
extern bool RotationDirectionClockwise;
// The "Nastiness" choice: 0 Normal, 1 Turbo, 2 Too fast. Values above 2 read from the
// store are kept as read; the game gives them no meaning of their own.
extern uint8_t Speed;
// Outlines on the board where the falling brick would land if dropped now.
extern bool ShowLandingSpot;
// Vertical grid lines on the board background.
extern bool ShowGridLines;
// Sound effects on or off (applied to the sounds by ApplyBoardSettings).
extern bool SoundEffectEnabled;

// Puts every variable above, and the brick symbols setting (PlayerOptions.h), back
// to its start value; for tests that run many games in one process.
void ResetGlobalsForTests();
