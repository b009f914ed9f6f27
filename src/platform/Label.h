#pragma once
// A line of text on the parent's surface.
#include <string>

#include "platform/GraphicControl.h"

enum class TAlignment { LeftJustify, RightJustify, Center };

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);  // resizes when AutoSize, invalidates
  TFont Font;
  void SetFont(const TFont& Value);
  TColor Color = clWhite;
  bool Transparent = false;
  TAlignment Alignment = TAlignment::LeftJustify;
  bool AutoSize = true;
  void Paint(TCanvas& Canvas) override;
  void Loaded() override;  // takes the size of the text when AutoSize

 private:
  std::string FCaption;
  void AdjustSize();
};
