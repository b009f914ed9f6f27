#pragma once
// The cursor slots shared by all forms.
#include "platform/Bitmap.h"
#include "support/Classes.h"

// Cursor slots shared by all forms.
class TScreen {
 public:
  void SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot);
  int CursorCount() const { return FCount; }

 private:
  int FCount = 1;  // slot 0, the arrow, always exists
};

extern TScreen* Screen;
