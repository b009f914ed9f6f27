// Context menus in a real GTK window: the items of a menu shown at a point of a form,
// disabled items shown as such, and a chosen item clicked once the menu has closed.
#include <gtest/gtest.h>

#include "GtkTestUtils.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkNativeWindow.h"

namespace {

// Opens a real form and builds a context menu under Root: Copy, a separator and Paste. Each item's
// OnClick appends that item to Clicked.
struct TPopupWindow : testing::Test {
  TForm* Form = nullptr;
  TComponent Owner{nullptr};
  // Root itself is never shown; PopupMenu shows its children as the menu's items.
  TMenuItem* Root = new TMenuItem(&Owner);
  TMenuItem* Copy = Item("&Copy");
  TMenuItem* Line = Item("-");
  TMenuItem* Paste = Item("&Paste");
  std::vector<TMenuItem*> Clicked;

  TMenuItem* Item(const std::string& Caption) {
    auto* I = new TMenuItem(&Owner);
    I->SetCaption(Caption);
    I->OnClick = [this, I](TObject*) { Clicked.push_back(I); };
    Root->Add(I);
    return I;
  }
  void SetUp() override {
    Form = new TForm(Application);
    Form->SetCaption("Popup probe");
    Form->SetClientSize(192, 416);
    Form->Loaded();
    Form->Show();
    // Waits until the drawing area is mapped, so a popup can attach to it.
    ASSERT_TRUE(PumpUntil([this] { return gtk_widget_get_mapped(Area()); }));
  }
  void TearDown() override {
    Form->BeforeDestruction();
    delete Form;
  }
  // The reference dynamic_cast throws std::bad_cast if the form's native window is not a
  // TGtkNativeWindow.
  GtkWidget* Area() { return dynamic_cast<TGtkNativeWindow&>(*Form->NativeWindow()).Area(); }
  // The menu popped up for the drawing area, while it shows.
  GtkWidget* Shown() {
    // A widget can have several menus attached; only the mapped one counts, and nullptr means none
    // is showing.
    for (GList* L = gtk_menu_get_for_attach_widget(Area()); L; L = L->next)
      if (gtk_widget_get_mapped(GTK_WIDGET(L->data))) return GTK_WIDGET(L->data);
    return nullptr;
  }
  // Looks only at the menu's direct children, skipping separators, which have no label.
  static GtkWidget* ItemLabelled(GtkWidget* Menu, const char* Label) {
    for (GtkWidget* W : Children(Menu)) {
      if (!GTK_IS_MENU_ITEM(W) || GTK_IS_SEPARATOR_MENU_ITEM(W)) continue;
      const char* Text = gtk_menu_item_get_label(GTK_MENU_ITEM(W));
      if (Text && std::string(Text) == Label) return W;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(TPopupWindow, ItemsShowWithTheirStatesAndTheChosenOneIsClicked) {
  Paste->SetEnabled(false);
  Form->NativeWindow()->PopupMenu(*Root, 20, 30);
  ASSERT_TRUE(PumpUntil([this] { return Shown() != nullptr; }));
  GtkWidget* Menu = Shown();
  // Three children, the separator included.
  EXPECT_EQ(Children(Menu).size(), 3u);
  GtkWidget* CopyWidget = ItemLabelled(Menu, "_Copy");
  GtkWidget* PasteWidget = ItemLabelled(Menu, "_Paste");
  ASSERT_NE(CopyWidget, nullptr);
  ASSERT_NE(PasteWidget, nullptr);
  EXPECT_TRUE(gtk_widget_get_sensitive(CopyWidget));
  EXPECT_FALSE(gtk_widget_get_sensitive(PasteWidget));
  // The menu opens at the point asked for, below and right of it.
  gint MenuX = 0, MenuY = 0, AreaX = 0, AreaY = 0;
  gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(Menu)), &MenuX, &MenuY);
  gdk_window_get_origin(gtk_widget_get_window(Area()), &AreaX, &AreaY);
  // Checked with GE only: the menu's window may sit further right or lower than the point, never
  // above or left of it.
  EXPECT_GE(MenuX, AreaX + 20);
  EXPECT_GE(MenuY, AreaY + 30);

  // The TRUE argument closes the menu as well. The click arrives only afterwards, so it is awaited
  // by pumping.
  gtk_menu_shell_activate_item(GTK_MENU_SHELL(Menu), CopyWidget, TRUE);
  ASSERT_TRUE(PumpUntil([this] { return !Clicked.empty(); }));
  EXPECT_EQ(Clicked, std::vector<TMenuItem*>{Copy});
  EXPECT_TRUE(PumpUntil([this] { return Shown() == nullptr; }));
}

TEST_F(TPopupWindow, ClosingWithoutAChoiceClicksNothing) {
  Form->NativeWindow()->PopupMenu(*Root, 5, 5);
  ASSERT_TRUE(PumpUntil([this] { return Shown() != nullptr; }));
  // Closes the menu without activating any item.
  gtk_menu_shell_cancel(GTK_MENU_SHELL(Shown()));
  EXPECT_TRUE(PumpUntil([this] { return Shown() == nullptr; }));
  // Gives a click that might come late enough time to arrive before Clicked is checked.
  PumpFor(100);
  EXPECT_TRUE(Clicked.empty());
}
