#pragma once
// A minimal stand-in for the component class library the game was designed with:
// components with owners, controls with bounds and mouse events, windowless graphic
// controls, windowed panels, labels, paint boxes, an edit box, forms, timers and menus.
// All controls of a form draw into the form's own surface (32-bit XRGB, logical client
// size); invalidated rectangles are repainted in z-order (the parent, its windowless
// children, then its windowed children) and only those rectangles are presented.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Canvas.h"
#include "platform/Gamepad.h"
#include "support/Classes.h"

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TPadEvent = std::function<void(TObject* Sender, TPadButton Button)>;
using TWindowActiveEvent = std::function<void(TObject* Sender, bool Active)>;

// Windows virtual-key codes, the codes the key handlers are written in.
enum : uint16_t {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_ESCAPE = 27,
  VK_SPACE = 32, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
  VK_DOWN = 40, VK_DELETE = 46
};

// Cursor slots (see the cursors unit); 0 is the default arrow.
constexpr int crDefault = 0;

class TWinControl;
class TForm;

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;  // frees the owned components, last created first
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  TComponent* FindComponent(const std::string& Name) const;

  std::string Name;
  int Tag = 0;

  // Called once the component's layout values have been set (see the forms' builders).
  virtual void Loaded() { FLoading = false; }
  bool Loading() const { return FLoading; }
  bool Destroying() const { return FDestroying; }

 protected:
  bool FLoading = true;
  bool FDestroying = false;
  // Frees the owned components now, last created first. Derived destructors call it
  // first so that the components die while the whole owner is still intact.
  void DestroyComponents();

 private:
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
};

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

class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  ~TGraphicControl() override;
  // A canvas that paints on the parent's surface, clipped to this control; what it
  // draws is presented at once. While the control paints, it is the paint canvas
  // (clipped to the area being repainted, presented with the whole repaint).
  TCanvas& Canvas();

 protected:
  void UpdateCanvas() override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
  TCanvas* FPaintCanvas = nullptr;
  friend class TForm;
};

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

class TCustomPanel : public TWinControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);
  std::string Caption;
  // The background colour and the caption, centred.
  void Paint(TCanvas& Canvas) override;
};
using TPanel = TCustomPanel;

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

class TPaintBox : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TNotifyEvent OnPaint;
  void Paint(TCanvas& Canvas) override;
};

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

// A one-line edit box drawn by us: flat, in its own colours, with a caret and a
// selection. It gets text and editing keys while it has the focus.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;
  const std::string& Text() const { return FText; }
  void SetText(const std::string& Value);
  int MaxLength = 0;  // characters; 0 is unlimited
  void SelectAll();
  void SetFocus();
  bool Focused() const;
  TNotifyEvent OnExit;  // the edit box lost the focus
  TNotifyEvent OnChange;

  void Paint(TCanvas& Canvas) override;
  void SetVisible(bool Value) override;  // hiding takes the focus away
  // Called by the form for the focused control.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(const std::string& Utf8Char);
  void FocusLost();
  // A left click takes the focus and puts the caret at the nearest character edge.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The selection in bytes of Text (always on character boundaries).
  int SelStart() const { return FSelStart; }
  int SelLength() const { return FSelLength; }

 private:
  std::string FText;
  int FSelStart = 0, FSelLength = 0;
  int FAnchor = 0, FCaret = 0;  // the fixed and the moving end of the selection, bytes
  int FScroll = 0;               // pixels of text scrolled out on the left
  bool FCaretShown = true;
  uintptr_t FBlinkTimer = 0;
  void SetSelection(int Anchor, int Caret);
  void ReplaceSelection(const std::string& Utf8);
  void StartBlink();
  void StopBlink();
};

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }  // "&" marks the access key, "-" a separator
  void SetCaption(const std::string& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool RadioItem = false;
  int GroupIndex = 0;
  bool IsSeparator() const { return FCaption == "-"; }

  const std::vector<TMenuItem*>& Items() const { return FItems; }
  void Add(TMenuItem* Item);
  TMenuItem* ParentItem() const { return FParentItem; }
  // Finds an item by its path of captions without "&" ("Game/New") or by its Name.
  TMenuItem* Find(const std::string& PathOrName);

  TNotifyEvent OnClick;
  void Click();

  // Set by the menu owning the item; a change notifies the window showing it.
  std::function<void()> OnChange;

 private:
  std::string FCaption;
  bool FChecked = false, FEnabled = true, FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParentItem = nullptr;
  void Changed();
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* AOwner);
  TMenuItem* Items() { return FItems; }
  std::function<void()> OnChange;  // any item changed

 private:
  TMenuItem* FItems;
};

// Window-system timer: OnTimer runs on the main thread every Interval ms while Enabled.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);

 private:
  uint32_t FInterval = 1000;
  bool FEnabled = true;
  TNotifyEvent FOnTimer;
  uintptr_t FTimerId = 0;
  void Update();
};

