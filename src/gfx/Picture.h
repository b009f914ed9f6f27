#pragma once
// A picture object as the images and panels hold it: a bitmap with a change
// notification, so that the owner can adapt the palette and re-lay itself out whenever
// a new picture is assigned.
#include <functional>
#include <string>

#include "platform/Bitmap.h"

class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // The bitmap itself. Drawing into it does not notify the owner; call Changed when
  // the owner must learn about it.
  TBitmap& Bitmap() { return FBitmap; }
  const TBitmap& Bitmap() const { return FBitmap; }

  int Width() const { return FBitmap.Width(); }
  int Height() const { return FBitmap.Height(); }
  bool Empty() const { return FBitmap.Empty(); }

  // Copies Value in, then notifies.
  void Assign(const TBitmap& Value);
  void Assign(const TPicture& Value) { Assign(Value.FBitmap); }
  // Empties the picture, then notifies.
  void Clear();
  // Loads an embedded picture or a file; notifies on success only.
  bool LoadFromResource(const std::string& Name);
  bool LoadFromFile(const std::string& FileName);

  void Changed();
  std::function<void()> OnChange;

 private:
  TBitmap FBitmap;
};
