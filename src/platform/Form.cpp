#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/ControlCanvas.h"
#include "platform/Edit.h"
#include "platform/GraphicControl.h"
#include "platform/MainMenu.h"
#include "platform/PadInput.h"
#include "support/OnExit.h"

namespace {

// More waiting rectangles than this are merged into one: past that point, one larger
// repaint costs less than many small ones.
constexpr size_t kMaxDirtyRects = 48;

bool Covers(const TRect& Outer, const TRect& Inner) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

// The canvases that paints draw on. They are kept from one paint to the next, since a
// canvas that has drawn text keeps its Pango layout and a fresh one costs more than the
// text itself. Paints nest (a paint may pump messages), so there is one per depth.
class TPaintCanvas {
 public:
  TPaintCanvas(TBitmap* Target, TPoint Origin, const TRect& Clip) {
    static std::vector<std::unique_ptr<TCanvas>> Pool;
    if (Depth == Pool.size()) Pool.push_back(std::make_unique<TCanvas>());
    FCanvas = Pool[Depth++].get();
    FCanvas->Font = TFont();
    FCanvas->Brush = TBrush();
    FCanvas->Pen = TPen();
    FCanvas->CopyMode = TCopyMode::SrcCopy;
    FCanvas->SetTarget(Target, Origin, Clip);
  }
  ~TPaintCanvas() {
    FCanvas->SetTarget(nullptr);
    --Depth;
  }
  TPaintCanvas(const TPaintCanvas&) = delete;
  TPaintCanvas& operator=(const TPaintCanvas&) = delete;
  TCanvas& Canvas() { return *FCanvas; }

 private:
  static inline size_t Depth = 0;
  TCanvas* FCanvas;
};

}  // namespace

// Marks a control as in use by the running dispatch or paint. ForgetControl clears the
// slot when the control is freed or leaves the form meanwhile, so the caller can see
// that it must not touch the control again.
class TInUseGuard {
 public:
  TInUseGuard(TForm& Form, TControl* Control) : FForm(Form), FIndex(Form.FInUse.size()) {
    Form.FInUse.push_back(Control);
  }
  ~TInUseGuard() { FForm.FInUse.pop_back(); }
  TInUseGuard(const TInUseGuard&) = delete;
  TInUseGuard& operator=(const TInUseGuard&) = delete;
  bool Alive() const { return FForm.FInUse[FIndex] != nullptr; }

 private:
  TForm& FForm;
  size_t FIndex;
};

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  Color = clSilver;
  if (Application) Application->RegisterForm(this);
}

TForm::~TForm() {
  DestroyComponents();
  FNative.reset();
  if (Application) Application->UnregisterForm(this);
}

void TForm::Loaded() {
  for (size_t I = 0; I < Components().size(); ++I) {
    TComponent* C = Components()[I];
    if (C->Loading()) C->Loaded();
  }
  TWinControl::Loaded();
  if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
  if (FDestroySent) return;
  FDestroySent = true;
  if (OnDestroy) OnDestroy(this);
}

void TForm::SetCaption(const std::string& Value) {
  FCaption = Value;
  if (FNative) FNative->SetTitle(Value);
}

void TForm::SetAccessible(const std::string& Name, std::function<std::string()> Describe) {
  FAccessibleName = Name;
  FDescribe = std::move(Describe);
  if (FNative) FNative->SetAccessible(FAccessibleName, FDescribe);
}

void TForm::SetClientSize(int W, int H) { SetBounds(FLeft, FTop, W, H); }

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Left and Top are the window's place on the screen; they never move the surface.
  FLeft = ALeft;
  FTop = ATop;
  const bool Resized = std::max(AWidth, 0) != FWidth || std::max(AHeight, 0) != FHeight;
  HandleResize(AWidth, AHeight);
  if (Resized && FNative) FNative->SetClientSize(FWidth, FHeight);
}

