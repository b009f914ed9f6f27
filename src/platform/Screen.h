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

// The one screen of the process (cursors, the display's size). Global because every
// control of the class library reaches it, as it reaches Application, from wherever
// it is made; nothing owns the controls that could hand it to them.
extern TScreen* Screen;
