#pragma once
// The player's comfort settings: choices that make the game easier to see and to
// control without touching its rules, its timings or its recordings. They live in the
// settings store next to the other settings; each one's default is the game as it
// always played.
#include <cstdint>

// Marks every cell of each brick kind with a symbol of its own, so that the kinds can
// be told apart without their colours.
extern bool BrickSymbols;
// Leaves out the screen shake when rows collapse (only the picture: the collapse
// takes exactly as long).
extern bool CalmScreen;
// Pauses the player's own game when the window loses the keyboard focus, is minimised
// or the game controller in use is unplugged.
extern bool PauseWhenLeft;
// The window's zoom: 0 chooses the largest whole zoom that fits the screen, 1 and up
// ask for that zoom (still never more than fits).
extern int WindowZoom;
// The largest zoom the options offer.
constexpr int MaxWindowZoom = 8;

// Puts the comfort settings back to their defaults.
void ResetPlayerOptions();
