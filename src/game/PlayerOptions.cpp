#include "game/PlayerOptions.h"

bool BrickSymbols = false;
bool CalmScreen = false;
bool PauseWhenLeft = true;
int WindowZoom = 0;

void ResetPlayerOptions() {
  BrickSymbols = false;
  CalmScreen = false;
  PauseWhenLeft = true;
  WindowZoom = 0;
}
