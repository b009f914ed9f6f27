#pragma once
// Controls: a place on the parent, visibility, a cursor, mouse events and repainting
// through the form. TGraphicControl and TWinControl are the two kinds.
#include <functional>

#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Component.h"

class TWinControl;
class TForm;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Cursor slots (see the cursors unit); 0 is the default arrow.
constexpr int crDefault = 0;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;  // leaves its parent

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* NewParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int V) { SetBounds(FLeft, FTop, FWidth, V); }
  // Invalidates the old and the new area on the parent.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }

  bool Visible() const { return FVisible; }
  // Invalidates the control's area on the parent.
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent up to the form visible.
  bool Showing() const;
  bool Enabled = true;

  int Cursor() const { return FCursor; }
  void SetCursor(int Slot);

  // The control covers all of its area (the parent need not paint under it).
  bool Opaque = false;

  virtual bool IsWindowed() const { return false; }
  TForm* ParentForm() const;
  // Position of the control's (0, 0) in its form's client coordinates.
  TPoint FormOrigin() const;
  // The part of the control visible through all its parents, in form coordinates.
  TRect VisibleFormRect() const;

  // Marks the control's area for repainting (without erasing).
  void Invalidate();
  void InvalidateRect(const TRect& R);  // R in control coordinates

  // Paints the control on Canvas, whose (0, 0) is the control's top-left and whose
  // clip is the area being repainted. Windowless controls draw on their parent's surface.
  virtual void Paint(TCanvas& Canvas) { (void)Canvas; }

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick;

  // Input dispatch (called by the form with control coordinates).
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void Click();

  // Mouse capture: all mouse events go to this control until released (also by a
  // left-button release on it).
  void SetMouseCapture(bool Value);
  bool MouseCapture() const;

  // True when Ancestor is this control or one of its parents.
  bool IsWithin(const TControl* Ancestor) const;

 protected:
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  int FCursor = crDefault;
  // The control moved, was shown or hidden, or changed its parent: window canvases in
  // the subtree must follow.
  virtual void UpdateCanvas() {}
  friend class TWinControl;
};
