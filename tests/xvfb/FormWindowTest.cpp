// A form in a real GTK window: zoomed drawing, input mapped back to the form, close
// requests, menu commands, cursors, full screen and minimising.
#include <gtest/gtest.h>

#include "GtkTestUtils.h"
#include "StandInWindowManager.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/GtkCursors.h"
#include "platform/gtk/GtkMessages.h"
#include "platform/gtk/GtkNativeWindow.h"

namespace {

// A one-colour windowless control.
class TPatch : public TGraphicControl {
 public:
  TPatch(TComponent* Owner, TColor AColor) : TGraphicControl(Owner), FColor(AColor) {}
  void Paint(TCanvas& Canvas) override {
    Canvas.Brush.Color = FColor;
    Canvas.FillRect(ClientRect());
  }

 private:
  TColor FColor;
};

struct TMouseCall {
  TMouseButton Button;
  TShiftState Shift;
  int X, Y;
};

struct TFormWindow : testing::Test {
  TForm* Form = nullptr;
  std::vector<TMouseCall> Downs, Ups;
  std::vector<TPoint> Moves;
  std::vector<std::pair<uint16_t, TShiftState>> Keys;

  void SetUp() override {
    Form = new TForm(Application);
    Form->SetCaption("Probe");
    Form->Color = clRed;
    Form->SetClientSize(192, 416);
    Form->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState S, int X, int Y) { Downs.push_back({B, S, X, Y}); };
    Form->OnMouseUp = [this](TObject*, TMouseButton B, TShiftState S, int X, int Y) { Ups.push_back({B, S, X, Y}); };
    Form->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { Moves.push_back({X, Y}); };
    Form->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState S) { Keys.emplace_back(Key, S); };
    Form->Loaded();
  }
  void TearDown() override {
    Form->BeforeDestruction();
    delete Form;
  }

  TGtkNativeWindow& Native() { return dynamic_cast<TGtkNativeWindow&>(*Form->NativeWindow()); }
  GtkWidget* Area() { return Native().Area(); }
  GdkWindow* AreaWindow() { return gtk_widget_get_window(Area()); }

  // The colour of a pixel of the drawing area as the X server shows it.
  TColor ScreenPixel(int X, int Y) {
    GdkPixbuf* Pixbuf = gdk_pixbuf_get_from_window(AreaWindow(), X, Y, 1, 1);
    if (!Pixbuf) return 0xFF000000u;
    const guchar* P = gdk_pixbuf_get_pixels(Pixbuf);
    const TColor Colour = RGB(P[0], P[1], P[2]);
    g_object_unref(Pixbuf);
    return Colour;
  }

  void ShowAndWait() {
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(Area()) && ScreenPixel(0, 0) == clRed; }));
  }

  void Send(GdkEvent* Event) {
    gdk_event_set_device(Event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(Event->type == GDK_KEY_PRESS ? GTK_WIDGET(Native().Window()) : Area(), Event);
    gdk_event_free(Event);
  }

  void Button(GdkEventType Type, guint Button, double X, double Y, guint State = 0) {
    GdkEvent* E = gdk_event_new(Type);
    E->button.window = GDK_WINDOW(g_object_ref(AreaWindow()));
    E->button.x = X;
    E->button.y = Y;
    E->button.button = Button;
    E->button.state = State;
    Send(E);
  }

  void Motion(double X, double Y, guint State = 0) {
    GdkEvent* E = gdk_event_new(GDK_MOTION_NOTIFY);
    E->motion.window = GDK_WINDOW(g_object_ref(AreaWindow()));
    E->motion.x = X;
    E->motion.y = Y;
    E->motion.state = State;
    Send(E);
  }

  // A key press as the keyboard sends it: the key's code and the key value that the
  // shift state gives it.
  void Key(guint UnshiftedKeyval, guint Keyval, guint State = 0) {
    GdkKeymapKey* Entries = nullptr;
    gint Count = 0;
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                                  UnshiftedKeyval, &Entries, &Count));
    GdkEvent* E = gdk_event_new(GDK_KEY_PRESS);
    E->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(Native().Window()))));
    E->key.keyval = Keyval;
    E->key.hardware_keycode = static_cast<guint16>(Entries[0].keycode);
    E->key.group = static_cast<guint8>(Entries[0].group);
    E->key.state = State;
    g_free(Entries);
    Send(E);
  }
};

}  // namespace