void TForm::HandleResize(int AClientWidth, int AClientHeight) {
  AClientWidth = std::max(AClientWidth, 0);
  AClientHeight = std::max(AClientHeight, 0);
  if (AClientWidth == FWidth && AClientHeight == FHeight) return;
  FWidth = AClientWidth;
  FHeight = AClientHeight;
  FSurface.SetSize(FWidth, FHeight, Color);
  UpdateCanvas();
  FDirty.clear();
  InvalidateFormRect(ClientRect());
  if (OnResize) OnResize(this);
}

void TForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  if (FMenu) FMenu->OnChange = nullptr;
  FMenu = Value;
  if (FMenu) {
    FMenu->OnChange = [this] {
      if (FNative) FNative->MenuChanged();
    };
  }
  if (FNative) FNative->SetMenu(FMenu);
}

void TForm::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  if (FNative) FNative->SetBorderless(Value == TBorderStyle::None);
}

void TForm::SetWindowState(TWindowState Value) {
  // The keys held now may be let go while the window changes; their release is not
  // heard for certain.
  if (Value != FWindowState) HandleKeysLost();
  FWindowState = Value;
  if (FNative) FNative->SetFullScreen(Value == TWindowState::Maximized);
}

void TForm::CreateNative() {
  FNative = Backend().CreateNativeWindow(*this);
  FNative->SetTitle(FCaption);
  FNative->SetClientSize(FWidth, FHeight);
  FNative->SetBorderless(FBorderStyle == TBorderStyle::None);
  if (FMenu) FNative->SetMenu(FMenu);
  if (FDescribe) FNative->SetAccessible(FAccessibleName, FDescribe);
  if (FWindowState == TWindowState::Maximized) FNative->SetFullScreen(true);
  FShownCursor = -1;
}

void TForm::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (Value) {
    if (!FNative) CreateNative();
    FVisible = true;
    FClosed = false;
    if (FSurface.Width() != FWidth || FSurface.Height() != FHeight) FSurface.SetSize(FWidth, FHeight, Color);
    UpdateCanvas();
    FDirty.clear();
    InvalidateFormRect(ClientRect());
    if (OnShow) OnShow(this);
    if (FVisible && FNative) FNative->Show();
  } else {
    FVisible = false;
    FDirty.clear();
    FMouseDownControl = nullptr;
    FHoverControl = nullptr;
    FMouseInside = false;
    if (FCaptureControl) SetCaptureControl(nullptr);
    UpdateCanvas();
    if (FNative) FNative->Hide();
  }
}

void TForm::Close() {
  bool CanClose = true;
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
  if (!CanClose) return;
  if (OnClose) OnClose(this);
  FClosed = true;
  Hide();
  if (Application && Application->MainForm() == this) Application->Terminate();
}

// --- Painting -------------------------------------------------------------------------

void TForm::InvalidateFormRect(const TRect& R) {
  if (FDestroying || !FVisible) return;
  const TRect Area = R.Intersect(ClientRect());
  if (Area.IsEmpty()) return;
  for (const TRect& D : FDirty) {
    if (Covers(D, Area)) return;
  }
  std::erase_if(FDirty, [&](const TRect& D) { return Covers(Area, D); });
  FDirty.push_back(Area);
  if (FDirty.size() > kMaxDirtyRects) {
    TRect All;
    for (const TRect& D : FDirty) All = All.Union(D);
    FDirty.assign(1, All);
  }
}

void TForm::PresentFormRect(const TRect& R) {
  if (!FNative || !FVisible) return;
  const TRect Area = R.Intersect(ClientRect());
  if (!Area.IsEmpty()) FNative->Present(Area);
}

void TForm::PaintPending() {
  // A Paint handler that pumps messages (a panel running its wipe) brings us back
  // here; what was invalidated meanwhile waits for the next round.
  if (FPainting || FDirty.empty()) return;
  if (!FVisible) {
    FDirty.clear();
    return;
  }
  FPainting = true;
  TOnExit Done([this] { FPainting = false; });
  // FPainting keeps this from running again inside, so one list of rectangles serves.
  std::vector<TRect>& Rects = FPaintingRects;
  Rects.swap(FDirty);
  for (const TRect& R : Rects) PaintRect(R);
  if (FNative && FVisible) {
    for (const TRect& R : Rects) FNative->Present(R);
  }
  Rects.clear();
}

