#pragma once
// Rectangle tests of the sprite engine and the board.
#include "support/Geometry.h"

// Right and bottom edges are outside.
bool PointInRect(const TPoint& P, const TRect& R);

// Rectangles that only touch along an edge also meet.
bool RectsMeet(const TRect& A, const TRect& B);

// Where a picture of Width by Height goes in a client area of ClientWidth by
// ClientHeight: stretched over all of it, centred in it, or at its top left corner.
TRect PlacePicture(int ClientWidth, int ClientHeight, int Width, int Height, bool Stretch, bool Center);
