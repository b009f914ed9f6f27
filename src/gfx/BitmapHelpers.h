#pragma once
// Colour-depth queries, palette remapping of bitmaps and the transparent copy through a
// mask that every see-through picture of the program is drawn with.
#include "platform/Canvas.h"

// The display shows at least 256 colours (8 bits per pixel or more).
bool HasAtLeast256Colors();
// The display shows exactly 256 colours.
bool Is256ColorDisplay();

// A copy of Bitmap whose every pixel is the nearest colour of Palette, marked as
// mapped to Palette.
TBitmap CopyBitmapWithPalette(const TPalette* Palette, const TBitmap& Bitmap);

// On a 256-colour display with a palette, Bitmap is redrawn into Palette; on a
// 256-colour display without one nothing happens; on any other display Bitmap becomes a
// plain display-format bitmap (its colours unchanged, no palette).
void RemapToPalette(const TPalette* Palette, TBitmap& Bitmap);

// The transparent copy: SourceRect of Mask onto DestRect with a bitwise AND, then
// SourceRect of Picture with a bitwise OR, stretching when the rectangles differ. The
// mask is white where the picture is see-through (and the picture black there), black
// elsewhere. DestCanvas's raster operation is left as it was.
void CopyRectMasked(const TRect& DestRect, TCanvas& DestCanvas, const TBitmap& Picture, const TRect& SourceRect,
                    const TBitmap& Mask);
// The same with the mask's own source rectangle.
void CopyRectMasked(const TRect& DestRect, TCanvas& DestCanvas, const TBitmap& Picture, const TRect& PictureRect,
                    const TBitmap& Mask, const TRect& MaskRect);