TEST_F(TFormWindow, TheSurfaceShowsAtTheLargestZoomThatFitsWithSharpPixels) {
  auto* Patch = new TPatch(Form, clBlue);
  Patch->SetParent(Form);
  Patch->SetBounds(1, 1, 1, 1);
  ShowAndWait();
  EXPECT_STREQ(gtk_window_get_title(Native().Window()), "Probe");
  // The test display is 1280 by 1024: 85% of it holds the game twice over.
  EXPECT_EQ(gtk_widget_get_allocated_width(Area()), 384);
  EXPECT_EQ(gtk_widget_get_allocated_height(Area()), 832);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(2, 2) == clBlue; }));
  EXPECT_EQ(ScreenPixel(3, 3), clBlue);
  EXPECT_EQ(ScreenPixel(1, 1), clRed);
  EXPECT_EQ(ScreenPixel(4, 3), clRed);
  EXPECT_EQ(ScreenPixel(383, 831), clRed);
}

TEST_F(TFormWindow, ChangedRectanglesReachTheScreen) {
  ShowAndWait();
  Form->Surface().Fill(TRect{100, 200, 110, 210}, clLime);
  Form->PresentFormRect(TRect{100, 200, 110, 210});
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(200, 400) == clLime; }));
  EXPECT_EQ(ScreenPixel(219, 419), clLime);
  EXPECT_EQ(ScreenPixel(220, 420), clRed);
}

TEST_F(TFormWindow, PresentedRectanglesGoStraightToTheScreenWithoutAPaintOfGtk) {
  ShowAndWait();
  PumpFor(100);
  struct TCase {
    TRect Logical;
    TColor Colour;
  };
  // A small one, and the whole surface, which goes in several bands at zoom 2.
  for (const TCase& Case : {TCase{{100, 200, 110, 210}, clLime}, TCase{{0, 0, 192, 416}, clBlue}}) {
    const int64_t PaintsBefore = Native().Paints();
    Form->Surface().Fill(Case.Logical, Case.Colour);
    Form->PresentFormRect(Case.Logical);
    gtkmsg::PaintForms();
    // No message is handled in between: the pixels are on the screen already.
    const TRect S = Case.Logical;
    EXPECT_EQ(ScreenPixel(2 * S.Left, 2 * S.Top), Case.Colour);
    EXPECT_EQ(ScreenPixel(2 * S.Right - 1, 2 * S.Bottom - 1), Case.Colour);
    EXPECT_EQ(ScreenPixel(S.Left + S.Right + 1, S.Top + S.Bottom + 1), Case.Colour);
    EXPECT_EQ(Native().Paints(), PaintsBefore);
  }
  EXPECT_EQ(ScreenPixel(383, 831), clBlue);
}

TEST_F(TFormWindow, APresentedRectangleShowsItsPixelsWhateverTheScreenShowedBefore) {
  // The window leaves out presented pixels that it already shows; what it shows must
  // be what it drew last, also when that was drawn in between presents.
  ShowAndWait();
  const TRect Cell{100, 200, 101, 201};  // screen pixels (200, 400) to (201, 401)
  const auto Shows = [&](TColor Colour) {
    return ScreenPixel(200, 400) == Colour && ScreenPixel(201, 401) == Colour;
  };
  // Changed and changed back before the window drew: the screen ends with the last.
  Form->Surface().Fill(Cell, clLime);
  Form->PresentFormRect(Cell);
  Form->Surface().Fill(Cell, clRed);
  Form->PresentFormRect(Cell);
  PumpFor(100);
  EXPECT_TRUE(Shows(clRed));

  // The window draws pixels nobody presented (an expose); presenting the old pixels
  // again must bring them back.
  Form->Surface().Fill(Cell, clLime);
  gtk_widget_queue_draw_area(Area(), 200, 400, 2, 2);
  ASSERT_TRUE(PumpUntil([&] { return Shows(clLime); }));
  Form->Surface().Fill(Cell, clRed);
  Form->PresentFormRect(Cell);
  ASSERT_TRUE(PumpUntil([&] { return Shows(clRed); }));

  // An expose of part of a zoomed pixel (GTK may round it up to the whole pixel where
  // the area has an X window of its own): presenting that pixel draws all of it.
  Form->Surface().Fill(Cell, clLime);
  gtk_widget_queue_draw_area(Area(), 200, 400, 1, 1);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(200, 400) == clLime; }));
  Form->PresentFormRect(Cell);
  ASSERT_TRUE(PumpUntil([&] { return Shows(clLime); }));
}

