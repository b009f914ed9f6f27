#include "app/Cursors.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Resources.h"
#include "support/LittleEndian.h"

namespace {

const char* const SlotCursors[] = {"ARROWD", "HAMMER", "FLIP", "INVIS", "VLHAND"};

// Reads that never go past the end of the data.
class TReader {
 public:
  TReader(const unsigned char* Data, size_t Size) : FData(Data), FSize(Size) {}
  bool Has(size_t Offset, size_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }
  uint32_t U8(size_t At) const { return FData[At]; }
  uint32_t U16(size_t At) const { return ReadLe16(FData + At); }
  uint32_t U32(size_t At) const { return ReadLe32(FData + At); }
  const unsigned char* At(size_t Offset) const { return FData + Offset; }

 private:
  const unsigned char* FData;
  size_t FSize;
};

size_t RowBytes(int Width, int Bits) { return ((static_cast<size_t>(Width) * Bits + 31) / 32) * 4; }

bool BitSet(const unsigned char* Row, int X) { return (Row[X / 8] >> (7 - X % 8)) & 1; }

}  // namespace

bool DecodeCursor(const unsigned char* Data, size_t Size, TBitmap& Picture, TBitmap& Mask, TPoint& HotSpot) {
  TReader R(Data, Size);
  if (!R.Has(0, 6 + 16) || R.U16(0) != 0 || R.U16(2) != 2 || R.U16(4) < 1) return false;
  const uint32_t HotX = R.U16(6 + 4), HotY = R.U16(6 + 6);
  const size_t Offset = R.U32(6 + 12);
  if (!R.Has(Offset, 40) || R.U32(Offset) < 40) return false;
  const int Width = static_cast<int>(R.U32(Offset + 4));
  const int Height = static_cast<int>(R.U32(Offset + 8)) / 2;  // picture and mask stacked
  const int Bits = static_cast<int>(R.U16(Offset + 14));
  const uint32_t Compression = R.U32(Offset + 16);
  if (Width <= 0 || Width > 256 || Height <= 0 || Height > 256 || Compression != 0) return false;
  if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 24 && Bits != 32) return false;

  size_t At = Offset + R.U32(Offset);
  std::vector<TColor> Colours;
  if (Bits <= 8) {
    size_t Count = R.U32(Offset + 32);
    if (Count == 0 || Count > (1u << Bits)) Count = 1u << Bits;
    if (!R.Has(At, Count * 4)) return false;
    for (size_t I = 0; I < Count; ++I) Colours.push_back(RGB(R.U8(At + I * 4 + 2), R.U8(At + I * 4 + 1), R.U8(At + I * 4)));
    At += Count * 4;
  }
  const size_t XorRow = RowBytes(Width, Bits), AndRow = RowBytes(Width, 1);
  const size_t XorAt = At, AndAt = At + XorRow * Height;
  if (!R.Has(XorAt, XorRow * Height) || !R.Has(AndAt, AndRow * Height)) return false;

  // A 32-bit cursor with an alpha channel says by its alpha where it is see-through.
  bool HasAlpha = false;
  if (Bits == 32)
    for (int Y = 0; Y < Height && !HasAlpha; ++Y)
      for (int X = 0; X < Width && !HasAlpha; ++X) HasAlpha = R.U8(XorAt + Y * XorRow + X * 4 + 3) != 0;

  TBitmap NewPicture(Width, Height, clBlack), NewMask(Width, Height, clWhite);
  NewMask.Monochrome = true;
  for (int Y = 0; Y < Height; ++Y) {
    // Rows are stored bottom-up.
    const unsigned char* Xor = R.At(XorAt + static_cast<size_t>(Height - 1 - Y) * XorRow);
    const unsigned char* And = R.At(AndAt + static_cast<size_t>(Height - 1 - Y) * AndRow);
    for (int X = 0; X < Width; ++X) {
      TColor C = clBlack;
      bool SeeThrough = BitSet(And, X);
      switch (Bits) {
        case 1: C = Colours[std::min<size_t>(BitSet(Xor, X), Colours.size() - 1)]; break;
        case 4: C = Colours[std::min<size_t>((Xor[X / 2] >> (X % 2 ? 0 : 4)) & 15, Colours.size() - 1)]; break;
        case 8: C = Colours[std::min<size_t>(Xor[X], Colours.size() - 1)]; break;
        case 24: C = RGB(Xor[X * 3 + 2], Xor[X * 3 + 1], Xor[X * 3]); break;
        case 32:
          C = RGB(Xor[X * 4 + 2], Xor[X * 4 + 1], Xor[X * 4]);
          if (HasAlpha) SeeThrough = Xor[X * 4 + 3] < 128;
          break;
      }
      // Pixels that would invert the screen cannot be shown that way here; they are
      // left see-through, like the rest of the cursor's background.
      if (!SeeThrough) {
        NewPicture.SetPixel(X, Y, C);
        NewMask.SetPixel(X, Y, clBlack);
      }
    }
  }
  Picture = NewPicture;
  Mask = NewMask;
  HotSpot = TPoint{static_cast<int>(std::min<uint32_t>(HotX, Width - 1)), static_cast<int>(std::min<uint32_t>(HotY, Height - 1))};
  return true;
}

void LoadCursors() {
  for (int Slot = 0; Slot < 5; ++Slot) {
    // The cursors are embedded as "CURSOR_<name>", apart from the sounds and pictures
    // that share their names.
    const TResourceEntry* Entry = FindResource(std::string("CURSOR_") + SlotCursors[Slot]);
    if (!Entry) Entry = FindResource(SlotCursors[Slot]);
    TBitmap Picture, Mask;
    TPoint HotSpot;
    // A cursor that is missing leaves its slot as it was: the system's arrow for slot
    // 0, and the default cursor for the others.
    if (Entry && DecodeCursor(Entry->Data, Entry->Size, Picture, Mask, HotSpot))
      Backend().SetCursorShape(Slot, Picture, Mask, HotSpot);
  }
}