void TForm::PaintRect(const TRect& R) { PaintTree(this, {0, 0}, R.Intersect(ClientRect())); }

// Paints Clip (form coordinates, inside Control) of a windowed control in z-order:
// the control itself, its windowless children, then its windowed children with their
// own subtrees. Answers false when Control was freed while it painted.
bool TForm::PaintTree(TWinControl* Control, TPoint Origin, const TRect& Clip) {
  if (Clip.IsEmpty()) return true;
  TInUseGuard Guard(*this, Control);
  // An opaque windowed child covering all of Clip hides everything below it.
  size_t First = 0;
  bool Covered = false;
  const std::vector<TControl*>& Kids = Control->Controls();
  for (size_t I = Kids.size(); I-- > 0;) {
    TControl* C = Kids[I];
    if (C->IsWindowed() && C->Visible() && C->Opaque && Covers(C->BoundsRect().Offset(Origin.X, Origin.Y), Clip)) {
      First = I;
      Covered = true;
      break;
    }
  }
  if (!Covered) {
    TPaintCanvas Paint(&FSurface, Origin, Clip.Offset(-Origin.X, -Origin.Y));
    TCanvas& Canvas = Paint.Canvas();
    Canvas.Font = Control->Font;
    Canvas.Brush.Color = Control->Color;
    Control->Paint(Canvas);
    if (!Guard.Alive()) return false;
    for (size_t I = 0; I < Control->Controls().size(); ++I) {
      TControl* C = Control->Controls()[I];
      if (C->IsWindowed() || !C->Visible()) continue;
      PaintGraphic(C, Origin, Clip);
      if (!Guard.Alive()) return false;
    }
  }
  for (size_t I = First; I < Control->Controls().size(); ++I) {
    TControl* C = Control->Controls()[I];
    if (!C->IsWindowed() || !C->Visible()) continue;
    const TRect Box = C->BoundsRect().Offset(Origin.X, Origin.Y);
    PaintTree(static_cast<TWinControl*>(C), {Box.Left, Box.Top}, Box.Intersect(Clip));
    if (!Guard.Alive()) return false;
  }
  return true;
}

void TForm::PaintGraphic(TControl* Control, TPoint Origin, const TRect& Clip) {
  const TRect Box = Control->BoundsRect().Offset(Origin.X, Origin.Y);
  const TRect Area = Box.Intersect(Clip);
  if (Area.IsEmpty()) return;
  TPaintCanvas Paint(&FSurface, {Box.Left, Box.Top}, Area.Offset(-Box.Left, -Box.Top));
  TCanvas& Canvas = Paint.Canvas();
  TInUseGuard Guard(*this, Control);
  // While it paints, a graphic control's Canvas() is this paint canvas, so that
  // drawing code shared with other callers stays inside the repainted area.
  auto* Graphic = dynamic_cast<TGraphicControl*>(Control);
  TCanvas* Previous = Graphic ? Graphic->FPaintCanvas : nullptr;
  if (Graphic) Graphic->FPaintCanvas = &Canvas;
  Control->Paint(Canvas);
  if (Graphic && Guard.Alive()) Graphic->FPaintCanvas = Previous;
}

