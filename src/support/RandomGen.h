#pragma once
// The program's one random generator. The built-in demonstration replays correctly
// only with exactly this sequence, so the formula must never change.
#include <cstdint>

// The generator's state. A game seeds it, a replay sets it to the recorded seed.
// Global because the game's draws, the text screens' sparkles and the start menu all
// take from this one sequence, and a replay meets the same bricks only when every draw
// comes from it in the same order; a generator handed around would be the same value
// under another name.
extern uint32_t Seed;

// A number in 0 .. Range - 1: Seed becomes Seed * 134775813 + 1 (mod 2^32) and the
// result is the upper half of the 64-bit product of the new Seed and Range. A Range
// of 0 or less still advances Seed and gives 0.
int Random(int Range);
// The same draw from a generator state of the caller's own, for work that must not
// disturb the program's one generator (a recording played again off screen).
int RandomFrom(uint32_t& State, int Range);

// Seeds the generator from the UTC time of day in milliseconds.
void Randomize();
