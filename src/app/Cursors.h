#pragma once
// The program's own mouse cursors, loaded into numbered slots at start-up so that every
// control names its cursor by slot:
//   0 "ARROWD"  the arrow that replaces the default one everywhere
//   1 "HAMMER"  over the falling brick, where a click drops it
//   2 "FLIP"    over the board during play, where a click turns the brick
//   3 "INVIS"   the board at the start of a round (no pointer at all)
//   4 "VLHAND"  the start-menu entries
// Slot 5 ("HAND") belongs to the link labels, which load it themselves.

// Fills slots 0 to 4 from the embedded cursor pictures. A cursor that cannot be loaded
// leaves slot 0 with the system's arrow and any other slot empty (its controls then
// show the default cursor).
void LoadCursors();

#include <cstddef>

#include "platform/Bitmap.h"

// Decodes a cursor in the Windows cursor file format (the format of the embedded
// cursors): the first image of the file, as a picture and a mask that is white where
// the cursor is see-through, with its hot spot. False for data that is not such a
// cursor; the outputs are then unchanged.
bool DecodeCursor(const unsigned char* Data, size_t Size, TBitmap& Picture, TBitmap& Mask, TPoint& HotSpot);
