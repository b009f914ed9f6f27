#pragma once
// A top-level window: its controls, its surface, the focus and the mouse, the input
// the backend hands it, and its native window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Gamepad.h"
#include "platform/KeyCodes.h"
#include "platform/WinControl.h"

class TMainMenu;
class TMenuItem;

using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TPadEvent = std::function<void(TObject* Sender, TPadButton Button)>;
using TWindowActiveEvent = std::function<void(TObject* Sender, bool Active)>;

enum class TBorderStyle { Single, None };
enum class TWindowState { Normal, Maximized };
enum class TPosition { Designed, ScreenCenter };

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // What a screen reader says of the window's drawing area (see INativeWindow).
  void SetAccessible(const std::string& Name, std::function<std::string()> Describe);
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
  // A key was let go.
  TKeyEvent OnKeyUp;
  // The keys held down will not be heard let go: the window lost the focus, was
  // minimised, a menu took the keyboard, or the window went to or from full screen.
  // Whatever the form holds as pressed it lets go of now.
  TNotifyEvent OnKeysLost;
  TCloseQueryEvent OnCloseQuery;
  // A game controller's button was pressed (or repeated while held), or the controller
  // was unplugged. Only the main form hears the controllers, and only while it has the
  // keyboard focus: a controller must not steer a game behind another window. Being
  // unplugged is heard always.
  TPadEvent OnPadButton;
  // The window gained the keyboard focus (true), or lost it or was minimised (false).
  TWindowActiveEvent OnWindowActive;

  // Called by the backend (as messages, on the main thread).
  void HandleKeyDown(uint16_t Key, TShiftState Shift);
  void HandleKeyUp(uint16_t Key, TShiftState Shift);
  void HandleChar(const std::string& Utf8Char);
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseMove(TShiftState Shift, int X, int Y);
  void HandleCloseRequest();
  void HandleActivate(bool Active);
  // Sends OnKeysLost and lets go of the controllers' held directions (see OnKeysLost).
  void HandleKeysLost();
  void HandleMinimized(bool Minimized);
  void HandlePadButton(TPadButton Button);
  void HandleResize(int ClientWidth, int ClientHeight);
  // A menu item was chosen; ignored unless it and its parents are enabled and visible.
  void HandleMenuClick(TMenuItem* Item);

  INativeWindow* NativeWindow() const { return FNative.get(); }
  // The window has the keyboard focus as far as the window system last said (true
  // until it says otherwise).
  bool WindowActive() const { return FWindowActive; }

  // Used by the controls: Control (and everything inside it) leaves the form or is
  // being destroyed, so the form forgets it as focus, capture, hover or event target.
  void ForgetControl(TControl* Control);
  // Control was hidden: it loses the focus and the mouse.
  void ControlHidden(TControl* Control);
  // The pointer may now be over a control with another cursor.
  void RefreshCursor();

 private:
  std::string FCaption;
  std::string FAccessibleName;
  std::function<std::string()> FDescribe;
  TMainMenu* FMenu = nullptr;
  TBorderStyle FBorderStyle = TBorderStyle::Single;
  TWindowState FWindowState = TWindowState::Normal;
  bool FClosed = false;
  bool FWindowActive = true;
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
