// The JPEG background decoder: any bytes either decode to a picture or are refused with
// EJpegError, in full colour and, as on a 256-colour display, quantised into the merged
// palette. The input's last byte chooses the display.
#include "FuzzTarget.h"
#include "gfx/MergedPalette.h"
#include "gfx/PictureToBitmap.h"
#include "platform/headless/HeadlessBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Ready = [] {
    fuzz::Backend();
    TPalette Master;
    for (int I = 0; I < 236; ++I) Master.Entries.push_back(RGB((I * 37) & 0xFF, (I * 91) & 0xFF, (I * 53) & 0xFF));
    static const TPalette Merged = MergeWithSystemPalette(Master);
    MergedPalette = &Merged;
    return true;
  }();
  (void)Ready;
  fuzz::Backend().SetDisplayDepth(Size > 0 && (Data[Size - 1] & 1) ? 8 : 24);
  TBitmap Picture;
  Picture.SetSize(3, 2);
  try {
    PictureToBitmap(Picture, Data, Size, "fuzz");
    fuzz::Check(Picture.Width() > 0 && Picture.Height() > 0, "a decoded picture has pixels");
  } catch (const EJpegError&) {
    fuzz::Check(Picture.Width() == 3 && Picture.Height() == 2, "a refused picture leaves the bitmap alone");
  }
  return 0;
}
