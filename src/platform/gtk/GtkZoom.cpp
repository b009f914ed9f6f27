/*
 * Picks whole-number zooms for a game window and maps points and rectangles between logical pixels
 * and the window area. ZoomToFit is the base of every other function here. InitialZoom,
 * LargestChosenZoom and WindowZoomFor size a window from the monitor's work area, while
 * ViewForArea fixes the zoom and centring that the three mapping functions then use.
 */
#include "platform/gtk/GtkZoom.h"

#include <algorithm>
#include <cmath>

int ZoomToFit(int Width, int Height, int AvailWidth, int AvailHeight) {
  if (Width <= 0 || Height <= 0) return 1;
  // Integer division rounds each axis down: 320 by 200 into 1000 by 700 gives min(3, 3) = 3.
  return std::max(1, std::min(AvailWidth / Width, AvailHeight / Height));
}

int InitialZoom(int Width, int Height, int ExtraHeight, int WorkWidth, int WorkHeight, int Wanted) {
  if (Wanted > 0) return std::min(Wanted, ZoomToFit(Width, Height, WorkWidth, WorkHeight - ExtraHeight));
  const int AvailWidth = WorkWidth * 85 / 100;
  const int AvailHeight = WorkHeight * 85 / 100 - ExtraHeight;
  return ZoomToFit(Width, Height, AvailWidth, AvailHeight);
}

int LargestChosenZoom(int Width, int Height, int ExtraHeight, int WorkWidth, int WorkHeight) {
  return ZoomToFit(Width, Height, WorkWidth, WorkHeight * 95 / 100 - ExtraHeight);
}

int WindowZoomFor(int Chosen, int Width, int Height, int ExtraHeight, int WorkWidth, int WorkHeight) {
  if (Chosen <= 0) return InitialZoom(Width, Height, ExtraHeight, WorkWidth, WorkHeight);
  return std::min(Chosen, LargestChosenZoom(Width, Height, ExtraHeight, WorkWidth, WorkHeight));
}

TZoomView ViewForArea(int Width, int Height, int AreaWidth, int AreaHeight) {
  TZoomView View;
  View.Zoom = ZoomToFit(Width, Height, AreaWidth, AreaHeight);
  // With a 320-wide game in a 1000-wide area at zoom 3 this is (1000 - 960) / 2 = 20. It is
  // clamped at 0 when the forced zoom of 1 is still wider than the area.
  View.OffsetX = std::max(0, (AreaWidth - Width * View.Zoom) / 2);
  View.OffsetY = std::max(0, (AreaHeight - Height * View.Zoom) / 2);
  return View;
}

TPoint AreaToLogical(const TZoomView& View, double X, double Y) {
  // Floor rather than a cast alone, so that X = 19 with offset 20 and zoom 3 gives -1, not 0, and
  // stays outside the game.
  return {static_cast<int>(std::floor((X - View.OffsetX) / View.Zoom)),
          static_cast<int>(std::floor((Y - View.OffsetY) / View.Zoom))};
}

TRect LogicalToArea(const TZoomView& View, const TRect& R) {
  return {View.OffsetX + R.Left * View.Zoom, View.OffsetY + R.Top * View.Zoom,
          View.OffsetX + R.Right * View.Zoom, View.OffsetY + R.Bottom * View.Zoom};
}

TRect AreaToLogicalTouched(const TZoomView& View, const TRect& R) {
  const TPoint TopLeft = AreaToLogical(View, R.Left, R.Top);
  // Right and Bottom are exclusive, so the last area pixel inside is Right - 1; the + 1 below
  // makes the result exclusive again.
  const TPoint BottomRight = AreaToLogical(View, R.Right - 1, R.Bottom - 1);
  return {TopLeft.X, TopLeft.Y, BottomRight.X + 1, BottomRight.Y + 1};
}
