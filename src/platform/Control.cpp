/*
 * TControl keeps a place, size and visibility relative to its TWinControl parent, and leaves
 * repainting, focus, capture and cursors to the form at the top of the parent chain. Changes of
 * bounds or visibility invalidate the affected area on the parent, then call UpdateCanvas so
 * window canvases follow. The coordinate helpers walk the parent chain, adding offsets or cutting
 * to each parent's client area. Leaving a parent or a form calls ForgetControl, so the form's
 * focus, capture, press, hover and in-use slots stop pointing into this control's subtree.
 */
#include "platform/Control.h"

#include "platform/Form.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // A form has no form above it to notify; every other control clears the form's references to
  // itself and its children before it leaves its parent.
  if (TForm* Form = ParentForm(); Form && Form != this) Form->ForgetControl(this);
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* NewParent) {
  if (NewParent == FParent) return;
  TForm* OldForm = ParentForm();
  TForm* NewForm = NewParent ? NewParent->ParentForm() : nullptr;
  // Focus, capture and hover belong to one form; a control that changes forms must
  // not stay the old form's focus or capture.
  if (OldForm && OldForm != NewForm && OldForm != this) OldForm->ForgetControl(this);
  if (FParent) FParent->RemoveControl(this);
  if (NewParent) NewParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes become zero, so SetWidth(-5) stores 0, and the no-change test compares the
  // clamped values.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const TRect Old = BoundsRect();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Both areas are invalidated: moving (0,0,10,10) to (20,0,10,10) must repaint the uncovered spot
  // and the new one. A hidden or unparented control has nothing on screen.
  if (FParent && FVisible) {
    FParent->InvalidateRect(Old);
    FParent->InvalidateRect(BoundsRect());
  }
  UpdateCanvas();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (FParent) FParent->InvalidateRect(BoundsRect());
  UpdateCanvas();
  if (!Value) {
    // Hiding also drops the capture, the pressed control and the focus held anywhere inside this
    // control.
    if (TForm* Form = ParentForm(); Form && Form != this) Form->ControlHidden(this);
  }
}

bool TControl::Showing() const {
  const TControl* C = this;
  // Checks this control and each ancestor below the top; the loop ends on the parentless top
  // control, which is checked after.
  for (; C->FParent; C = C->FParent) {
    if (!C->FVisible) return false;
  }
  // The top of the chain must be a form, and a shown one.
  return C->FVisible && dynamic_cast<const TForm*>(C) != nullptr;
}

void TControl::SetCursor(int Slot) {
  if (Slot == FCursor) return;
  FCursor = Slot;
  // The shown cursor is recomputed by the form from the last mouse position.
  if (TForm* Form = ParentForm()) Form->RefreshCursor();
}

TForm* TControl::ParentForm() const {
  const TControl* C = this;
  while (C->FParent) C = C->FParent;
  return dynamic_cast<TForm*>(const_cast<TControl*>(C));
}

TPoint TControl::FormOrigin() const {
  TPoint P;
  // The form's own Left and Top are its place on the screen; the loop stops before them. Example:
  // a button at (5, 3) in a panel at (10, 20) gives (15, 23).
  for (const TControl* C = this; C->FParent; C = C->FParent) {
    P.X += C->FLeft;
    P.Y += C->FTop;
  }
  return P;
}

TRect TControl::VisibleFormRect() const {
  if (!Showing()) return {};
  // Walk up, cutting the rectangle to each parent's client area on the way.
  TRect R = ClientRect();
  for (const TControl* C = this; C->FParent; C = C->FParent) {
    // Example: a 30x10 control at (5, 5) in a 20x20 parent becomes (5, 5, 35, 15) and is cut to
    // (5, 5, 20, 15) before the next level.
    R = R.Offset(C->FLeft, C->FTop).Intersect(C->FParent->ClientRect());
  }
  return R.IsEmpty() ? TRect{} : R;
}

bool TControl::IsWithin(const TControl* Ancestor) const {
  // The loop starts at this control, so a control counts as within itself.
  for (const TControl* C = this; C; C = C->FParent) {
    if (C == Ancestor) return true;
  }
  return false;
}

void TControl::Invalidate() { InvalidateRect(ClientRect()); }

void TControl::InvalidateRect(const TRect& R) {
  // Showing requires a form at the top, so Form is non-null below.
  if (!Showing()) return;
  TForm* Form = ParentForm();
  const TPoint O = FormOrigin();
  // R is cut to what shows through the parents, so areas a parent hides are never marked.
  Form->InvalidateFormRect(R.Offset(O.X, O.Y).Intersect(VisibleFormRect()));
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::Click() {
  // A copy, so that a handler may free its own control (the copy keeps the handler).
  TNotifyEvent Handler = OnClick;
  if (Handler) Handler(this);
}

void TControl::SetMouseCapture(bool Value) {
  TForm* Form = ParentForm();
  if (!Form) return;
  if (Value) {
    Form->SetCaptureControl(this);
  } else if (Form->CaptureControl() == this) {
    Form->SetCaptureControl(nullptr);
  }
}

bool TControl::MouseCapture() const {
  TForm* Form = ParentForm();
  return Form && Form->CaptureControl() == this;
}
