/*
 * Measures text by drawing it and scanning the pixels, then shrinks fonts until the ink fits.
 * MeasureInk does the drawing and scanning; TextInk feeds it a TextOut and that text's advance.
 * FitFont lowers the height one step at a time, and FitTextFont tests each step's ink against a
 * right edge. FitTextKeepingFoot measures the ink at both sizes to find the vertical shift.
 */
#include "app/TextFit.h"

#include <algorithm>

#include "platform/Bitmap.h"

TInk MeasureInk(const TFont& Font, int Advance, const TDrawText& Draw) {
  // White on black on a scratch picture with room all round for what leans or hangs
  // out of the advance; every pixel that is not black is ink.
  const int Pad = std::max(Font.Height, 1);
  // With height 32 and advance 60, the scratch picture is 124 by 96 and the text is drawn at (32,
  // 32).
  TBitmap Scratch(std::max(Advance, 0) + 2 * Pad, 3 * Pad, clBlack);
  {
    TCanvas Canvas(&Scratch);
    Canvas.Font = Font;
    Canvas.Font.Color = clWhite;
    Canvas.Brush.Style = TBrushStyle::Clear;
    Draw(Canvas, Pad, Pad);
  }
  TInk Ink{Scratch.Width(), Scratch.Height(), 0, 0};
  for (int Y = 0; Y < Scratch.Height(); ++Y)
    for (int X = 0; X < Scratch.Width(); ++X)
      if (Scratch.Pixel(X, Y) != clBlack) {
        // Subtracting Pad makes the ink relative to the drawing origin; overhangs give negative
        // Left or Top.
        Ink.Left = std::min(Ink.Left, X - Pad);
        Ink.Right = std::max(Ink.Right, X - Pad + 1);
        Ink.Top = std::min(Ink.Top, Y - Pad);
        Ink.Bottom = std::max(Ink.Bottom, Y - Pad + 1);
      }
  // When nothing is inked, Right and Bottom keep their starting 0, and an empty TInk is returned.
  if (Ink.Right == 0 && Ink.Bottom == 0) return {};
  return Ink;
}

TInk TextInk(const TFont& Font, const std::string& Text) {
  TBitmap Unused(1, 1);
  TCanvas Measure(&Unused);
  Measure.Font = Font;
  return MeasureInk(Font, Measure.TextWidth(Text), [&](TCanvas& Canvas, int X, int Y) { Canvas.TextOut(X, Y, Text); });
}

TFont FitFont(const TFont& Font, const std::function<bool(const TFont&)>& Fits) {
  TFont Fitted = Font;
  while (!Fits(Fitted) && Fitted.Height > Font.Height / 2) --Fitted.Height;
  return Fitted;
}

TFont FitTextFont(const TFont& Font, const std::string& Text, int Right) {
  return FitFont(Font, [&](const TFont& F) { return TextInk(F, Text).Right <= Right; });
}

TFittedText FitTextKeepingFoot(const TFont& Font, const std::string& Text, int Right) {
  TFittedText Fitted{FitTextFont(Font, Text, Right)};
  // When the ink bottom is 30 at full size and 24 when shrunk, the text moves 6 pixels down.
  if (Fitted.Font.Height != Font.Height) Fitted.Down = TextInk(Font, Text).Bottom - TextInk(Fitted.Font, Text).Bottom;
  return Fitted;
}
