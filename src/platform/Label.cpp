/*
 * Shows one line of caption text on its parent's surface. When AutoSize is set, the caption and
 * font setters resize the label to its text and then invalidate it. Paint fills the background
 * unless Transparent and places the text by Alignment.
 */
#include "platform/Label.h"

#include "platform/ControlCanvas.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 65;
  FHeight = 17;
}

void TLabel::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetFont(const TFont& Value) {
  Font = Value;
  AdjustSize();
  Invalidate();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!AutoSize) return;
  TCanvas& Measure = MeasureCanvas();
  Measure.Font = Font;
  // An empty caption keeps the height of a line, as a space would.
  const std::string Text = FCaption.empty() ? " " : FCaption;
  const int W = Measure.TextWidth(Text), H = Measure.TextHeight(Text);
  // A right-aligned label grows to the left, keeping its right edge.
  const int L = Alignment == TAlignment::RightJustify ? FLeft + FWidth - W : FLeft;
  SetBounds(L, FTop, W, H);
}

void TLabel::Paint(TCanvas& Canvas) {
  if (!Transparent) {
    Canvas.Brush.Color = Color;
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.FillRect(ClientRect());
  }
  if (FCaption.empty()) return;
  Canvas.Font = Font;
  Canvas.Brush.Style = TBrushStyle::Clear;
  int X = 0;
  if (Alignment != TAlignment::LeftJustify) {
    const int Spare = FWidth - Canvas.TextWidth(FCaption);
    // With FWidth 65 and a 45-pixel caption, Spare is 20: right-justified text starts at 20,
    // centred text at 10.
    X = Alignment == TAlignment::RightJustify ? Spare : Spare / 2;
  }
  Canvas.TextOut(X, 0, FCaption);
}