TEST_F(TFormWindow, MouseEventsArriveInLogicalCoordinatesWithTheirButtons) {
  ShowAndWait();
  Button(GDK_BUTTON_PRESS, 1, 2 * 50 + 1.5, 2 * 60 + 0.5);
  Motion(2 * 51, 2 * 61, GDK_BUTTON1_MASK);
  Button(GDK_BUTTON_RELEASE, 1, 2 * 52, 2 * 62, GDK_BUTTON1_MASK);
  Button(GDK_BUTTON_PRESS, 3, 10, 10, GDK_SHIFT_MASK);
  // A double click's extra event repeats a press that was already delivered.
  Button(GDK_2BUTTON_PRESS, 3, 10, 10);
  Button(GDK_BUTTON_RELEASE, 3, 10, 10, GDK_BUTTON3_MASK);
  ASSERT_EQ(Downs.size(), 2u);
  EXPECT_EQ(Downs[0].Button, TMouseButton::Left);
  EXPECT_EQ(Downs[0].Shift, TShiftState{ssLeft});
  EXPECT_EQ((TPoint{Downs[0].X, Downs[0].Y}), (TPoint{50, 60}));
  EXPECT_EQ(Downs[1].Button, TMouseButton::Right);
  EXPECT_EQ(Downs[1].Shift, TShiftState{ssShift | ssRight});
  EXPECT_EQ((TPoint{Downs[1].X, Downs[1].Y}), (TPoint{5, 5}));
  ASSERT_FALSE(Moves.empty());
  EXPECT_EQ(Moves.back(), (TPoint{51, 61}));
  ASSERT_EQ(Ups.size(), 2u);
  EXPECT_EQ((TPoint{Ups[0].X, Ups[0].Y}), (TPoint{52, 62}));
  EXPECT_EQ(Ups[0].Shift, TShiftState{0});
  EXPECT_EQ(Ups[1].Button, TMouseButton::Right);
}

TEST_F(TFormWindow, KeysArriveAsVirtualKeyCodesOfThePhysicalKey) {
  ShowAndWait();
  Key(GDK_KEY_Left, GDK_KEY_Left);
  Key(GDK_KEY_space, GDK_KEY_space);
  Key(GDK_KEY_Return, GDK_KEY_Return);
  Key(GDK_KEY_p, GDK_KEY_p);
  Key(GDK_KEY_1, GDK_KEY_exclam, GDK_SHIFT_MASK);
  Key(GDK_KEY_Escape, GDK_KEY_Escape);
  const std::vector<std::pair<uint16_t, TShiftState>> Expected = {
      {37, 0}, {32, 0}, {13, 0}, {80, 0}, {49, ssShift}, {27, 0}};
  EXPECT_EQ(Keys, Expected);
}

TEST_F(TFormWindow, TypedTextReachesTheFocusedEditBoxInOrder) {
  auto* Edit = new TEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(10, 10, 100, 20);
  ShowAndWait();
  Edit->SetFocus();
  // Keys typed faster than the loop runs: each character reaches the edit box before
  // the next key does, so Backspace removes the "x" typed just before it.
  Key(GDK_KEY_a, GDK_KEY_a);
  Key(GDK_KEY_x, GDK_KEY_x);
  Key(GDK_KEY_BackSpace, GDK_KEY_BackSpace);
  Key(GDK_KEY_b, GDK_KEY_B, GDK_SHIFT_MASK);
  Key(GDK_KEY_c, GDK_KEY_c, GDK_CONTROL_MASK);  // a shortcut, not text
  ASSERT_TRUE(PumpUntil([&] { return Edit->Text().size() >= 2; }));
  PumpFor(20);
  EXPECT_EQ(Edit->Text(), "aB");
}

