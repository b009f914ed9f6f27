/*
 * Drives TGtkMenuBar in the test display against a menu model built by the fixture. Each test
 * builds a bar from the TMainMenu with a callback that records chosen items in Commands, then
 * finds the GTK widgets again by their labels. Model changes reach the widgets only when Sync is
 * called. The tests check that Sync updates widgets in place, turns a plain item into a check item
 * once it is checked, and rebuilds menus when items come or go. Activating a widget reports its
 * item through the callback and does not run OnClick.
 */
#include <gtest/gtest.h>

#include "GtkTestUtils.h"
#include "platform/Controls.h"
#include "platform/gtk/GtkMenuBar.h"

namespace {

// A menu like the game's: Game (New, separator, Exit) and Options (a Gametype submenu
// of three radio items, and a plain item that the program checks and unchecks).
struct TMenuFixture : testing::Test {
  // Every item is created with Owner as its owner. Member initialisers run in declaration order,
  // so Owner and Menu must stay above the items, and each parent must stay above its children.
  TComponent Owner{nullptr};
  TMainMenu* Menu = new TMainMenu(&Owner);
  TMenuItem* Game = Item(Menu->Items(), "Game1", "&Game");
  TMenuItem* New = Item(Game, "NewGameItem", "&New");
  // A caption of "-" is shown by the bar as a separator, as the first test checks.
  TMenuItem* Separator = Item(Game, "N2", "-");
  TMenuItem* Exit = Item(Game, "Exit1", "&Exit program");
  TMenuItem* Options = Item(Menu->Items(), "Options1", "&Options");
  TMenuItem* Gametype = Item(Options, "GametypeItem", "&Gametype");
  // Speed, Time and Clean share GroupIndex 1 as radio items, and only Speed starts checked.
  TMenuItem* Speed = Radio(Gametype, "SpeedItem", "&Speed", true);
  TMenuItem* Time = Radio(Gametype, "TimeItem", "&Time", false);
  TMenuItem* Clean = Radio(Gametype, "CleanItem", "&Clean", false);
  // A plain item, neither radio nor checked at first; the fourth test turns it into a check item.
  TMenuItem* Disable = Item(Options, "DisablelevelincreaseMenuItem", "&Disable levelincrease");
  // Each item the bar reports as chosen, in the order reported.
  std::vector<TMenuItem*> Commands;

  // Creates an item owned by Owner and appends it to Parent. The caption keeps its & access key,
  // which the bar turns into a GTK mnemonic.
  TMenuItem* Item(TMenuItem* Parent, const std::string& Name, const std::string& Caption) {
    auto* I = new TMenuItem(&Owner);
    I->Name = Name;
    I->SetCaption(Caption);
    Parent->Add(I);
    return I;
  }
  TMenuItem* Radio(TMenuItem* Parent, const std::string& Name, const std::string& Caption, bool Checked) {
    TMenuItem* I = Item(Parent, Name, Caption);
    I->RadioItem = true;
    I->GroupIndex = 1;
    I->SetChecked(Checked);
    return I;
  }

  // The GTK item showing Item: found by its label among all menu items.
  static GtkWidget* Widget(TGtkMenuBar& Bar, const std::string& Label) {
    // The search reaches into submenus, since the tests find _Speed inside Gametype. The first
    // match wins, so labels must be unique, and nullptr means no such item, which the removal test
    // relies on.
    for (GtkWidget* W : AllWidgets(Bar.Widget())) {
      if (GTK_IS_MENU_ITEM(W) && !GTK_IS_SEPARATOR_MENU_ITEM(W)) {
        const char* Text = gtk_menu_item_get_label(GTK_MENU_ITEM(W));
        if (Text && Label == Text) return W;
      }
    }
    return nullptr;
  }
  // Only valid on check menu items; callers pass widgets already known to be check items.
  static bool Active(GtkWidget* W) { return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(W)); }
};

}  // namespace

TEST_F(TMenuFixture, TheBarShowsTheMenusWithAccessKeysSeparatorsAndSubmenus) {
  TGtkMenuBar Bar(*Menu, [&](TMenuItem* I) { Commands.push_back(I); });
  const std::vector<GtkWidget*> Top = Children(Bar.Widget());
  ASSERT_EQ(Top.size(), 2u);
  // "&Game" becomes "_Game" with use-underline set, so GTK shows the access key.
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(Top[0])), "_Game");
  EXPECT_TRUE(gtk_menu_item_get_use_underline(GTK_MENU_ITEM(Top[0])));
  const std::vector<GtkWidget*> GameItems = Children(gtk_menu_item_get_submenu(GTK_MENU_ITEM(Top[0])));
  ASSERT_EQ(GameItems.size(), 3u);
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(GameItems[0])), "_New");
  EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(GameItems[1]));
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(GameItems[2])), "_Exit program");
  // Exit was never checked, so it gets a plain menu item.
  EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(GameItems[2]));

  GtkWidget* SpeedWidget = Widget(Bar, "_Speed");
  ASSERT_TRUE(SpeedWidget && GTK_IS_CHECK_MENU_ITEM(SpeedWidget));
  // Radio items are check menu items drawn as radio buttons, active only when the model says so.
  EXPECT_TRUE(gtk_check_menu_item_get_draw_as_radio(GTK_CHECK_MENU_ITEM(SpeedWidget)));
  EXPECT_TRUE(Active(SpeedWidget));
  EXPECT_FALSE(Active(Widget(Bar, "_Time")));
  EXPECT_TRUE(gtk_menu_item_get_submenu(GTK_MENU_ITEM(Widget(Bar, "_Gametype"))));
}

