#pragma once
// A windowed control: it holds child controls and has a colour and a font.
#include <memory>
#include <vector>

#include "platform/Control.h"

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  bool IsWindowed() const override { return true; }
  // Children in z-order (first is bottom); windowed children paint above windowless.
  const std::vector<TControl*>& Controls() const { return FControls; }
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* ControlAt(int Index) const { return FControls[Index]; }
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  // The topmost visible, enabled child under P (control coordinates), or nullptr.
  TControl* ControlAtPos(TPoint P) const;

  // A canvas onto this control's area of the form surface (the window canvas);
  // what is drawn through it is presented at once, and windowed controls above it
  // are painted again over what it drew. It stays valid and follows the control
  // when it moves, so it can be kept (a wipe draws through it across many ticks).
  // Paint draws on the canvas it is given, not on this one.
  TCanvas& Canvas();

  TColor Color = clWhite;
  TFont Font;

  // Paints the background (Color) by default.
  void Paint(TCanvas& Canvas) override;

 protected:
  void UpdateCanvas() override;

 private:
  std::vector<TControl*> FControls;
  std::unique_ptr<TCanvas> FCanvas;
};
