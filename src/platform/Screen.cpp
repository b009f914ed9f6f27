/*
 * Holds the process's one screen, which hands cursor shapes to the backend and counts the slots.
 */
#include "platform/Screen.h"

#include "platform/Backend.h"

namespace {
TScreen TheScreen;
}

TScreen* Screen = &TheScreen;

void TScreen::SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot) {
  Backend().SetCursorShape(Slot, Picture, Mask, HotSpot);
  FCount = std::max(FCount, Slot + 1);
}
