/*
 * Three free rectangle helpers: a point test whose right and bottom edges are excluded, an overlap
 * test that counts touching edges, and picture placement in a client area.
 */
#include "support/RectUtils.h"

bool PointInRect(const TPoint& P, const TRect& R) {
  return R.Left <= P.X && P.X < R.Right && R.Top <= P.Y && P.Y < R.Bottom;
}

bool RectsMeet(const TRect& A, const TRect& B) {
  return !(A.Right < B.Left || A.Left > B.Right || A.Bottom < B.Top || A.Top > B.Bottom);
}

TRect PlacePicture(int ClientWidth, int ClientHeight, int Width, int Height, bool Stretch, bool Center) {
  if (Stretch) return {0, 0, ClientWidth, ClientHeight};
  // Integer division rounds toward zero, so a 101-wide picture in a 100-wide client gets 0 as its
  // left edge, not -1.
  if (Center) return Bounds((ClientWidth - Width) / 2, (ClientHeight - Height) / 2, Width, Height);
  return {0, 0, Width, Height};
}
