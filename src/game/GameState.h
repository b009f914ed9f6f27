#pragma once
// What the game keeps for the whole program: its frame rate, and how the tests that
// run many games in one process put the game's state back. The player's settings the
// game reads are in game/GameSettings.h; the run state belongs to the game flow
// controller (replaying) and the recorder (the game's seed).

// Frames per second of the game board while a game runs; never changed.
constexpr int GameFrameRate = 25;

// Puts the game's settings and the recorder's seed back to their start values; for
// tests that run many games in one process.
void ResetGlobalsForTests();
