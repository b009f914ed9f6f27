/*
 * Resets game globals and player settings, then reapplies the default input options.
 */
#include "app/AppState.h"

#include "app/PlayerSettings.h"
#include "game/GameState.h"

void ResetAppStateForTests() {
  ResetGlobalsForTests();
  PlayerSettings() = {};
  ApplyInputOptions(PlayerSettings().Input);
}
