#pragma once
// The screen's cursor slots: slot 0 is the arrow every control shows unless it names
// another slot; a slot that was never filled shows slot 0.
#include <gdk/gdk.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Bitmap.h"

class TGtkCursorSlots {
 public:
  TGtkCursorSlots();
  ~TGtkCursorSlots();
  TGtkCursorSlots(const TGtkCursorSlots&) = delete;
  TGtkCursorSlots& operator=(const TGtkCursorSlots&) = delete;

  // Picture and mask as the original cursors had them: where the mask is white the
  // cursor is transparent, elsewhere it shows the picture's colour.
  void SetShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot);
  GdkCursor* Get(int Slot) const;

 private:
  GdkCursor* FArrow = nullptr;
  std::map<int, GdkCursor*> FSlots;
};

// The cursor picture as premultiplied ARGB pixels (cairo's ARGB32), row by row.
std::vector<uint32_t> CursorPixels(const TBitmap& Picture, const TBitmap& Mask);
