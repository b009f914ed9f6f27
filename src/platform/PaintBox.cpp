#include "platform/PaintBox.h"

// The handler draws through Canvas(), which is the paint canvas while this runs.
void TPaintBox::Paint(TCanvas& Canvas) {
  (void)Canvas;
  if (OnPaint) OnPaint(this);
}