void TForm::CanvasChanged(TControl* Control, const TRect& R) {
  if (FDestroying || !FVisible) return;
  const TRect Area = R.Intersect(ClientRect());
  if (Area.IsEmpty()) return;
  // Windowed controls clip what is drawn below them; here the drawing went onto the
  // shared surface, so the windowed controls above the drawer are painted again over it.
  std::vector<TControl*> Above;
  TControl* Node = Control->IsWindowed() ? Control : Control->Parent();
  if (Node) {
    for (TControl* C : static_cast<TWinControl*>(Node)->Controls()) {
      if (C->IsWindowed() && C->Visible()) Above.push_back(C);
    }
  }
  for (; Node && Node->Parent(); Node = Node->Parent()) {
    const std::vector<TControl*>& Siblings = Node->Parent()->Controls();
    auto It = std::find(Siblings.begin(), Siblings.end(), Node);
    for (++It; It < Siblings.end(); ++It) {
      if ((*It)->IsWindowed() && (*It)->Visible()) Above.push_back(*It);
    }
  }
  for (TControl* C : Above) {
    TInUseGuard Guard(*this, C);
    const TRect Part = C->VisibleFormRect().Intersect(Area);
    if (Part.IsEmpty()) continue;
    const TPoint O = C->FormOrigin();
    PaintTree(static_cast<TWinControl*>(C), O, Part);
  }
  PresentFormRect(Area);
}

// --- Focus, capture and the forgetting of controls ------------------------------------

void TForm::SetActiveControl(TControl* Control) {
  if (Control == FActiveControl) return;
  TControl* Old = FActiveControl;
  FActiveControl = Control;
  if (Old) Old->Invalidate();
  if (Control) Control->Invalidate();
  if (auto* Edit = dynamic_cast<TEdit*>(Old)) Edit->FocusLost();
}

void TForm::SetCaptureControl(TControl* Control) {
  if (Control == FCaptureControl) return;
  FCaptureControl = Control;
  if (FNative) FNative->SetMouseCapture(Control != nullptr);
}

void TForm::ForgetControl(TControl* Control) {
  auto Within = [Control](TControl* X) { return X && X->IsWithin(Control); };
  if (Within(FActiveControl)) FActiveControl = nullptr;
  if (Within(FCaptureControl)) SetCaptureControl(nullptr);
  if (Within(FMouseDownControl)) FMouseDownControl = nullptr;
  if (Within(FHoverControl)) FHoverControl = nullptr;
  for (TControl*& X : FInUse) {
    if (Within(X)) X = nullptr;
  }
}

void TForm::ControlHidden(TControl* Control) {
  auto Within = [Control](TControl* X) { return X && X->IsWithin(Control); };
  if (Within(FCaptureControl)) SetCaptureControl(nullptr);
  if (Within(FMouseDownControl)) FMouseDownControl = nullptr;
  if (Within(FActiveControl)) SetActiveControl(nullptr);
  RefreshCursor();
}

// --- Input ----------------------------------------------------------------------------

TControl* TForm::DeepControlAt(TPoint P) const {
  if (!ClientRect().Contains(P)) return nullptr;
  const TWinControl* W = this;
  for (;;) {
    TControl* C = W->ControlAtPos(P);
    if (!C) return const_cast<TWinControl*>(W);
    if (!C->IsWindowed()) return C;
    P = {P.X - C->Left(), P.Y - C->Top()};
    W = static_cast<const TWinControl*>(C);
  }
}

void TForm::UpdateHover(TPoint P) {
  TControl* Hit = DeepControlAt(P);
  FHoverControl = Hit;
  if (!Hit) return;
  // A windowless control without a cursor of its own shows its window's cursor.
  int Slot = Hit->Cursor();
  if (Slot == crDefault && !Hit->IsWindowed() && Hit->Parent()) Slot = Hit->Parent()->Cursor();
  if (FNative && Slot != FShownCursor) {
    FShownCursor = Slot;
    FNative->SetCursor(Slot);
  }
}

void TForm::RefreshCursor() {
  if (FMouseInside && FVisible) UpdateHover(FMousePos);
}

void TForm::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMousePos = {X, Y};
  TControl* Target = FCaptureControl ? FCaptureControl : DeepControlAt(FMousePos);
  if (!Target) return;
  // The pressed control gets the moves and the release until the button goes up.
  if (Button == TMouseButton::Left) FMouseDownControl = Target;
  TInUseGuard Guard(*this, Target);
  const TPoint O = Target->FormOrigin();
  Target->MouseDown(Button, Shift, X - O.X, Y - O.Y);
}

