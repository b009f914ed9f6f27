#pragma once
// Geometry and colour types shared by the whole platform layer.
#include <algorithm>
#include <cstdint>

struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom are exclusive, as in the window system the game was written for.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  TRect Offset(int Dx, int Dy) const { return {Left + Dx, Top + Dy, Right + Dx, Bottom + Dy}; }
  TRect Intersect(const TRect& O) const {
    return {std::max(Left, O.Left), std::max(Top, O.Top), std::min(Right, O.Right),
            std::min(Bottom, O.Bottom)};
  }
  TRect Union(const TRect& O) const {
    if (IsEmpty()) return O;
    if (O.IsEmpty()) return *this;
    return {std::min(Left, O.Left), std::min(Top, O.Top), std::max(Right, O.Right),
            std::max(Bottom, O.Bottom)};
  }
  bool Contains(const TPoint& P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int Left, int Top, int Width, int Height) {
  return {Left, Top, Left + Width, Top + Height};
}

// A colour as 0x00RRGGBB, the pixel layout of the bitmaps (cairo's RGB24).
using TColor = uint32_t;

constexpr TColor RGB(int R, int G, int B) {
  return (static_cast<TColor>(R & 255) << 16) | (static_cast<TColor>(G & 255) << 8) |
         static_cast<TColor>(B & 255);
}
constexpr int RedOf(TColor C) { return (C >> 16) & 255; }
constexpr int GreenOf(TColor C) { return (C >> 8) & 255; }
constexpr int BlueOf(TColor C) { return C & 255; }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
