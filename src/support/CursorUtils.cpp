/*
 * Reads the host's pointer position and sets it back unchanged.
 */
#include "support/CursorUtils.h"

#include "support/Host.h"

void RefreshCursor() {
  int X = 0, Y = 0;
  host::Host().GetCursorPos(X, Y);
  host::Host().SetCursorPos(X, Y);
}
