#include "app/PlayerSettings.h"

TPlayerSettings& PlayerSettings() {
  static TPlayerSettings Settings;
  // Installed at the first use; until then the game reads a value of its own that
  // holds the same defaults.
  static const bool Installed = (SetGameSettings(&Settings.Game), true);
  (void)Installed;
  return Settings;
}
