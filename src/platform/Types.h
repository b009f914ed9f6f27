#pragma once
// Geometry and colour types shared by the whole platform layer.
#include <cstdint>

#include "support/Geometry.h"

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
