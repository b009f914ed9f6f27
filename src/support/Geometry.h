#pragma once
// Points and rectangles. They live down here, below the platform layer, because the
// small rectangle helpers of the support units need them as much as the controls do.
#include <algorithm>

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
