#pragma once
// A windowless control painted by its owner (OnPaint).
#include "platform/GraphicControl.h"

class TPaintBox : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TNotifyEvent OnPaint;
  void Paint(TCanvas& Canvas) override;
};
