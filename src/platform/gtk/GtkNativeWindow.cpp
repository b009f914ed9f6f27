#include "platform/gtk/GtkNativeWindow.h"

#include <cmath>
#include <cstring>

#include "platform/Controls.h"
#include "platform/InputLatency.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkCursors.h"
#include "platform/gtk/GtkKeyMap.h"
#include "platform/gtk/GtkMenuBar.h"
#include "platform/gtk/GtkMessages.h"
#include "platform/gtk/GtkPopupMenu.h"
#include "platform/gtk/GtkX11.h"

namespace {

TGtkNativeWindow* Me(gpointer Self) { return static_cast<TGtkNativeWindow*>(Self); }

// An input event's time on the monotonic clock, which the input-to-screen measurement
// counts in.
uint64_t EventTime(guint32 Time) {
  return EventTimeOnMonotonicClock(Time, static_cast<uint64_t>(g_get_monotonic_time()));
}

bool ButtonFromGdk(guint Button, TMouseButton& Result, TShiftState& Flag) {
  switch (Button) {
    case 1:
      Result = TMouseButton::Left;
      Flag = ssLeft;
      return true;
    case 2:
      Result = TMouseButton::Middle;
      Flag = 0;
      return true;
    case 3:
      Result = TMouseButton::Right;
      Flag = ssRight;
      return true;
    default:
      return false;
  }
}

// The key value of the pressed key without Shift, so that Shift+1 is still the key "1"
// as on the system the key handlers were written for; Num Lock still counts.
guint UnshiftedKeyval(const GdkEventKey* Event) {
  guint Keyval = 0;
  GdkKeymap* Keymap = gdk_keymap_get_for_display(gdk_window_get_display(Event->window));
  const auto State = static_cast<GdkModifierType>(Event->state & GDK_MOD2_MASK);
  if (gdk_keymap_translate_keyboard_state(Keymap, Event->hardware_keycode, State, Event->group, &Keyval,
                                          nullptr, nullptr, nullptr)) {
    return Keyval;
  }
  return Event->keyval;
}

}  // namespace

