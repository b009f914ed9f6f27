#include "game/BoardSettings.h"

#include "game/BoardForm.h"
#include "game/GameState.h"
#include "game/Sounds.h"

void ApplyBoardSettings() {
  if (GameForm) GameForm->ApplyBackgroundSettings();
  if (SoundEffectEnabled)
    EnableSound();
  else
    DisableSound();
}
