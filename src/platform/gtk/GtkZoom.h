#pragma once
// How a form's logical client area is shown in a window: scaled by a whole number so
// that every logical pixel stays a sharp square, and centred with black borders when
// the window is larger (full screen).
#include "platform/Types.h"

struct TZoomView {
  int Zoom = 1;
  int OffsetX = 0, OffsetY = 0;  // where the logical (0, 0) lies in the window area
};

// The largest whole zoom at which Width by Height fits into AvailWidth by AvailHeight;
// at least 1, so a tiny screen still shows the whole game (cut off at the edges).
int ZoomToFit(int Width, int Height, int AvailWidth, int AvailHeight);

// The zoom a new window starts with: the largest that fits about 85% of the monitor's
// work area, leaving ExtraHeight (the menu bar) above the game. A Wanted zoom (above
// 0, the player's choice) is taken as long as the window fits the whole work area;
// beyond that, the largest that does.
int InitialZoom(int Width, int Height, int ExtraHeight, int WorkWidth, int WorkHeight, int Wanted = 0);

// The largest zoom a player may choose: the window fills at most the work area (less a
// margin for the window's title bar), leaving ExtraHeight (the menu bar) above the game.
int LargestChosenZoom(int Width, int Height, int ExtraHeight, int WorkWidth, int WorkHeight);

// The zoom a window shows at: Chosen 0 is InitialZoom, any other is that zoom, never
// more than LargestChosenZoom.
int WindowZoomFor(int Chosen, int Width, int Height, int ExtraHeight, int WorkWidth, int WorkHeight);

// The view of a Width by Height logical area inside an AreaWidth by AreaHeight window area.
TZoomView ViewForArea(int Width, int Height, int AreaWidth, int AreaHeight);

// A point of the window area in logical coordinates; points left of or above the
// game give negative values (the mouse outside the game while a button is held).
TPoint AreaToLogical(const TZoomView& View, double X, double Y);

// A logical rectangle in window-area coordinates.
TRect LogicalToArea(const TZoomView& View, const TRect& R);

// The logical pixels that an area rectangle touches (rounded outwards); those outside
// the game have negative or too large coordinates.
TRect AreaToLogicalTouched(const TZoomView& View, const TRect& R);
