#pragma once
// The window of a form: a GTK window holding the menu bar and a drawing area that
// shows the form's surface at a whole-number zoom. Input is translated into the
// form's own terms (virtual-key codes, logical client coordinates) and handed to it.
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/FrameCounters.h"
#include "platform/gtk/GtkPresenter.h"
#include "platform/gtk/GtkZoom.h"

class TGtkBackend;
class TGtkMenuBar;

class TGtkNativeWindow final : public INativeWindow {
 public:
  TGtkNativeWindow(TGtkBackend& Backend, TForm& Form);
  ~TGtkNativeWindow() override;
  TGtkNativeWindow(const TGtkNativeWindow&) = delete;
  TGtkNativeWindow& operator=(const TGtkNativeWindow&) = delete;

  void Show() override;
  void Hide() override;
  void SetTitle(const std::string& Title) override;
  void SetClientSize(int Width, int Height) override;
  void SetBorderless(bool Borderless) override;
  void SetMenu(TMainMenu* Menu) override;
  void MenuChanged() override;
  void SetFullScreen(bool FullScreen) override;
  void Present(const TRect& Rect) override;
  void SetCursor(int Slot) override;
  void SetMouseCapture(bool Captured) override;
  void Close() override;
  void PopupMenu(TMenuItem& Menu, int X, int Y) override;
  void SetAccessible(const std::string& Name, std::function<std::string()> Describe) override;

  GtkWindow* Window() const { return GTK_WINDOW(FWindow); }
  GtkWidget* Area() const { return FArea; }
  TGtkMenuBar* MenuBar() const { return FMenuBar.get(); }
  TForm& Form() const { return FForm; }
  bool IsShown() const { return gtk_widget_get_visible(FWindow); }
  // The cursor slots changed: show the current slot's new shape.
  void RefreshCursorShape();
  // Hands the form a mouse move at the pointer's current place, so that it shows the
  // cursor of the control under it. Nothing happens when the pointer is elsewhere.
  void ReportPointer();
  // The player chose another window zoom (see IBackend::SetWindowZoom).
  void ZoomChanged() { UpdateSizeRequest(); }
  // The largest whole zoom at which this window fits the screen's work area.
  int LargestZoom() const;
  // The current view of the logical area inside the drawing area.
  TZoomView View() const;
  // How often GTK has had the drawing area drawn.
  int64_t Paints() const { return FPaints.Value(); }

 private:
  TGtkBackend& FBackend;
  TForm& FForm;
  GtkWidget* FWindow;
  GtkWidget* FBox;
  GtkWidget* FArea;
  std::unique_ptr<TGtkMenuBar> FMenuBar;
  int FWidth = 0, FHeight = 0;  // logical client size
  int FCursorSlot = 0;
  bool FFullScreen = false;
  bool FOwnFullScreen = false;  // full screen done by hand (no window manager support)
  GdkRectangle FSavedGeometry{};
  std::vector<std::string> FPendingChars;  // typed text not yet handed to the form
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  // The logical pixels as the window last drew them (a row-major copy of the form's
  // surface), so that a rectangle repainted with the pixels already on the screen is
  // not drawn again: the frame loops repaint still pictures at every frame.
  std::vector<uint32_t> FOnScreen;
  int FOnScreenWidth = 0, FOnScreenHeight = 0;
  TFrameCounter FPaints;  // how often GTK had the window drawn
  TFrameCounter FShown;   // how many frames went straight to the display server
  // Puts presented rectangles straight on the screen where the display allows it;
  // otherwise they wait for GTK's next paint.
  std::unique_ptr<TDirectPresenter> FPresenter;
  // The drawing area's accessible description: how it is made, the text passed on last,
  // and the timer that asks for it again.
  std::function<std::string()> FDescribe;
  std::string FDescription;
  guint FDescribeTimer = 0;
  void UpdateDescription();

  void UpdateSizeRequest();
  GdkRectangle WorkArea() const;
  int MenuHeight() const;
  GdkMonitor* Monitor() const;
  void FlushChars();
  void MenuCommand(TMenuItem* Item);
  // Whether any pixel of Rect (logical) differs from what the window shows.
  bool DiffersFromScreen(const TRect& Rect);
  // The window drew the area rectangle Drawn (area coordinates) from the surface.
  void NoteDrawn(const TZoomView& View, const TRect& Drawn);
  void FitOnScreenCopy();
  // The form's picture as the presenter takes it.
  TFramePixels SurfacePixels() const;

  static gboolean OnDraw(GtkWidget* Widget, cairo_t* Cr, gpointer Self);
  static gboolean OnKeyPress(GtkWidget* Widget, GdkEventKey* Event, gpointer Self);
  static gboolean OnKeyRelease(GtkWidget* Widget, GdkEventKey* Event, gpointer Self);
  static void OnGrabNotify(GtkWidget* Widget, gboolean WasGrabbed, gpointer Self);
  static gboolean OnButtonPress(GtkWidget* Widget, GdkEventButton* Event, gpointer Self);
  static gboolean OnButtonRelease(GtkWidget* Widget, GdkEventButton* Event, gpointer Self);
  static gboolean OnMotion(GtkWidget* Widget, GdkEventMotion* Event, gpointer Self);
  static gboolean OnDelete(GtkWidget* Widget, GdkEvent* Event, gpointer Self);
  static gboolean OnFocusIn(GtkWidget* Widget, GdkEvent* Event, gpointer Self);
  static gboolean OnFocusOut(GtkWidget* Widget, GdkEvent* Event, gpointer Self);
  static gboolean OnWindowState(GtkWidget* Widget, GdkEventWindowState* Event, gpointer Self);
  static void OnRealize(GtkWidget* Widget, gpointer Self);
};
