/*
 * Paints the base control's background, then draws the caption centred both ways over it with a
 * clear brush.
 */
#include "platform/Panel.h"

TCustomPanel::TCustomPanel(TComponent* AOwner) : TWinControl(AOwner) {
  Color = clSilver;
  FWidth = 185;
  FHeight = 41;
}

void TCustomPanel::Paint(TCanvas& Canvas) {
  TWinControl::Paint(Canvas);
  if (Caption.empty()) return;
  Canvas.Font = Font;
  Canvas.Brush.Style = TBrushStyle::Clear;
  Canvas.TextOut((FWidth - Canvas.TextWidth(Caption)) / 2, (FHeight - Canvas.TextHeight(Caption)) / 2, Caption);
}
