/*
 * Holds the brick-symbols flag, false until set, and its reset.
 */
#include "game/PlayerOptions.h"

bool BrickSymbols = false;

void ResetPlayerOptions() { BrickSymbols = false; }
