#pragma once
// A windowed panel: background colour and a centred caption.
#include <string>

#include "platform/WinControl.h"

class TCustomPanel : public TWinControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);
  std::string Caption;
  // The background colour and the caption, centred.
  void Paint(TCanvas& Canvas) override;
};
using TPanel = TCustomPanel;
