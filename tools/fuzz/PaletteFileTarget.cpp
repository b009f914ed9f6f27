// The master palette bitmap: any bytes either give a colour table of at most 256
// entries and a merged palette of exactly 256, or are refused with the program's
// message. The same bytes go through the bitmap decoder, the other reader of BMP files.
#include "FuzzTarget.h"
#include "gfx/MergedPalette.h"
#include "platform/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::Backend();
  const std::string File = fuzz::WriteInput("MasterP.bmp", Data, Size);
  TPalette Colors;
  const bool Read = ReadBmpPalette(File, Colors);
  fuzz::Check(!Read || Colors.Entries.size() <= 256, "at most 256 colours");
  FreeMergedPalette();
  try {
    MakeMergedPalette(File);
    fuzz::Check(Read && MergedPalette && MergedPalette->Entries.size() == 256, "a merged palette of 256 entries");
  } catch (const EMasterPaletteError&) {
    fuzz::Check(!MergedPalette, "no palette after a refused file");
  }
  TBitmap Picture;
  if (Picture.LoadFromFile(File)) fuzz::Check(!Picture.Empty(), "a decoded picture has pixels");
  return 0;
}