TEST_F(TFormWindow, TheCloseBoxAsksTheFormWhichMayRefuse) {
  ShowAndWait();
  bool Allow = false;
  int Asked = 0;
  Form->OnCloseQuery = [&](TObject*, bool& CanClose) {
    ++Asked;
    CanClose = Allow;
  };
  gtk_window_close(Native().Window());
  ASSERT_TRUE(PumpUntil([&] { return Asked == 1; }));
  EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(Native().Window())));
  EXPECT_FALSE(Form->Closed());
  Allow = true;
  gtk_window_close(Native().Window());
  ASSERT_TRUE(PumpUntil([&] { return Asked == 2; }));
  EXPECT_TRUE(Form->Closed());
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(Native().Window())));
}

TEST_F(TFormWindow, MenuCommandsRunAsMessagesAfterTheMenuClosed) {
  auto* Menu = new TMainMenu(Form);
  auto* Game = new TMenuItem(Form);
  Game->SetCaption("&Game");
  Menu->Items()->Add(Game);
  auto* Check = new TMenuItem(Form);
  Check->SetCaption("&Disable levelincrease");
  Game->Add(Check);
  int Clicks = 0;
  Check->OnClick = [&](TObject*) {
    ++Clicks;
    Check->SetChecked(!Check->Checked());
  };
  Form->SetMenu(Menu);
  ShowAndWait();
  // The menu bar sits above the game, which keeps its zoomed size.
  EXPECT_EQ(gtk_widget_get_allocated_height(Area()), 832);

  auto ItemWidget = [&] {
    for (GtkWidget* W : AllWidgets(GTK_WIDGET(Native().Window()))) {
      if (GTK_IS_MENU_ITEM(W) && g_strcmp0(gtk_menu_item_get_label(GTK_MENU_ITEM(W)), "_Disable levelincrease") == 0) {
        return W;
      }
    }
    return static_cast<GtkWidget*>(nullptr);
  };
  gtk_menu_item_activate(GTK_MENU_ITEM(ItemWidget()));
  EXPECT_EQ(Clicks, 0);
  ASSERT_TRUE(PumpUntil([&] { return Clicks == 1; }));
  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(ItemWidget()));
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(ItemWidget())));

  // A disabled item is greyed out and its command does not run.
  Check->SetEnabled(false);
  EXPECT_FALSE(gtk_widget_get_sensitive(ItemWidget()));
}

TEST_F(TFormWindow, ControlsShowTheCursorOfTheirSlot) {
  TBitmap Picture(32, 32, clWhite);
  TBitmap Mask(32, 32, clBlack);
  Screen->SetCursorShape(4, Picture, Mask, {1, 1});
  auto* Patch = new TPatch(Form, clBlue);
  Patch->SetParent(Form);
  Patch->SetBounds(20, 20, 10, 10);
  Patch->SetCursor(4);
  ShowAndWait();
  auto& Backend = dynamic_cast<TGtkBackend&>(::Backend());
  Motion(2 * 25, 2 * 25);
  EXPECT_EQ(gdk_window_get_cursor(AreaWindow()), Backend.Cursors().Get(4));
  Motion(2 * 5, 2 * 5);
  EXPECT_EQ(gdk_window_get_cursor(AreaWindow()), Backend.Cursors().Get(0));
}

TEST_F(TFormWindow, TheAudioDeviceIsOpenedWhileTheProgramIdlesNotAtTheFirstSound) {
  // Opening it can take tens of milliseconds; at a game's first sound that is a stall.
  auto& Backend = dynamic_cast<TGtkBackend&>(::Backend());
  ShowAndWait();
  EXPECT_TRUE(PumpUntil([&] { return Backend.SoundDeviceAsked(); }));
}

