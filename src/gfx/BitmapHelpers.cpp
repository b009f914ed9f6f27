/*
 * Answers colour-depth questions from the backend's display depth, remaps bitmaps to a palette,
 * and draws see-through pictures by ANDing a mask and then ORing the picture onto a canvas.
 */
#include "gfx/BitmapHelpers.h"

#include "platform/Backend.h"

bool HasAtLeast256Colors() { return Backend().DisplayDepth() >= 8; }

bool Is256ColorDisplay() { return Backend().DisplayDepth() == 8; }

TBitmap CopyBitmapWithPalette(const TPalette* Palette, const TBitmap& Bitmap) {
  TBitmap Copy(Bitmap);
  if (Palette) {
    MapToPalette(Copy, *Palette);
    Copy.Palette = Palette;
  }
  return Copy;
}

void RemapToPalette(const TPalette* Palette, TBitmap& Bitmap) {
  // Only an exactly 8-bit display uses a palette; a palette-less bitmap there is left untouched.
  if (Is256ColorDisplay()) {
    if (Palette) Bitmap = CopyBitmapWithPalette(Palette, Bitmap);
    return;
  }
  // Every bitmap already holds display pixels; it only stops being a palette bitmap.
  Bitmap.Palette = nullptr;
}

void CopyRectMasked(const TRect& DestRect, TCanvas& DestCanvas, const TBitmap& Picture, const TRect& SourceRect,
                    const TBitmap& Mask) {
  // The mask is read from the same rectangle as the picture.
  CopyRectMasked(DestRect, DestCanvas, Picture, SourceRect, Mask, SourceRect);
}

void CopyRectMasked(const TRect& DestRect, TCanvas& DestCanvas, const TBitmap& Picture, const TRect& PictureRect,
                    const TBitmap& Mask, const TRect& MaskRect) {
  // The canvas's copy mode is saved and put back, so later drawing on the same canvas keeps its
  // own raster operation.
  const TCopyMode Saved = DestCanvas.CopyMode;
  DestCanvas.CopyMode = TCopyMode::SrcAnd;
  DestCanvas.CopyRect(DestRect, Mask, MaskRect);
  DestCanvas.CopyMode = TCopyMode::SrcPaint;
  DestCanvas.CopyRect(DestRect, Picture, PictureRect);
  DestCanvas.CopyMode = Saved;
}
