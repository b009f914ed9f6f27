#include "game/GameState.h"

#include "game/PlayerOptions.h"

bool DemoPlaying = false;
uint32_t GameSeed = 0;

bool RotationDirectionClockwise = true;
uint8_t Speed = 0;
bool ShowLandingSpot = false;
bool ShowGridLines = false;
bool SoundEffectEnabled = true;

void ResetGlobalsForTests() {
  DemoPlaying = false;
  GameSeed = 0;
  RotationDirectionClockwise = true;
  Speed = 0;
  ShowLandingSpot = false;
  ShowGridLines = false;
  SoundEffectEnabled = true;
  ResetPlayerOptions();
}
