/*
 * Resets the recorder's seed and the game settings to their defaults.
 */
#include "game/GameState.h"

#include "game/GameSettings.h"
#include "game/ShellLink.h"

void ResetGlobalsForTests() {
  DemoRecorder().SetGameSeed(0);
  GameSettings() = {};
}
