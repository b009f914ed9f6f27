/*
 * Keeps the sound switch, on at start, and hands named sounds to the backend only while it is on;
 * each effect helper passes PlayWave one fixed name.
 */
#include "game/Sounds.h"

#include "platform/Backend.h"

namespace {
bool SoundOn = true;
}  // namespace

void PlayWave(const std::string& Name) {
  if (!SoundOn) return;
  Backend().PlaySound(Name);
}

void EnableSound() { SoundOn = true; }
void DisableSound() { SoundOn = false; }
bool SoundEnabled() { return SoundOn; }

void PlayRotateSound() { PlayWave("Flip"); }
void PlayRotateBlockedSound() { PlayWave("Flip4"); }
void PlayTouchDownSound() { PlayWave("Flip3"); }
void PlayBrickSettledSound() { PlayWave("Flip2"); }
void PlayRowsClearedSound() { PlayWave("Flip1"); }
