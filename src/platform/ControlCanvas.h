#pragma once
// Aims a control's own canvas at its area of the form surface. Controls that are not
// showing get no target, so whatever is drawn through their canvas goes nowhere.
#include "platform/Form.h"

inline void AimControlCanvas(TCanvas& Canvas, TControl& Control) {
  TForm* Form = Control.ParentForm();
  const TRect Visible = Form ? Control.VisibleFormRect() : TRect{};
  if (Visible.IsEmpty()) {
    Canvas.SetTarget(nullptr);
    return;
  }
  const TPoint Origin = Control.FormOrigin();
  Canvas.SetTarget(&Form->Surface(), Origin, Visible.Offset(-Origin.X, -Origin.Y));
}

// A canvas whose writes reach the screen at once (see TForm::CanvasChanged).
inline std::unique_ptr<TCanvas> MakeControlCanvas(TControl& Control) {
  auto Canvas = std::make_unique<TCanvas>();
  Canvas->OnChanged = [&Control](const TRect& R) {
    if (TForm* Form = Control.ParentForm()) Form->CanvasChanged(&Control, R);
  };
  return Canvas;
}

// A canvas without a target, for measuring text outside painting.
inline TCanvas& MeasureCanvas() {
  static TCanvas Canvas;
  return Canvas;
}
