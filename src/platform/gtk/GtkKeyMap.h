#pragma once
// Translation of GDK key values into the Windows virtual-key codes that the key
// handlers of the game are written in.
#include <cstdint>

#include "platform/Backend.h"

// The virtual-key code of a GDK key value, or 0 for a key the program does not know.
// Letters map to their upper-case codes (65-90) whatever the shift state; the caller
// passes the key value of the unshifted key so that Shift+1 is still the key "1".
uint16_t VirtualKeyFromKeyval(unsigned Keyval);

// The shift state of a GDK modifier mask (GdkModifierType).
TShiftState ShiftStateFromGdk(unsigned GdkState);