TEST_F(TMenuFixture, ChoosingAnItemReportsItAndNothingElse) {
  TGtkMenuBar Bar(*Menu, [&](TMenuItem* I) { Commands.push_back(I); });
  bool Clicked = false;
  Exit->OnClick = [&](TObject*) { Clicked = true; };
  // Emits activate directly, without opening the menu.
  gtk_menu_item_activate(GTK_MENU_ITEM(Widget(Bar, "_Exit program")));
  ASSERT_EQ(Commands.size(), 1u);
  EXPECT_EQ(Commands[0], Exit);
  EXPECT_FALSE(Clicked);  // the window runs the command later, as a message
  // Reporting the item does not take it out of the bar.
  EXPECT_TRUE(Bar.Contains(Exit));
}

TEST_F(TMenuFixture, StateChangesUpdateTheWidgetsInPlace) {
  TGtkMenuBar Bar(*Menu, [&](TMenuItem* I) { Commands.push_back(I); });
  GtkWidget* NewWidget = Widget(Bar, "_New");
  GtkWidget* TimeWidget = Widget(Bar, "_Time");
  // These changes alone leave the widgets as they are; only the Sync below applies them.
  Gametype->SetEnabled(false);
  New->SetCaption("&New game");
  Separator->SetVisible(false);
  Speed->SetChecked(false);
  Time->SetChecked(true);
  Bar.Sync();
  EXPECT_FALSE(gtk_widget_get_sensitive(Widget(Bar, "_Gametype")));
  // The renamed item is found as the same widget pointer, so Sync changed the label in place.
  EXPECT_EQ(Widget(Bar, "_New game"), NewWidget);
  EXPECT_EQ(Widget(Bar, "_Time"), TimeWidget);
  EXPECT_TRUE(Active(TimeWidget));
  EXPECT_FALSE(Active(Widget(Bar, "_Speed")));
  // The separator, second child of the Game submenu, is hidden rather than removed.
  EXPECT_FALSE(gtk_widget_get_visible(Children(gtk_widget_get_parent(NewWidget))[1]));
  // Updating states chooses nothing.
  EXPECT_TRUE(Commands.empty());
}

TEST_F(TMenuFixture, APlainItemThatGetsCheckedShowsItsMarkFromThenOn) {
  TGtkMenuBar Bar(*Menu, [&](TMenuItem* I) { Commands.push_back(I); });
  // While unchecked, this item has a plain menu item.
  EXPECT_FALSE(GTK_IS_CHECK_MENU_ITEM(Widget(Bar, "_Disable levelincrease")));
  Disable->SetChecked(true);
  Bar.Sync();
  GtkWidget* Checked = Widget(Bar, "_Disable levelincrease");
  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(Checked));
  EXPECT_TRUE(Active(Checked));
  Disable->SetChecked(false);
  Bar.Sync();
  // Unchecking keeps the same check item widget, only inactive.
  EXPECT_EQ(Widget(Bar, "_Disable levelincrease"), Checked);
  EXPECT_FALSE(Active(Checked));
}

TEST_F(TMenuFixture, TheModelDecidesTheCheckMarkNotGtk) {
  TGtkMenuBar Bar(*Menu, [&](TMenuItem* I) { Commands.push_back(I); });
  // GTK marks a radio item as soon as it is chosen; a handler that refuses the choice
  // leaves the model as it was, and the next sync shows the model again.
  GtkWidget* CleanWidget = Widget(Bar, "_Clean");
  // GTK activates Clean itself, but the callback only records the item, so the model still has
  // Speed checked.
  gtk_menu_item_activate(GTK_MENU_ITEM(CleanWidget));
  EXPECT_TRUE(Active(CleanWidget));
  Bar.Sync();
  EXPECT_FALSE(Active(CleanWidget));
  EXPECT_TRUE(Active(Widget(Bar, "_Speed")));
  // The single activation is reported exactly once.
  EXPECT_EQ(Commands, std::vector<TMenuItem*>{Clean});
}

TEST_F(TMenuFixture, AddedAndRemovedItemsRebuildTheMenu) {
  TGtkMenuBar Bar(*Menu, [&](TMenuItem* I) { Commands.push_back(I); });
  // Help is added after the bar was built, so only Sync can show it.
  TMenuItem* Help = Item(Menu->Items(), "Help1", "&Help");
  Item(Help, "ShowCreditsItem", "&Show Credits");
  Bar.Sync();
  EXPECT_EQ(Children(Bar.Widget()).size(), 3u);
  ASSERT_NE(Widget(Bar, "_Show Credits"), nullptr);

  // Deleting the item takes it out of Options, which then holds only Gametype. Nulling the pointer
  // keeps the fixture from holding a deleted item.
  delete Disable;
  Disable = nullptr;
  Bar.Sync();
  EXPECT_EQ(Widget(Bar, "_Disable levelincrease"), nullptr);
  EXPECT_EQ(Children(gtk_menu_item_get_submenu(GTK_MENU_ITEM(Widget(Bar, "_Options")))).size(), 1u);
}
