/*
 * Returns the paint canvas while one is set, else the control's own canvas, made on first use and
 * re-aimed at the control each time.
 */
#include "platform/GraphicControl.h"

#include "platform/ControlCanvas.h"

TGraphicControl::~TGraphicControl() = default;

TCanvas& TGraphicControl::Canvas() {
  if (FPaintCanvas) return *FPaintCanvas;
  if (!FCanvas) FCanvas = MakeControlCanvas(*this);
  AimControlCanvas(*FCanvas, *this);
  return *FCanvas;
}

void TGraphicControl::UpdateCanvas() {
  if (FCanvas) AimControlCanvas(*FCanvas, *this);
}
