#pragma once
// The player's comfort setting the game itself reads: a choice that makes the bricks
// easier to tell apart without touching the rules, the timings or the recordings. It
// lives in the settings store next to the other settings; its default is the game as
// it always played. The comfort settings only the application reads (the calm screen,
// the pause when the window is left, the window's zoom) are in app/AppState.h.

// Marks every cell of each brick kind with a symbol of its own, so that the kinds can
// be told apart without their colours.
extern bool BrickSymbols;

// Puts the setting back to its default.
void ResetPlayerOptions();
