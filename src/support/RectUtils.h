#pragma once
// Rectangle tests of the sprite engine and the board.
#include "support/Geometry.h"

// Right and bottom edges are outside.
bool PointInRect(const TPoint& P, const TRect& R);

// Rectangles that only touch along an edge also meet.
bool RectsMeet(const TRect& A, const TRect& B);
