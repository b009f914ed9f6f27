#pragma once
// A flat button without a window that clicks on release.
#include <string>

#include "platform/GraphicControl.h"

class TSpeedButton : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  std::string Caption;
  TFont Font;
  void Paint(TCanvas& Canvas) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  bool FDown = false;
};