TEST_F(TFormWindow, SettingThePointerWhereItIsReportsAMoveToTheWindowUnderIt) {
  ShowAndWait();
  gint OriginX = 0, OriginY = 0;
  gdk_window_get_origin(AreaWindow(), &OriginX, &OriginY);
  ::Backend().SetCursorPos(OriginX + 2 * 70, OriginY + 2 * 80);
  ASSERT_TRUE(PumpUntil([&] { return !Moves.empty() && Moves.back() == TPoint{70, 80}; }));
  int X = 0, Y = 0;
  ::Backend().GetCursorPos(X, Y);
  EXPECT_EQ(X, OriginX + 140);
  EXPECT_EQ(Y, OriginY + 160);
  Moves.clear();
  ::Backend().SetCursorPos(X, Y);
  ASSERT_TRUE(PumpUntil([&] { return !Moves.empty(); }));
  EXPECT_EQ(Moves.back(), (TPoint{70, 80}));
}

TEST_F(TFormWindow, FullScreenCentresTheGameWithBlackBordersAndComesBack) {
  ShowAndWait();
  gint Width = 0, Height = 0;
  gtk_window_get_size(Native().Window(), &Width, &Height);
  Form->SetWindowState(TWindowState::Maximized);
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_allocated_width(Area()) == 1280; }));
  const TZoomView View = Native().View();
  EXPECT_EQ(View.Zoom, 2);
  EXPECT_EQ(View.OffsetX, (1280 - 384) / 2);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(View.OffsetX, View.OffsetY) == clRed; }));
  EXPECT_EQ(ScreenPixel(View.OffsetX - 1, View.OffsetY), clBlack);
  EXPECT_EQ(ScreenPixel(5, 5), clBlack);

  Form->SetWindowState(TWindowState::Normal);
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_allocated_width(Area()) == 384; }));
  gint NewWidth = 0, NewHeight = 0;
  gtk_window_get_size(Native().Window(), &NewWidth, &NewHeight);
  EXPECT_EQ(NewWidth, Width);
  EXPECT_EQ(NewHeight, Height);
}

TEST_F(TFormWindow, ABorderlessFormIsUndecoratedAndCentredOnTheScreen) {
  Form->SetBorderStyle(TBorderStyle::None);
  ShowAndWait();
  EXPECT_FALSE(gtk_window_get_decorated(Native().Window()));
  gint X = 0, Y = 0, Width = 0, Height = 0;
  gtk_window_get_position(Native().Window(), &X, &Y);
  gtk_window_get_size(Native().Window(), &Width, &Height);
  EXPECT_NEAR(X, (1280 - Width) / 2, 1);
  EXPECT_NEAR(Y, (1024 - Height) / 2, 1);
}

TEST_F(TFormWindow, MinimisingTheWindowTellsTheFormItWasLeft) {
  TStandInWindowManager WindowManager;
  ASSERT_TRUE(WindowManager.Connected());
  // Leaving by the focus is told apart from leaving by minimising: the focus comes with
  // a deactivation of its own.
  int Left = 0, Deactivated = 0, Came = 0, Activated = 0;
  Form->OnWindowActive = [&](TObject*, bool Active) { Active ? ++Came : ++Left; };
  Form->OnDeactivate = [&](TObject*) { ++Deactivated; };
  Form->OnActivate = [&](TObject*) { ++Activated; };
  ShowAndWait();
  GdkWindow* Toplevel = gtk_widget_get_window(GTK_WIDGET(Native().Window()));
  PumpFor(100);
  const int LeftBefore = Left - Deactivated;

  gtk_window_iconify(Native().Window());
  ASSERT_TRUE(PumpUntil([&] { return WindowManager.Serve() > 0; }));
  ASSERT_TRUE(PumpUntil([&] { return (gdk_window_get_state(Toplevel) & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
  ASSERT_TRUE(PumpUntil([&] { return Left - Deactivated == LeftBefore + 1; }));

  // Coming back says nothing by itself: the focus does, when the window gets it.
  WindowManager.Restore(Toplevel);
  ASSERT_TRUE(PumpUntil([&] { return (gdk_window_get_state(Toplevel) & GDK_WINDOW_STATE_ICONIFIED) == 0; }));
  PumpFor(100);
  EXPECT_EQ(Left - Deactivated, LeftBefore + 1);
  EXPECT_EQ(Came, Activated);
}
