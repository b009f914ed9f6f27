#pragma once
// The five short sound effects of the game and the switch that turns them off. The
// sounds are WAVE resources embedded in the program, asked for as "Flip", "Flip1" ..
// "Flip4" (resource names match without regard to case). A new sound cuts off the one
// playing; without an audio device nothing is heard and nothing is reported.
#include <string>

// Sound effects are played only while this is set; true at program start.
// ApplyBoardSettings sets it from the SoundEffectEnabled setting.
extern bool SoundOn;

// Starts the WAVE resource Name when SoundOn is set; returns at once.
void PlayWave(const std::string& Name);

void EnableSound();
void DisableSound();

void PlayRotateSound();         // "Flip": the falling brick has been turned
void PlayRotateBlockedSound();  // "Flip4": a turn was refused
void PlayTouchDownSound();      // "Flip3": the brick cannot move down any more
void PlayBrickSettledSound();   // "Flip2": the brick is about to join the playfield
void PlayRowsClearedSound();    // "Flip1": the block above cleared rows falls in
