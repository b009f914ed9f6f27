/*
 * Refreshes the game form's background if it exists, then turns sound effects on or off.
 */
#include "game/BoardSettings.h"

#include "game/BoardForm.h"
#include "game/GameSettings.h"
#include "game/Sounds.h"

void ApplyBoardSettings() {
  if (GameForm) GameForm->ApplyBackgroundSettings();
  if (GameSettings().SoundEffectEnabled)
    EnableSound();
  else
    DisableSound();
}
