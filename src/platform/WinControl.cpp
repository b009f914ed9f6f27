#include <algorithm>

#include "platform/WinControl.h"

#include "platform/ControlCanvas.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  DestroyComponents();
  // Children owned elsewhere (a panel lent by another form) stay alive: they only
  // lose their parent. The form must forget them while the chain is still whole.
  if (TForm* Form = ParentForm(); Form && Form != this) Form->ForgetControl(this);
  for (TControl* Child : FControls) {
    Child->FParent = nullptr;
    Child->UpdateCanvas();
  }
  FControls.clear();
}

void TWinControl::InsertControl(TControl* Control) {
  if (!Control || Control->FParent == this) return;
  if (Control->FParent) Control->FParent->RemoveControl(Control);
  Control->FParent = this;
  FControls.push_back(Control);
  if (Control->Visible()) InvalidateRect(Control->BoundsRect());
  Control->UpdateCanvas();
}

void TWinControl::RemoveControl(TControl* Control) {
  auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end()) return;
  FControls.erase(It);
  Control->FParent = nullptr;
  if (Control->Visible() && !Destroying()) InvalidateRect(Control->BoundsRect());
  Control->UpdateCanvas();
}

TControl* TWinControl::ControlAtPos(TPoint P) const {
  // Windowed children lie above all windowless ones; within each kind the later child
  // lies above the earlier.
  for (bool Windowed : {true, false}) {
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
      TControl* C = *It;
      if (C->IsWindowed() != Windowed || !C->Visible() || !C->Enabled) continue;
      if (C->BoundsRect().Contains(P)) return C;
    }
  }
  return nullptr;
}

TCanvas& TWinControl::Canvas() {
  if (!FCanvas) {
    FCanvas = MakeControlCanvas(*this);
    FCanvas->Font = Font;
    FCanvas->Brush.Color = Color;
  }
  AimControlCanvas(*FCanvas, *this);
  return *FCanvas;
}

void TWinControl::UpdateCanvas() {
  if (FCanvas) AimControlCanvas(*FCanvas, *this);
  for (TControl* Child : FControls) Child->UpdateCanvas();
}

void TWinControl::Paint(TCanvas& Canvas) {
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.FillRect(ClientRect());
}
