#include "game/GameState.h"

bool DemoPlaying = false;
uint32_t GameSeed = 0;

bool RotationDirectionClockwise = true;
uint8_t Speed = 0;
bool ShowGridLines = false;
bool SoundEffectEnabled = true;

void ResetGlobalsForTests() {
  DemoPlaying = false;
  GameSeed = 0;
  RotationDirectionClockwise = true;
  Speed = 0;
  ShowGridLines = false;
  SoundEffectEnabled = true;
}
