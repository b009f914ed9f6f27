/*
 * Returns the installed settings when there are any, else a local default value.
 */
#include "game/GameSettings.h"

namespace {

TGameSettings* Installed = nullptr;

}  // namespace

TGameSettings& GameSettings() {
  static TGameSettings Own;
  return Installed ? *Installed : Own;
}

void SetGameSettings(TGameSettings* Settings) { Installed = Settings; }
