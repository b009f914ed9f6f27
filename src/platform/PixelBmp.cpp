/*
 * Parses BMP data held in memory. ParseHeader reads the file and info headers and checks them
 * against the data. PixelsInside and ParseColorTable check that the pixel rows and the palette
 * fit. DecodeBmp turns each stored row, palette-indexed or 24/32-bit blue-green-red, into a bitmap
 * scanline, with the picture's top row in scanline 0.
 */
#include "platform/PixelBmp.h"

#include <cstdlib>

#include "platform/Bitmap.h"
#include "support/LittleEndian.h"

namespace {

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiRle8 = 1;
constexpr uint32_t BiRle4 = 2;
constexpr uint32_t BiBitFields = 3;
constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
// Larger pictures than this are not ours; refusing them keeps a corrupt header from
// asking for gigabytes.
constexpr int32_t MaxSide = 16384;


// Offsets and sizes are held in 64 bits, so their sums and products cannot wrap.
struct TBmpHeader {
  uint64_t PixelOffset = 0;
  uint64_t InfoSize = 0;
  int32_t Width = 0;
  int32_t Height = 0;  // always positive here; TopDown tells the row order
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = 0;
  uint32_t ColorsUsed = 0;
  uint64_t RowBytes = 0;
};

bool ParseHeader(const uint8_t* Data, size_t Size, TBmpHeader& H) {
  if (!LooksLikeBmp(Data, Size) || Size < FileHeaderSize + InfoHeaderSize) return false;
  H.PixelOffset = ReadLe32(Data + 10);
  H.InfoSize = ReadLe32(Data + 14);
  // A larger info header is accepted because only its first 40 bytes are read, but the whole
  // declared header must lie inside the data.
  if (H.InfoSize < InfoHeaderSize || FileHeaderSize + H.InfoSize > Size) return false;
  const uint8_t* Info = Data + FileHeaderSize;
  H.Width = ReadLeInt32(Info + 4);
  int32_t Height = ReadLeInt32(Info + 8);
  uint16_t Planes = ReadLe16(Info + 12);
  H.BitCount = ReadLe16(Info + 14);
  H.Compression = ReadLe32(Info + 16);
  H.ColorsUsed = ReadLe32(Info + 32);
  if (Planes != 1 || H.Width <= 0 || H.Width > MaxSide) return false;
  // A negative height marks top-down row order, while a height of zero or beyond MaxSide is
  // refused.
  if (Height == 0 || Height < -MaxSide || Height > MaxSide) return false;
  H.TopDown = Height < 0;
  H.Height = std::abs(Height);
  switch (H.BitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  // Rows are padded to 4 bytes. Width 5 at 4 bits is 20 bits, rounded up to 32, so 4 bytes. At 24
  // bits it is 120 bits, rounded up to 128, so 16 bytes.
  H.RowBytes = ((static_cast<uint64_t>(H.Width) * H.BitCount + 31) / 32) * 4;
  return true;
}

// Uncompressed pixel rows must lie wholly inside the file.
bool PixelsInside(const TBmpHeader& H, size_t Size) {
  // Subtracting from Size only after checking the offset keeps the comparison from overflowing.
  return H.PixelOffset <= Size && H.RowBytes * H.Height <= Size - H.PixelOffset;
}

bool ParseColorTable(const uint8_t* Data, size_t Size, const TBmpHeader& H, std::vector<TColor>& Colors) {
  if (H.BitCount > 8) return false;
  // A ColorsUsed of zero means the full table for the depth, for example 16 entries at 4 bits.
  uint64_t Max = 1u << H.BitCount;
  uint64_t Count = H.ColorsUsed == 0 ? Max : H.ColorsUsed;
  if (Count > Max) return false;
  uint64_t Start = FileHeaderSize + H.InfoSize;
  uint64_t End = Start + Count * 4;
  if (End > Size || End > H.PixelOffset) return false;
  Colors.clear();
  Colors.reserve(Count);
  for (uint64_t I = 0; I < Count; ++I) {
    const uint8_t* E = Data + Start + I * 4;  // blue, green, red, unused
    Colors.push_back(RGB(E[2], E[1], E[0]));
  }
  return true;
}

void DecodeIndexedRow(const uint8_t* Row, const TBmpHeader& H, const std::vector<TColor>& Colors, uint32_t* Out) {
  const int Bits = H.BitCount;
  const int PerByte = 8 / Bits;
  const unsigned Mask = (1u << Bits) - 1;
  for (int X = 0; X < H.Width; ++X) {
    unsigned Byte = Row[X / PerByte];
    // Pixels are packed from the high bits. At 4 bits, X = 3 is in byte 1 with Shift 8 - 4*2 = 0,
    // which is the low nibble.
    int Shift = 8 - Bits * (X % PerByte + 1);
    unsigned Index = (Byte >> Shift) & Mask;
    // An index past a short colour table gives black instead of reading beyond the table.
    Out[X] = Index < Colors.size() ? Colors[Index] : clBlack;
  }
}

}  // namespace

bool LooksLikeBmp(const uint8_t* Data, size_t Size) {
  return Size >= 2 && Data[0] == 'B' && Data[1] == 'M';
}

bool ReadBmpColorTable(const uint8_t* Data, size_t Size, std::vector<TColor>& Colors, int& BitCount) {
  TBmpHeader H;
  if (!ParseHeader(Data, Size, H) || H.BitCount > 8) return false;
  if (H.Compression == BiRgb) {
    if (!PixelsInside(H, Size)) return false;
  } else if (H.Compression == BiRle8 || H.Compression == BiRle4) {
    // For RLE data the row size does not give the data length, so only the start of the pixel data
    // is checked, and top-down RLE is refused.
    if (H.TopDown || H.PixelOffset >= Size) return false;
  } else {
    return false;
  }
  if (!ParseColorTable(Data, Size, H, Colors)) return false;
  BitCount = H.BitCount;
  return true;
}

bool DecodeBmp(const uint8_t* Data, size_t Size, TBitmap& Bitmap) {
  TBmpHeader H;
  if (!ParseHeader(Data, Size, H) || !PixelsInside(H, Size)) return false;
  std::vector<TColor> Colors;
  if (H.BitCount <= 8) {
    if (H.Compression != BiRgb || !ParseColorTable(Data, Size, H, Colors)) return false;
  } else if (H.BitCount == 24) {
    if (H.Compression != BiRgb) return false;
  } else if (H.BitCount == 32) {
    if (H.Compression == BiBitFields) {
      // The masks follow a 40-byte header and sit inside the later, larger headers at
      // the same place. Only the common XRGB layout is accepted.
      if (FileHeaderSize + InfoHeaderSize + 12 > Size) return false;
      const uint8_t* M = Data + FileHeaderSize + InfoHeaderSize;
      if (ReadLe32(M) != 0x00FF0000u || ReadLe32(M + 4) != 0x0000FF00u || ReadLe32(M + 8) != 0x000000FFu) return false;
    } else if (H.Compression != BiRgb) {
      return false;
    }
  } else {
    return false;  // 16-bit pictures are not used by the program
  }

  TBitmap Result(H.Width, H.Height);
  for (int Y = 0; Y < H.Height; ++Y) {
    const uint8_t* Row = Data + H.PixelOffset + H.RowBytes * static_cast<uint64_t>(Y);
    // Bottom-up files store the picture's last row first, so file row 0 goes to scanline Height -
    // 1.
    uint32_t* Out = Result.Scanline(H.TopDown ? Y : H.Height - 1 - Y);
    if (H.BitCount <= 8) {
      DecodeIndexedRow(Row, H, Colors, Out);
    } else {
      // 24-bit pixels take 3 bytes and 32-bit ones take 4; the fourth byte is ignored.
      const int Step = H.BitCount / 8;
      for (int X = 0; X < H.Width; ++X) {
        const uint8_t* P = Row + X * Step;
        Out[X] = RGB(P[2], P[1], P[0]);
      }
    }
  }
  Bitmap = Result;
  return true;
}
