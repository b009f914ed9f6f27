#pragma once
// The merged palette: the colours a 256-colour display holds once the program's master
// palette ("MasterP.bmp" beside the executable) has been realised next to the colours
// the display reserves for itself. Pictures are redrawn into it on such displays, so
// that every screen shares one set of colours.
#include <stdexcept>
#include <string>

#include "platform/Bitmap.h"

// The master palette file is missing, unreadable or holds no colour table.
class EMasterPaletteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The merged palette; nullptr until MakeMergedPalette has run. Bitmaps that have been
// mapped into it carry this very pointer (TBitmap::Palette).
extern const TPalette* MergedPalette;

// Builds MergedPalette from the colour table of the 8-bit bitmap file FileName. Does
// nothing when the palette exists already. Throws EMasterPaletteError, naming the
// file, when it cannot be read; MergedPalette then stays absent.
void MakeMergedPalette(const std::string& FileName);

// Realises Master on a display whose first ten and last ten entries are the colours
// it reserves: the master's colours fill the free entries in their order, skipping
// those the reserved entries already hold. Always 256 entries.
TPalette MergeWithSystemPalette(const TPalette& Master);

// Deletes MergedPalette (program end, and tests that build it again).
void FreeMergedPalette();
