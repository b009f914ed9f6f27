#pragma once
// A windowless control: it draws on its parent's surface.
#include <memory>

#include "platform/Control.h"

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  ~TGraphicControl() override;
  // A canvas that paints on the parent's surface, clipped to this control; what it
  // draws is presented at once. While the control paints, it is the paint canvas
  // (clipped to the area being repainted, presented with the whole repaint).
  TCanvas& Canvas();

 protected:
  void UpdateCanvas() override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
  TCanvas* FPaintCanvas = nullptr;
  friend class TForm;
};
