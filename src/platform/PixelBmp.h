#pragma once
// Reading Windows BMP files held in memory: the header, the colour table and the pixels.
// Every offset and size in the file is checked against the data before it is used, so
// a short or corrupt file is refused instead of read past its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

class TBitmap;

// The colour table of a palette BMP and its bits per pixel. False for anything that is
// not a complete, uncompressed or RLE-compressed palette bitmap.
bool ReadBmpColorTable(const uint8_t* Data, size_t Size, std::vector<TColor>& Colors, int& BitCount);

// Decodes a BMP with 1, 4 or 8 bits per pixel (uncompressed, with a colour table), or
// 24 or 32 bits per pixel (uncompressed, or 32 bits with the usual colour masks),
// stored bottom-up or top-down. False, with Bitmap untouched, when it cannot.
bool DecodeBmp(const uint8_t* Data, size_t Size, TBitmap& Bitmap);

// True when the data starts like a BMP file.
bool LooksLikeBmp(const uint8_t* Data, size_t Size);