TGtkNativeWindow::TGtkNativeWindow(TGtkBackend& Backend, TForm& Form)
    : FBackend(Backend),
      FForm(Form),
      FWindow(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      FBox(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)),
      FArea(gtk_drawing_area_new()),
      FPaints(Form, "paints"),
      FShown(Form, "shown") {
  gtk_window_set_resizable(GTK_WINDOW(FWindow), FALSE);
  gtk_window_set_position(GTK_WINDOW(FWindow), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(FWindow), FBox);
  gtk_box_pack_end(GTK_BOX(FBox), FArea, TRUE, TRUE, 0);
  gtk_widget_add_events(FArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
  gtk_widget_show(FBox);
  gtk_widget_show(FArea);

  g_signal_connect(FArea, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(FArea, "button-press-event", G_CALLBACK(OnButtonPress), this);
  g_signal_connect(FArea, "button-release-event", G_CALLBACK(OnButtonRelease), this);
  g_signal_connect(FArea, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(FArea, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(FWindow, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(FWindow, "key-release-event", G_CALLBACK(OnKeyRelease), this);
  g_signal_connect(FArea, "grab-notify", G_CALLBACK(OnGrabNotify), this);
  g_signal_connect(FWindow, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(FWindow, "focus-in-event", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(FWindow, "focus-out-event", G_CALLBACK(OnFocusOut), this);
  g_signal_connect(FWindow, "window-state-event", G_CALLBACK(OnWindowState), this);
  FBackend.RegisterWindow(this);
}

TGtkNativeWindow::~TGtkNativeWindow() {
  FBackend.UnregisterWindow(this);
  FAlive.reset();
  if (FDescribeTimer) g_source_remove(FDescribeTimer);
  g_signal_handlers_disconnect_by_data(FArea, this);
  g_signal_handlers_disconnect_by_data(FWindow, this);
  FMenuBar.reset();
  gtk_widget_destroy(FWindow);
}

void TGtkNativeWindow::Show() {
  UpdateSizeRequest();
  gtk_widget_show(FWindow);
  gtk_window_present(GTK_WINDOW(FWindow));
}

void TGtkNativeWindow::Hide() { gtk_widget_hide(FWindow); }

void TGtkNativeWindow::Close() { gtk_widget_hide(FWindow); }

void TGtkNativeWindow::SetTitle(const std::string& Title) { gtk_window_set_title(GTK_WINDOW(FWindow), Title.c_str()); }

void TGtkNativeWindow::SetClientSize(int Width, int Height) {
  FWidth = Width;
  FHeight = Height;
  UpdateSizeRequest();
  gtk_widget_queue_draw(FArea);
}

void TGtkNativeWindow::SetBorderless(bool Borderless) {
  gtk_window_set_decorated(GTK_WINDOW(FWindow), !Borderless);
  if (Borderless && !gtk_widget_get_realized(FWindow)) {
    gtk_window_set_type_hint(GTK_WINDOW(FWindow), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
  }
}

void TGtkNativeWindow::SetMenu(TMainMenu* Menu) {
  FMenuBar.reset();
  if (Menu) {
    FMenuBar = std::make_unique<TGtkMenuBar>(*Menu, [this](TMenuItem* Item) { MenuCommand(Item); });
    gtk_box_pack_start(GTK_BOX(FBox), FMenuBar->Widget(), FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(FBox), FMenuBar->Widget(), 0);
  }
  UpdateSizeRequest();
}

void TGtkNativeWindow::MenuChanged() {
  if (FMenuBar) FMenuBar->Sync();
}

void TGtkNativeWindow::MenuCommand(TMenuItem* Item) {
  // The command runs as a message of its own once the menu has closed: it may run a
  // whole game, pumping messages all the while.
  std::weak_ptr<bool> Alive = FAlive;
  gtkmsg::Post([this, Alive, Item] {
    if (Alive.expired() || !FMenuBar || !FMenuBar->Contains(Item)) return;
    FForm.HandleMenuClick(Item);
    // GTK toggled the check mark of a check item on its own; the model decides.
    if (!Alive.expired() && FMenuBar) FMenuBar->Sync();
  });
}

void TGtkNativeWindow::SetAccessible(const std::string& Name, std::function<std::string()> Describe) {
  atk_object_set_name(gtk_widget_get_accessible(FArea), Name.c_str());
  FDescribe = std::move(Describe);
  UpdateDescription();
  // A screen reader reads the description when it is asked for; four times a second
  // keeps it as fresh as a player can listen.
  if (!FDescribeTimer) {
    FDescribeTimer = g_timeout_add(
        250,
        [](gpointer Self) -> gboolean {
          static_cast<TGtkNativeWindow*>(Self)->UpdateDescription();
          return G_SOURCE_CONTINUE;
        },
        this);
  }
}

void TGtkNativeWindow::UpdateDescription() {
  if (!FDescribe) return;
  std::string Description = FDescribe();
  if (Description == FDescription) return;
  FDescription = std::move(Description);
  atk_object_set_description(gtk_widget_get_accessible(FArea), FDescription.c_str());
}

void TGtkNativeWindow::PopupMenu(TMenuItem& Menu, int X, int Y) {
  if (!gtk_widget_get_realized(FArea)) return;
  const TRect At = LogicalToArea(View(), Bounds(X, Y, 1, 1));
  std::weak_ptr<bool> Alive = FAlive;
  // Like a menu-bar command, the chosen item runs as a message of its own once the
  // menu has closed.
  ShowGtkPopupMenu(Menu, FArea, At.Left, At.Top, [this, Alive](TMenuItem* Item) {
    gtkmsg::Post([this, Alive, Item] {
      if (Alive.expired()) return;
      FForm.HandleMenuClick(Item);
    });
  });
}

void TGtkNativeWindow::SetFullScreen(bool FullScreen) {
  if (FullScreen == FFullScreen) return;
  FFullScreen = FullScreen;
  GtkWindow* Window = GTK_WINDOW(FWindow);
  if (FullScreen) {
    gtk_window_set_resizable(Window, TRUE);
    if (WindowManagerDoesFullScreen(FWindow)) {
      gtk_window_fullscreen(Window);
    } else {
      FOwnFullScreen = true;
      gtk_window_get_position(Window, &FSavedGeometry.x, &FSavedGeometry.y);
      gtk_window_get_size(Window, &FSavedGeometry.width, &FSavedGeometry.height);
      GdkRectangle Screen;
      gdk_monitor_get_geometry(Monitor(), &Screen);
      gtk_window_move(Window, Screen.x, Screen.y);
      gtk_window_resize(Window, Screen.width, Screen.height);
    }
  } else {
    if (FOwnFullScreen) {
      FOwnFullScreen = false;
      gtk_window_move(Window, FSavedGeometry.x, FSavedGeometry.y);
      gtk_window_resize(Window, FSavedGeometry.width, FSavedGeometry.height);
    } else {
      gtk_window_unfullscreen(Window);
    }
    gtk_window_set_resizable(Window, FALSE);
    UpdateSizeRequest();
  }
  gtk_widget_queue_draw(FArea);
}

GdkMonitor* TGtkNativeWindow::Monitor() const {
  GdkDisplay* Display = gtk_widget_get_display(FWindow);
  if (GdkWindow* Window = gtk_widget_get_window(FWindow)) return gdk_display_get_monitor_at_window(Display, Window);
  if (GdkMonitor* Primary = gdk_display_get_primary_monitor(Display)) return Primary;
  return gdk_display_get_monitor(Display, 0);
}

int TGtkNativeWindow::MenuHeight() const {
  if (!FMenuBar) return 0;
  int Minimum = 0, Natural = 0;
  gtk_widget_get_preferred_height(FMenuBar->Widget(), &Minimum, &Natural);
  return Natural;
}

GdkRectangle TGtkNativeWindow::WorkArea() const {
  GdkRectangle Work{0, 0, FWidth, FHeight};
  if (GdkMonitor* M = Monitor()) gdk_monitor_get_workarea(M, &Work);
  return Work;
}

int TGtkNativeWindow::LargestZoom() const {
  const GdkRectangle Work = WorkArea();
  return LargestChosenZoom(FWidth, FHeight, MenuHeight(), Work.width, Work.height);
}

void TGtkNativeWindow::UpdateSizeRequest() {
  if (FWidth <= 0 || FHeight <= 0 || FFullScreen) return;
  const GdkRectangle Work = WorkArea();
  // A zoom given on the command line wins over the one chosen in the options.
  const int Chosen = FBackend.Zoom() > 0 ? FBackend.Zoom() : FBackend.WindowZoom();
  const int Zoom = WindowZoomFor(Chosen, FWidth, FHeight, MenuHeight(), Work.width, Work.height);
  gtk_widget_set_size_request(FArea, FWidth * Zoom, FHeight * Zoom);
}

TZoomView TGtkNativeWindow::View() const {
  return ViewForArea(FWidth, FHeight, gtk_widget_get_allocated_width(FArea), gtk_widget_get_allocated_height(FArea));
}

void TGtkNativeWindow::Present(const TRect& Rect) {
  if (!gtk_widget_get_realized(FArea) || Rect.IsEmpty() || !DiffersFromScreen(Rect)) return;
  const TZoomView Zoomed = View();
  if (FPresenter && FPresenter->Usable()) {
    const TBitmap& Surface = FForm.Surface();
    const TRect R = Rect.Intersect(Bounds(0, 0, Surface.Width(), Surface.Height()));
    if (R.IsEmpty()) return;
    FPresenter->Put(SurfacePixels(), R, Zoomed);
    NoteDrawn(Zoomed, LogicalToArea(Zoomed, R));
    return;
  }
  const TRect Area = LogicalToArea(Zoomed, Rect);
  gtk_widget_queue_draw_area(FArea, Area.Left, Area.Top, Area.Width(), Area.Height());
}

TFramePixels TGtkNativeWindow::SurfacePixels() const {
  const TBitmap& Surface = FForm.Surface();
  if (Surface.Empty()) return {};
  return {Surface.Scanline(0), Surface.Width(), Surface.Height()};
}

namespace {

// Never a pixel of the surface, whose unused top byte is 0 (or 0xFF while cairo draws):
// marks logical pixels whose screen pixels were drawn only in part.
constexpr uint32_t NotOnScreen = 0x01000000;

}  // namespace

void TGtkNativeWindow::FitOnScreenCopy() {
  const TBitmap& Surface = FForm.Surface();
  if (FOnScreenWidth == Surface.Width() && FOnScreenHeight == Surface.Height()) return;
  FOnScreenWidth = Surface.Width();
  FOnScreenHeight = Surface.Height();
  FOnScreen.assign(static_cast<size_t>(FOnScreenWidth) * FOnScreenHeight, NotOnScreen);
}

bool TGtkNativeWindow::DiffersFromScreen(const TRect& Rect) {
  FitOnScreenCopy();
  const TRect R = Rect.Intersect(Bounds(0, 0, FOnScreenWidth, FOnScreenHeight));
  const TBitmap& Surface = FForm.Surface();
  const size_t Bytes = static_cast<size_t>(R.Width()) * sizeof(uint32_t);
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    if (std::memcmp(Surface.Scanline(Y) + R.Left, &FOnScreen[static_cast<size_t>(Y) * FOnScreenWidth + R.Left], Bytes) != 0)
      return true;
  }
  return false;
}

void TGtkNativeWindow::NoteDrawn(const TZoomView& View, const TRect& Drawn) {
  FitOnScreenCopy();
  const TBitmap& Surface = FForm.Surface();
  const TRect All = Bounds(0, 0, FOnScreenWidth, FOnScreenHeight);
  const int Z = View.Zoom;
  const auto Down = [Z](int A) { return A >= 0 ? A / Z : -((-A + Z - 1) / Z); };
  const auto Up = [&](int A) { return -Down(-A); };
  const int Left = Drawn.Left - View.OffsetX, Top = Drawn.Top - View.OffsetY;
  const int Right = Drawn.Right - View.OffsetX, Bottom = Drawn.Bottom - View.OffsetY;
  // Logical pixels drawn whole now show the surface; those drawn in part show neither
  // the old pixels nor the new ones everywhere.
  const TRect Whole = TRect{Up(Left), Up(Top), Down(Right), Down(Bottom)}.Intersect(All);
  const TRect Touched = TRect{Down(Left), Down(Top), Up(Right), Up(Bottom)}.Intersect(All);
  for (int Y = Touched.Top; Y < Touched.Bottom; ++Y) {
    uint32_t* Row = &FOnScreen[static_cast<size_t>(Y) * FOnScreenWidth];
    const uint32_t* Pixels = Surface.Scanline(Y);
    for (int X = Touched.Left; X < Touched.Right; ++X) {
      const bool Full = Y >= Whole.Top && Y < Whole.Bottom && X >= Whole.Left && X < Whole.Right;
      Row[X] = Full ? Pixels[X] : NotOnScreen;
    }
  }
}

void TGtkNativeWindow::SetCursor(int Slot) {
  if (Slot == FCursorSlot) return;
  FCursorSlot = Slot;
  RefreshCursorShape();
}

void TGtkNativeWindow::RefreshCursorShape() {
  if (GdkWindow* Window = gtk_widget_get_window(FArea)) gdk_window_set_cursor(Window, FBackend.Cursors().Get(FCursorSlot));
}

void TGtkNativeWindow::SetMouseCapture(bool Captured) {
  // While a button is held GTK keeps sending the moves to the drawing area even outside
  // the window, which is all the game asks of a capture; taking the pointer away from
  // the desktop without a button held would only risk leaving it stuck.
  (void)Captured;
}

void TGtkNativeWindow::ReportPointer() {
  GdkWindow* AreaWindow = gtk_widget_get_window(FArea);
  if (!AreaWindow || !gtk_widget_get_mapped(FArea)) return;
  GdkDevice* Pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(FArea)));
  if (gdk_device_get_window_at_position(Pointer, nullptr, nullptr) != AreaWindow) return;
  int X = 0, Y = 0;
  GdkModifierType Mask{};
  gdk_window_get_device_position(AreaWindow, Pointer, &X, &Y, &Mask);
  const TPoint P = AreaToLogical(View(), X, Y);
  TForm& Form = FForm;
  gtkmsg::Dispatch([&Form, Mask, P] { Form.HandleMouseMove(ShiftStateFromGdk(Mask), P.X, P.Y); });
}

void TGtkNativeWindow::FlushChars() {
  std::vector<std::string> Chars;
  Chars.swap(FPendingChars);
  for (const std::string& Char : Chars) {
    TForm& Form = FForm;
    gtkmsg::Dispatch([&Form, &Char] { Form.HandleChar(Char); });
  }
}

gboolean TGtkNativeWindow::OnDraw(GtkWidget* Widget, cairo_t* Cr, gpointer Self) {
  (void)Widget;
  TGtkNativeWindow* W = Me(Self);
  W->FPaints.Count();
  // Only what GTK asks for is drawn: usually a few small rectangles the game changed.
  GdkRectangle Clip;
  if (!gdk_cairo_get_clip_rectangle(Cr, &Clip)) return TRUE;
  const TRect Asked = Bounds(Clip.x, Clip.y, Clip.width, Clip.height);
  TBitmap& Surface = W->FForm.Surface();
  const TZoomView View = W->View();
  if (W->FPresenter && W->FPresenter->CoversArea() && W->FPresenter->Usable()) {
    // The presenter's surface shows the area: GTK's paint only hands the asked
    // rectangle on (whole logical pixels; those outside the game are the black borders).
    const TRect Logical = AreaToLogicalTouched(View, Asked);
    W->FPresenter->Put(W->SurfacePixels(), Logical, View);
    TDirectPresenter::FlushAll();
    W->NoteDrawn(View, LogicalToArea(View, Logical));
    return TRUE;
  }
  const TRect Game = Surface.Empty() ? TRect{}
                                     : Bounds(View.OffsetX, View.OffsetY, Surface.Width() * View.Zoom,
                                              Surface.Height() * View.Zoom);
  const TRect Shown = Game.Intersect(Asked);
  if (Shown != Asked) {
    // Black everywhere the game does not cover (the borders in full screen).
    cairo_set_source_rgb(Cr, 0, 0, 0);
    cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(Cr, Asked.Left, Asked.Top, Asked.Width(), Asked.Height());
    if (!Shown.IsEmpty()) cairo_rectangle(Cr, Shown.Left, Shown.Top, Shown.Width(), Shown.Height());
    cairo_fill(Cr);
    cairo_set_fill_rule(Cr, CAIRO_FILL_RULE_WINDING);
  }
  if (Shown.IsEmpty()) return TRUE;
  cairo_surface_t* Pixels = Surface.Surface();
  cairo_surface_mark_dirty(Pixels);
  cairo_translate(Cr, View.OffsetX, View.OffsetY);
  if (View.Zoom != 1) cairo_scale(Cr, View.Zoom, View.Zoom);
  cairo_set_source_surface(Cr, Pixels, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_NEAREST);
  // The logical pixels under the asked rectangle, rounded outwards.
  const int Z = View.Zoom;
  const int Left = (Shown.Left - View.OffsetX) / Z, Top = (Shown.Top - View.OffsetY) / Z;
  const int Right = (Shown.Right - View.OffsetX + Z - 1) / Z, Bottom = (Shown.Bottom - View.OffsetY + Z - 1) / Z;
  cairo_rectangle(Cr, Left, Top, Right - Left, Bottom - Top);
  cairo_fill(Cr);
  if (cairo_rectangle_list_t* Drawn = cairo_copy_clip_rectangle_list(Cr); Drawn) {
    if (Drawn->status == CAIRO_STATUS_SUCCESS) {
      for (int I = 0; I < Drawn->num_rectangles; ++I) {
        // Back in area coordinates: the clip is reported in the scaled user space.
        const cairo_rectangle_t& D = Drawn->rectangles[I];
        const double X = D.x * View.Zoom + View.OffsetX, Y = D.y * View.Zoom + View.OffsetY;
        W->NoteDrawn(View, TRect{static_cast<int>(std::ceil(X)), static_cast<int>(std::ceil(Y)),
                                 static_cast<int>(std::floor(X + D.width * View.Zoom)),
                                 static_cast<int>(std::floor(Y + D.height * View.Zoom))}.Intersect(Shown));
      }
    } else {
      // A clip that is not a list of rectangles: nothing is known for sure.
      W->FOnScreen.assign(W->FOnScreen.size(), NotOnScreen);
    }
    cairo_rectangle_list_destroy(Drawn);
  }
  // GTK hands its buffer to the display server when this paint is over, a moment after.
  InputLatency().Presented(static_cast<uint64_t>(g_get_monotonic_time()));
  return TRUE;
}

namespace {

uint16_t VirtualKeyOf(GdkEventKey* Event) {
  const uint16_t Key = VirtualKeyFromKeyval(UnshiftedKeyval(Event));
  return Key != 0 ? Key : VirtualKeyFromKeyval(Event->keyval);
}

}  // namespace

gboolean TGtkNativeWindow::OnKeyPress(GtkWidget* Widget, GdkEventKey* Event, gpointer Self) {
  TGtkNativeWindow* W = Me(Self);
  // Alt combinations are the menu's access keys first; F10 opens the menu bar.
  if ((Event->state & GDK_MOD1_MASK) && gtk_window_activate_key(GTK_WINDOW(Widget), Event)) return TRUE;
  if (Event->keyval == GDK_KEY_F10 && W->FMenuBar) return FALSE;
  // Ctrl combinations are the menu items' shortcuts first (Ctrl+? shows the keys).
  if ((Event->state & GDK_CONTROL_MASK) && W->FMenuBar && W->FMenuBar->ChooseShortCut(Event)) return TRUE;

  // Text typed before this key reaches the form first, in order.
  W->FlushChars();
  const uint16_t Key = VirtualKeyOf(Event);
  const gunichar Char = gdk_keyval_to_unicode(Event->keyval);
  if (Char >= 32 && Char != 127 && !(Event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) {
    // As with the original system's translated messages, the character follows the key
    // as a message of its own, so a key handler that runs a long loop sees it arrive
    // inside that loop rather than after it.
    char Utf8[8] = {};
    g_unichar_to_utf8(Char, Utf8);
    W->FPendingChars.emplace_back(Utf8);
    std::weak_ptr<bool> Alive = W->FAlive;
    gtkmsg::Post([W, Alive] {
      if (!Alive.expired()) W->FlushChars();
    });
  }
  if (Key != 0) {
    TForm& Form = W->FForm;
    const TShiftState Shift = ShiftStateFromGdk(Event->state);
    TInputEvent Measured(EventTime(Event->time));
    gtkmsg::Dispatch([&Form, Key, Shift] { Form.HandleKeyDown(Key, Shift); });
  }
  // Arrow keys, Space and Enter must never move the focus or trigger GTK bindings.
  return TRUE;
}

gboolean TGtkNativeWindow::OnKeyRelease(GtkWidget* Widget, GdkEventKey* Event, gpointer Self) {
  (void)Widget;
  // Every release goes to the form, also of keys whose press a menu took: a key the
  // form does not hold is let go without effect.
  if (const uint16_t Key = VirtualKeyOf(Event)) {
    TForm& Form = Me(Self)->FForm;
    const TShiftState Shift = ShiftStateFromGdk(Event->state);
    gtkmsg::Dispatch([&Form, Key, Shift] { Form.HandleKeyUp(Key, Shift); });
  }
  return FALSE;
}

void TGtkNativeWindow::OnGrabNotify(GtkWidget* Widget, gboolean WasGrabbed, gpointer Self) {
  (void)Widget;
  // A menu or a modal dialog took the keyboard: the keys held now are let go there.
  if (WasGrabbed) return;
  TForm& Form = Me(Self)->FForm;
  gtkmsg::Dispatch([&Form] { Form.HandleKeysLost(); });
}

gboolean TGtkNativeWindow::OnButtonPress(GtkWidget* Widget, GdkEventButton* Event, gpointer Self) {
  (void)Widget;
  // The second and third events of a double or triple click repeat presses already
  // delivered one by one.
  if (Event->type != GDK_BUTTON_PRESS) return TRUE;
  TMouseButton Button;
  TShiftState Flag;
  if (!ButtonFromGdk(Event->button, Button, Flag)) return FALSE;
  TGtkNativeWindow* W = Me(Self);
  const TPoint P = AreaToLogical(W->View(), Event->x, Event->y);
  const TShiftState Shift = ShiftStateFromGdk(Event->state) | Flag;
  TForm& Form = W->FForm;
  TInputEvent Measured(EventTime(Event->time));
  gtkmsg::Dispatch([&Form, Button, Shift, P] { Form.HandleMouseDown(Button, Shift, P.X, P.Y); });
  return TRUE;
}

gboolean TGtkNativeWindow::OnButtonRelease(GtkWidget* Widget, GdkEventButton* Event, gpointer Self) {
  (void)Widget;
  TMouseButton Button;
  TShiftState Flag;
  if (!ButtonFromGdk(Event->button, Button, Flag)) return FALSE;
  TGtkNativeWindow* W = Me(Self);
  const TPoint P = AreaToLogical(W->View(), Event->x, Event->y);
  const TShiftState Shift = ShiftStateFromGdk(Event->state) & ~Flag;
  TForm& Form = W->FForm;
  gtkmsg::Dispatch([&Form, Button, Shift, P] { Form.HandleMouseUp(Button, Shift, P.X, P.Y); });
  return TRUE;
}

gboolean TGtkNativeWindow::OnMotion(GtkWidget* Widget, GdkEventMotion* Event, gpointer Self) {
  (void)Widget;
  TGtkNativeWindow* W = Me(Self);
  const TPoint P = AreaToLogical(W->View(), Event->x, Event->y);
  const TShiftState Shift = ShiftStateFromGdk(Event->state);
  TForm& Form = W->FForm;
  gtkmsg::Dispatch([&Form, Shift, P] { Form.HandleMouseMove(Shift, P.X, P.Y); });
  return TRUE;
}

gboolean TGtkNativeWindow::OnDelete(GtkWidget* Widget, GdkEvent* Event, gpointer Self) {
  (void)Widget;
  (void)Event;
  TForm& Form = Me(Self)->FForm;
  gtkmsg::Dispatch([&Form] { Form.HandleCloseRequest(); });
  // The form decides; GTK must not destroy the window by itself.
  return TRUE;
}

gboolean TGtkNativeWindow::OnFocusIn(GtkWidget* Widget, GdkEvent* Event, gpointer Self) {
  (void)Widget;
  (void)Event;
  TForm& Form = Me(Self)->FForm;
  gtkmsg::Dispatch([&Form] { Form.HandleActivate(true); });
  return FALSE;
}

gboolean TGtkNativeWindow::OnFocusOut(GtkWidget* Widget, GdkEvent* Event, gpointer Self) {
  (void)Widget;
  (void)Event;
  TForm& Form = Me(Self)->FForm;
  gtkmsg::Dispatch([&Form] { Form.HandleActivate(false); });
  return FALSE;
}

gboolean TGtkNativeWindow::OnWindowState(GtkWidget* Widget, GdkEventWindowState* Event, gpointer Self) {
  (void)Widget;
  TForm& Form = Me(Self)->FForm;
  // Going to or from full screen may hand the keyboard around on the way.
  if (Event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) gtkmsg::Dispatch([&Form] { Form.HandleKeysLost(); });
  if (!(Event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
  const bool Minimized = (Event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  gtkmsg::Dispatch([&Form, Minimized] { Form.HandleMinimized(Minimized); });
  return FALSE;
}

void TGtkNativeWindow::OnRealize(GtkWidget* Widget, gpointer Self) {
  (void)Widget;
  TGtkNativeWindow* W = Me(Self);
  W->RefreshCursorShape();
  W->FPresenter = TDirectPresenter::Create(W->FArea, W->FShown, [W] { return W->SurfacePixels(); });
  // The window itself is realized before the drawing area inside it.
  SkipFrameSyncWithoutCompositor(W->FWindow);
}
