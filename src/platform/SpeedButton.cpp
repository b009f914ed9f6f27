/*
 * A windowless flat button. Paint draws a silver face with a one-pixel raised edge, which becomes
 * sunken while FDown, and a centred caption. A left press on an enabled button sets FDown and any
 * release clears it. Each repaints before passing the event to the base control.
 */
#include "platform/SpeedButton.h"

void TSpeedButton::Paint(TCanvas& Canvas) {
  const TRect R = ClientRect();
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Brush.Color = clSilver;
  Canvas.FillRect(R);
  // A raised edge, sunken while pressed.
  const TColor Light = FDown ? clGray : clWhite, Dark = FDown ? clWhite : clGray;
  Canvas.Brush.Color = Light;
  Canvas.FillRect({R.Left, R.Top, R.Right, R.Top + 1});
  Canvas.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom});
  Canvas.Brush.Color = Dark;
  Canvas.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom});
  Canvas.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom});
  if (Caption.empty()) return;
  Canvas.Font = Font;
  if (!Enabled) Canvas.Font.Color = clGray;
  Canvas.Brush.Style = TBrushStyle::Clear;
  // While pressed, the text moves one pixel right and down, so it sinks along with the face.
  const int Shift = FDown ? 1 : 0;
  Canvas.TextOut((FWidth - Canvas.TextWidth(Caption)) / 2 + Shift, (FHeight - Canvas.TextHeight(Caption)) / 2 + Shift,
                 Caption);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::Left && Enabled) {
    FDown = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FDown) {
    FDown = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}
