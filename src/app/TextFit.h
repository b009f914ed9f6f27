#pragma once
// Texts that keep their distance from the frames around them. A text is measured by
// its ink, the pixels it really colours, rather than by its advance: italic letters lean
// out past their advance, and a typed line's shadow lies a pixel beside it. A text too
// wide for its room is shown in a smaller size of the same face rather than cut or run
// into the frame.
#include <functional>
#include <string>

#include "platform/Canvas.h"

// The columns and rows a text's ink covers, drawn with its top-left at (0, 0); Right and
// Bottom lie one past the last inked column and row. Empty when nothing is inked.
struct TInk {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  int Width() const { return Empty() ? 0 : Right - Left; }
};

// How a text is drawn at (X, Y) on a canvas whose font and brush are set.
using TDrawText = std::function<void(TCanvas& Canvas, int X, int Y)>;

// The ink of what Draw draws in Font, a drawing that advances about Advance pixels.
TInk MeasureInk(const TFont& Font, int Advance, const TDrawText& Draw);
// The ink of Text written once with TextOut in Font.
TInk TextInk(const TFont& Font, const std::string& Text);

// Font itself when Fits(Font); otherwise the largest smaller size of it that fits (never
// below half its size, which every text of the game fits long before).
TFont FitFont(const TFont& Font, const std::function<bool(const TFont&)>& Fits);
// The same for Text written once with TextOut at x = 0, whose ink must end before
// column Right.
TFont FitTextFont(const TFont& Font, const std::string& Text, int Right);
// FitTextFont, and how far down the smaller text goes so that its foot (the bottom of its
// ink) stays where the text's foot was in Font.
struct TFittedText {
  TFont Font;
  int Down = 0;
};
TFittedText FitTextKeepingFoot(const TFont& Font, const std::string& Text, int Right);
