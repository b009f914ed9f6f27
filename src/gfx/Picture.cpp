/*
 * Holds a bitmap and calls OnChange after each assign, clear or successful load.
 */
#include "gfx/Picture.h"

void TPicture::Assign(const TBitmap& Value) {
  // Assigning its own bitmap skips the copy but still notifies.
  if (&Value != &FBitmap) FBitmap = Value;
  Changed();
}

void TPicture::Clear() {
  FBitmap = TBitmap();
  Changed();
}

bool TPicture::LoadFromResource(const std::string& Name) {
  if (!FBitmap.LoadFromResource(Name)) return false;
  Changed();
  return true;
}

bool TPicture::LoadFromFile(const std::string& FileName) {
  if (!FBitmap.LoadFromFile(FileName)) return false;
  Changed();
  return true;
}

void TPicture::Changed() {
  if (OnChange) OnChange();
}