enum class TBorderStyle { Single, None };
enum class TWindowState { Normal, Maximized };
enum class TPosition { Designed, ScreenCenter };

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientSize(int W, int H);
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);  // Maximized shows the window full screen
  TPosition Position = TPosition::ScreenCenter;
  bool KeyPreview = false;

  // Called by the form's builder once the layout is set: finishes the loading of the
  // owned components that are still loading, then sends OnCreate.
  void Loaded() override;
  // Sends OnDestroy (once). The application calls it before it frees its forms;
  // whoever deletes a form directly calls it first.
  void BeforeDestruction();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // Showing creates the native window on first use.
  void SetVisible(bool Value) override;
  // Asks OnCloseQuery, sends OnClose and hides. Closing the main form asks the
  // application to terminate, which ends the run and every loop that waits.
  void Close();
  bool Closed() const { return FClosed; }

  // The surface every control of the form draws into (logical client size).
  TBitmap& Surface() { return FSurface; }
  const TBitmap& Surface() const { return FSurface; }
  // Repaints the invalidated rectangles in z-order and presents them.
  void PaintPending();
  // Rectangles wait for PaintPending (and it is not running already).
  bool HasPendingPaint() const { return !FDirty.empty() && !FPainting && Visible(); }
  void InvalidateFormRect(const TRect& R);
  void PresentFormRect(const TRect& R);
  // A canvas of Control wrote R (form coordinates): windowed controls above Control
  // are painted again there, then R is presented.
  void CanvasChanged(TControl* Control, const TRect& R);

  TControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TControl* Control);
  TControl* CaptureControl() const { return FCaptureControl; }
  void SetCaptureControl(TControl* Control);

  TNotifyEvent OnCreate, OnShow, OnActivate, OnDeactivate, OnResize, OnDestroy, OnClose;
  TKeyEvent OnKeyDown;
  TCloseQueryEvent OnCloseQuery;
  // A game controller's button was pressed (or repeated while held), or the controller
  // was unplugged. Only the main form hears the controllers.
  TPadEvent OnPadButton;
  // The window gained the keyboard focus (true), or lost it or was minimised (false).
  TWindowActiveEvent OnWindowActive;

  // Called by the backend (as messages, on the main thread).
  void HandleKeyDown(uint16_t Key, TShiftState Shift);
  void HandleChar(const std::string& Utf8Char);
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseMove(TShiftState Shift, int X, int Y);
  void HandleCloseRequest();
  void HandleActivate(bool Active);
  void HandleMinimized(bool Minimized);
  void HandlePadButton(TPadButton Button);
  void HandleResize(int ClientWidth, int ClientHeight);
  // A menu item was chosen; ignored unless it and its parents are enabled and visible.
  void HandleMenuClick(TMenuItem* Item);

  INativeWindow* NativeWindow() const { return FNative.get(); }

  // Used by the controls: Control (and everything inside it) leaves the form or is
  // being destroyed, so the form forgets it as focus, capture, hover or event target.
  void ForgetControl(TControl* Control);
  // Control was hidden: it loses the focus and the mouse.
  void ControlHidden(TControl* Control);
  // The pointer may now be over a control with another cursor.
  void RefreshCursor();

 private:
  std::string FCaption;
  TMainMenu* FMenu = nullptr;
  TBorderStyle FBorderStyle = TBorderStyle::Single;
  TWindowState FWindowState = TWindowState::Normal;
  bool FClosed = false;
  TBitmap FSurface;
  std::vector<TRect> FDirty;
  // The rectangles being painted; kept, like FDirty, so that a frame allocates nothing.
  std::vector<TRect> FPaintingRects;
  bool FPainting = false;
  TControl* FActiveControl = nullptr;
  TControl* FCaptureControl = nullptr;
  TControl* FMouseDownControl = nullptr;
  TControl* FHoverControl = nullptr;
  std::unique_ptr<INativeWindow> FNative;
  TPoint FMousePos{-1, -1};
  bool FMouseInside = false;
  int FShownCursor = -1;
  bool FDestroySent = false;
  // Controls in use by a running dispatch or paint; ForgetControl clears them so
  // that a handler that frees its own control does not leave a dangling pointer.
  std::vector<TControl*> FInUse;
  friend class TInUseGuard;

  void CreateNative();
  TControl* DeepControlAt(TPoint P) const;
  void PaintRect(const TRect& R);
  bool PaintTree(TWinControl* Control, TPoint Origin, const TRect& Clip);
  void PaintGraphic(TControl* Control, TPoint Origin, const TRect& Clip);
  void UpdateHover(TPoint P);
};

// Cursor slots shared by all forms.
class TScreen {
 public:
  void SetCursorShape(int Slot, const TBitmap& Picture, const TBitmap& Mask, TPoint HotSpot);
  int CursorCount() const { return FCount; }

 private:
  int FCount = 1;  // slot 0, the arrow, always exists
};

extern TScreen* Screen;

class TApplication : public TComponent {
 public:
  // The first application made becomes the global Application.
  TApplication();
  ~TApplication() override;
  std::string Title = "Kubelio";
  TForm* MainForm() const { return FMainForm; }
  const std::vector<TForm*>& Forms() const { return FForms; }

  // Creates a form owned by the application; the first one becomes the main form.
  template <class F>
  F* CreateForm() {
    F* Form = new F(this);
    if (!FMainForm) FMainForm = Form;
    return Form;
  }
  void RegisterForm(TForm* Form);
  void UnregisterForm(TForm* Form);

  void ProcessMessages();
  void Terminate();
  bool Terminated() const;
  // Runs the message loop until the main form has closed or termination was asked.
  void Run();
  // The default display of an exception that reached the message loop: an error box
  // with the application title as caption. The silent EAbort shows nothing.
  void ShowException(const std::exception& E);
  // Repaints every form's invalidated areas (called by the backends when idle).
  void PaintPendingForms();
  // Some visible form has rectangles waiting to be repainted.
  bool HasPendingPaint() const;

  TNotifyEvent OnActivate, OnDeactivate;

 private:
  TForm* FMainForm = nullptr;
  std::vector<TForm*> FForms;
};

extern TApplication* Application;