void TForm::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMousePos = {X, Y};
  const bool Left = Button == TMouseButton::Left;
  TControl* Pressed = Left ? FMouseDownControl : nullptr;
  if (Left) FMouseDownControl = nullptr;
  TControl* Target = FCaptureControl ? FCaptureControl : Pressed ? Pressed : DeepControlAt(FMousePos);
  if (!Target) return;
  TInUseGuard Guard(*this, Target);
  if (Left && FCaptureControl == Target) SetCaptureControl(nullptr);
  TPoint O = Target->FormOrigin();
  // A click is a press and a release of the left button on the same control.
  if (Pressed == Target && Target->ClientRect().Contains({X - O.X, Y - O.Y}) && Target->Enabled &&
      Target->Showing()) {
    Target->Click();
    if (!Guard.Alive()) return;
    O = Target->FormOrigin();
  }
  Target->MouseUp(Button, Shift, X - O.X, Y - O.Y);
  if (Guard.Alive()) RefreshCursor();
}

void TForm::HandleMouseMove(TShiftState Shift, int X, int Y) {
  FMousePos = {X, Y};
  FMouseInside = ClientRect().Contains(FMousePos);
  UpdateHover(FMousePos);
  TControl* Target = FCaptureControl ? FCaptureControl : FMouseDownControl ? FMouseDownControl : FHoverControl;
  if (!Target) return;
  TInUseGuard Guard(*this, Target);
  const TPoint O = Target->FormOrigin();
  Target->MouseMove(Shift, X - O.X, Y - O.Y);
}

namespace {

TEdit* FocusedEdit(TControl* Active) {
  auto* Edit = dynamic_cast<TEdit*>(Active);
  return Edit && Edit->Enabled && Edit->Showing() ? Edit : nullptr;
}

}  // namespace

void TForm::HandleKeyDown(uint16_t Key, TShiftState Shift) {
  TEdit* Edit = FocusedEdit(FActiveControl);
  // With key preview the form sees every key before the focused edit box does.
  if (!Edit || KeyPreview) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key == 0 || !Edit) return;
    Edit = FocusedEdit(FActiveControl);
    if (!Edit) return;
  }
  TInUseGuard Guard(*this, Edit);
  Edit->KeyDown(Key, Shift);
}

void TForm::HandleKeyUp(uint16_t Key, TShiftState Shift) {
  // Every release reaches the form, also while an edit box has the focus: a key held
  // since before the box showed must still be let go.
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TForm::HandleChar(const std::string& Utf8Char) {
  if (TEdit* Edit = FocusedEdit(FActiveControl)) {
    TInUseGuard Guard(*this, Edit);
    Edit->KeyPress(Utf8Char);
  }
}

void TForm::HandleCloseRequest() { Close(); }

void TForm::HandleActivate(bool Active) {
  FWindowActive = Active;
  if (!Active) HandleKeysLost();
  if (Active) {
    if (OnActivate) OnActivate(this);
  } else if (OnDeactivate) {
    OnDeactivate(this);
  }
  if (OnWindowActive) OnWindowActive(this, Active);
}

void TForm::HandleMinimized(bool Minimized) {
  // Coming back from the task bar gives the focus back, which is reported on its own.
  if (!Minimized) return;
  FWindowActive = false;
  HandleKeysLost();
  if (OnWindowActive) OnWindowActive(this, false);
}

void TForm::HandleKeysLost() {
  // The controllers' held directions end as well: the window no longer hears them.
  TPadInput::ReleaseAll();
  if (OnKeysLost) OnKeysLost(this);
}

void TForm::HandlePadButton(TPadButton Button) {
  if (!FWindowActive && Button != TPadButton::Removed) return;
  if (OnPadButton) OnPadButton(this, Button);
}

void TForm::HandleMenuClick(TMenuItem* Item) {
  for (TMenuItem* I = Item; I; I = I->ParentItem()) {
    if (!I->Enabled() || !I->Visible()) return;
  }
  Item->Click();
}
