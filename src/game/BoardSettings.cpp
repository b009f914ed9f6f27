#include "game/BoardSettings.h"

#include "game/GameF.h"
#include "game/Global.h"
#include "game/Sounds.h"

void ApplyBoardSettings() {
  if (GameForm) GameForm->ApplyBackgroundSettings();
  if (SoundEffectEnabled)
    EnableSound();
  else
    DisableSound();
}
