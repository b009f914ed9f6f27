#pragma once
// The five short sound effects of the game and the switch that turns them off. The
// sounds are WAVE resources embedded in the program, asked for as "Flip", "Flip1" ..
// "Flip4" (resource names match without regard to case). A new sound cuts off the one
// playing; without an audio device nothing is heard and nothing is reported.
#include <string>

// Starts the WAVE resource Name when the sound is on; returns at once.
void PlayWave(const std::string& Name);

// The sound switch, kept by this unit: sound effects are played only while it is on;
// on at program start. ApplyBoardSettings sets it from the player's sound setting.
void EnableSound();
void DisableSound();
bool SoundEnabled();

void PlayRotateSound();         // "Flip": the falling brick has been turned
void PlayRotateBlockedSound();  // "Flip4": a turn was refused
void PlayTouchDownSound();      // "Flip3": the brick cannot move down any more
void PlayBrickSettledSound();   // "Flip2": the brick is about to join the playfield
void PlayRowsClearedSound();    // "Flip1": the block above cleared rows falls in
