// Every window of the program lays out without cutting a text, in every language it
// speaks: the options dialog's pages, message boxes and the main window's menus. A
// label is cut when GTK gives it less width than it asks for; a window that does not fit
// on a small desktop (1024 pixels wide) is cut by the screen.
#include <gtest/gtest.h>

#include "GtkTestUtils.h"
#include "InLanguage.h"
#include "app/MainF.h"
#include "app/OptionsF.h"
#include "platform/gtk/GtkMenuBar.h"
#include "support/Host.h"
#include "support/Translation.h"

namespace {

constexpr int SmallDesktopWidth = 1024;
const char* const Languages[] = {"en", "de", "fr", "es"};

// The texts of the visible labels and buttons inside Root that GTK gave less width than
// they need (a wrapping label may be narrower: it is checked for height instead).
std::vector<std::string> CutTexts(GtkWidget* Root) {
  std::vector<std::string> Cut;
  for (GtkWidget* W : AllWidgets(Root)) {
    if (!gtk_widget_is_visible(W) || !gtk_widget_get_mapped(W)) continue;
    if (!GTK_IS_LABEL(W) && !GTK_IS_BUTTON(W)) continue;
    GtkAllocation Given;
    gtk_widget_get_allocation(W, &Given);
    int Minimum = 0, Natural = 0;
    const bool Wraps = GTK_IS_LABEL(W) && gtk_label_get_line_wrap(GTK_LABEL(W));
    if (Wraps) {
      gtk_widget_get_preferred_height_for_width(W, Given.width, &Minimum, &Natural);
      if (Given.height >= Minimum) continue;
    } else {
      gtk_widget_get_preferred_width(W, &Minimum, &Natural);
      if (Given.width >= Natural) continue;
    }
    const char* Text = GTK_IS_LABEL(W) ? gtk_label_get_text(GTK_LABEL(W)) : gtk_button_get_label(GTK_BUTTON(W));
    Cut.push_back((Text ? Text : "?") + std::string(" (") + std::to_string(Given.width) + " < " +
                  std::to_string(Natural) + ")");
  }
  return Cut;
}

int WidthOf(GtkWidget* W) { return gtk_widget_get_allocated_width(W); }

}  // namespace

TEST(EveryWindowFits, TheOptionsDialogsPagesInEveryLanguage) {
  for (const char* Language : Languages) {
    TInLanguage In(Language);
    auto Options = std::make_unique<TOptionsForm>(nullptr);
    int Pages = 0;
    AnswerWhenShown(GTK_TYPE_DIALOG, [&](GtkWidget* Dialog) {
      for (GtkWidget* Notebook : AllWidgets(Dialog)) {
        if (!GTK_IS_NOTEBOOK(Notebook)) continue;
        for (int Page = 0; Page < gtk_notebook_get_n_pages(GTK_NOTEBOOK(Notebook)); ++Page) {
          gtk_notebook_set_current_page(GTK_NOTEBOOK(Notebook), Page);
          PumpFor(50);
          ++Pages;
          EXPECT_EQ(CutTexts(Dialog), std::vector<std::string>{}) << Language << ", page " << Page;
          EXPECT_LE(WidthOf(Dialog), SmallDesktopWidth) << Language << ", page " << Page;
        }
      }
      gtk_dialog_response(GTK_DIALOG(Dialog), GTK_RESPONSE_CANCEL);
    });
    Options->ShowModal();
    EXPECT_EQ(Pages, 4) << Language;
  }
}

TEST(EveryWindowFits, MessageBoxesInEveryLanguage) {
  const std::string LongPath = "/home/player/.local/share/kubelio/ScoreLst-with-a-long-name-3.DAT";
  for (const char* Language : Languages) {
    TInLanguage In(Language);
    const std::string Texts[] = {
        std::string(_("This game cannot be watched.")) + "\n" +
            FillIn(_("The recorded game in %1 was made by another version of Kubelio."), {LongPath}),
        FillIn(_("The master palette \"%1\" is missing or is not a 256-colour bitmap; the program cannot start "
                 "without it."),
               {LongPath}),
    };
    for (const std::string& Text : Texts) {
      bool Checked = false;
      AnswerWhenShown(GTK_TYPE_MESSAGE_DIALOG, [&](GtkWidget* Box) {
        PumpFor(50);
        Checked = true;
        EXPECT_EQ(CutTexts(Box), std::vector<std::string>{}) << Language << ": " << Text;
        EXPECT_LE(WidthOf(Box), SmallDesktopWidth) << Language << ": " << Text;
        gtk_dialog_response(GTK_DIALOG(Box), GTK_RESPONSE_YES);
      });
      host::Host().MessageBox(_("Information"), Text, host::TMsgButtons::YesNo, host::TMsgIcon::Information);
      EXPECT_TRUE(Checked) << Language;
    }
  }
}

TEST(EveryWindowFits, TheMainWindowsMenusInEveryLanguage) {
  for (const char* Language : Languages) {
    TInLanguage In(Language);
    auto Main = std::make_unique<TMainForm>(nullptr);
    // The main window's menu bar in a window of its own, as wide as it asks to be.
    TGtkMenuBar Menus(*Main->MainMenu1, [](TMenuItem*) {});
    GtkWidget* Bar = Menus.Widget();
    GtkWidget* Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(Window), Bar);
    gtk_widget_show_all(Window);
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(Bar); }));
    PumpFor(50);
    // At the smallest zoom the game's window is as wide as the game area: the menu bar
    // must not make it wider.
    int Minimum = 0, Natural = 0;
    gtk_widget_get_preferred_width(Bar, &Minimum, &Natural);
    std::vector<GtkWidget*> Titles = Children(Bar);
    std::string Shown;
    for (GtkWidget* Title : Titles) Shown += std::string(" ") + gtk_menu_item_get_label(GTK_MENU_ITEM(Title));
    EXPECT_LE(Natural, Main->ClientWidth()) << Language << ":" << Shown;
    EXPECT_EQ(CutTexts(Bar), std::vector<std::string>{}) << Language;
    // Each menu and submenu, opened under its title.
    for (size_t I = 0; I < Titles.size(); ++I) {
      GtkWidget* Menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(Titles[I]));
      if (!Menu) continue;
      gtk_menu_popup_at_widget(GTK_MENU(Menu), Titles[I], GDK_GRAVITY_SOUTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
      ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(Menu); })) << Language;
      PumpFor(50);
      const std::string Title = gtk_menu_item_get_label(GTK_MENU_ITEM(Titles[I]));
      EXPECT_EQ(CutTexts(Menu), std::vector<std::string>{}) << Language << ": " << Title;
      EXPECT_LE(WidthOf(Menu), SmallDesktopWidth) << Language << ": " << Title;
      gtk_menu_popdown(GTK_MENU(Menu));
      for (GtkWidget* Item : Children(Menu))
        if (GTK_IS_MENU_ITEM(Item) && gtk_menu_item_get_submenu(GTK_MENU_ITEM(Item))) Titles.push_back(Item);
    }
    gtk_container_remove(GTK_CONTAINER(Window), Bar);
    gtk_widget_destroy(Window);
  }
}
