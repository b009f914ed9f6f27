// The options dialog's keys page in the real dialog: a click on a key entry and a key
// pressed, as a player changes the keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "GtkTestUtils.h"
#include "app/PlayerSettings.h"
#include "app/KeyBindings.h"
#include "app/OptionsF.h"

namespace {

constexpr int KeysPage = 3;

// The keys page, shown.
GtkWidget* KeysPageOf(GtkWidget* Dialog) {
  for (GtkWidget* Notebook : AllWidgets(Dialog)) {
    if (!GTK_IS_NOTEBOOK(Notebook)) continue;
    gtk_notebook_set_current_page(GTK_NOTEBOOK(Notebook), KeysPage);
    return gtk_notebook_get_nth_page(GTK_NOTEBOOK(Notebook), KeysPage);
  }
  return nullptr;
}

// The key entries of the keys page, in the page's order: three for each command (the
// plain buttons, not the repeat's check box nor the buttons inside its lists).
std::vector<GtkWidget*> KeyEntries(GtkWidget* Dialog) {
  std::vector<GtkWidget*> Entries;
  GtkWidget* Page = KeysPageOf(Dialog);
  GtkWidget* Defaults = FindButton(Page, "_Default keys");
  for (GtkWidget* W : AllWidgets(Page))
    if (GTK_IS_BUTTON(W) && !GTK_IS_TOGGLE_BUTTON(W) && W != Defaults) Entries.push_back(W);
  return Entries;
}

std::string Shown(GtkWidget* Entry) { return gtk_button_get_label(GTK_BUTTON(Entry)); }

bool PageSays(GtkWidget* Dialog, const std::string& Text) {
  const std::vector<std::string> Labels = LabelTexts(Dialog);
  return std::find(Labels.begin(), Labels.end(), Text) != Labels.end();
}

// Clicks the entry and presses the key on the dialog.
void Choose(GtkWidget* Dialog, GtkWidget* Entry, guint Keyval) {
  gtk_button_clicked(GTK_BUTTON(Entry));
  EXPECT_EQ(Shown(Entry), "press a key");
  SendKeyPress(Dialog, Keyval);
}

}  // namespace

TEST(KeysPage, KeysAreTakenRefusedWhenInUseAndTheDefaultsComeBack) {
  PlayerSettings().Keys = TKeyBindings::Defaults();
  auto Options = std::make_unique<TOptionsForm>(nullptr);
  const auto Entry = [](const std::vector<GtkWidget*>& Entries, TBoardAction Action, int Slot) {
    return Entries[static_cast<int>(Action) * KeysPerAction + Slot];
  };
  AnswerWhenShown(GTK_TYPE_DIALOG, [&](GtkWidget* Dialog) {
    const std::vector<GtkWidget*> Entries = KeyEntries(Dialog);
    ASSERT_EQ(Entries.size(), static_cast<size_t>(BoardActionCount * KeysPerAction));
    EXPECT_EQ(Shown(Entry(Entries, TBoardAction::Rotate, 0)), "Up");
    EXPECT_EQ(Shown(Entry(Entries, TBoardAction::Rotate, 2)), "Space");
    EXPECT_EQ(Shown(Entry(Entries, TBoardAction::Abort, 0)), "Escape");
    GtkWidget* Pause2 = Entry(Entries, TBoardAction::Pause, 1);
    GtkWidget* Drop2 = Entry(Entries, TBoardAction::Drop, 1);
    GtkWidget* Rotate3 = Entry(Entries, TBoardAction::Rotate, 2);
    EXPECT_EQ(Shown(Pause2), "\u2013");

    Choose(Dialog, Pause2, GDK_KEY_k);
    EXPECT_EQ(Shown(Pause2), "K");
    EXPECT_TRUE(PageSays(Dialog, "K taken."));
    // A key of another command is refused, the entry keeping what it had; Enter and
    // Escape are keys like any other while an entry waits.
    const std::pair<guint, std::string> Refused[] = {
        {GDK_KEY_Left, "Refused: Left is already used for Move left."},
        {GDK_KEY_k, "Refused: K is already used for Pause."},
        {GDK_KEY_Escape, "Refused: Escape is already used for Abort the game."},
        {GDK_KEY_Return, "Refused: Enter is already used for Rotate."},
    };
    for (const auto& [Keyval, Message] : Refused) {
      Choose(Dialog, Drop2, Keyval);
      EXPECT_EQ(Shown(Drop2), "\u2013");
      EXPECT_TRUE(PageSays(Dialog, Message)) << Message;
    }
    // The keys the menus need go to no command that would take them from the menus,
    // even once free.
    const std::pair<guint, std::string> NeededByTheMenus[] = {
        {GDK_KEY_Return, "Refused: the menus need Enter; only Rotate, Drop or Abort may have it."},
        {GDK_KEY_Escape, "Refused: the menus need Escape; only Rotate, Drop or Abort may have it."},
    };
    for (const auto& [Keyval, Message] : NeededByTheMenus) {
      Choose(Dialog, Pause2, Keyval);
      EXPECT_EQ(Shown(Pause2), "K");
      EXPECT_TRUE(PageSays(Dialog, Message)) << Message;
    }
    ASSERT_TRUE(gtk_widget_get_visible(Dialog));
    Choose(Dialog, Rotate3, GDK_KEY_BackSpace);
    EXPECT_EQ(Shown(Rotate3), "\u2013");
    EXPECT_TRUE(PageSays(Dialog, "Key removed."));
    Choose(Dialog, Pause2, GDK_KEY_space);
    EXPECT_EQ(Shown(Pause2), "K");
    EXPECT_TRUE(PageSays(Dialog, "Refused: the menus need Space; only Rotate, Drop or Abort may have it."));

    gtk_button_clicked(GTK_BUTTON(FindButton(Dialog, "_Default keys")));
    EXPECT_TRUE(PageSays(Dialog, "The game's own keys are back."));
    EXPECT_EQ(Shown(Pause2), "\u2013");
    EXPECT_EQ(Shown(Rotate3), "Space");
    // With the defaults back, K is free again; OK keeps what the page shows.
    Choose(Dialog, Drop2, GDK_KEY_k);
    EXPECT_EQ(Shown(Drop2), "K");
    // The game's own repeat, its delay and interval the first of their lists.
    std::vector<GtkWidget*> Lists;
    for (GtkWidget* W : AllWidgets(KeysPageOf(Dialog))) {
      if (GTK_IS_CHECK_BUTTON(W)) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(W), TRUE);
      if (GTK_IS_COMBO_BOX(W)) Lists.push_back(W);
    }
    ASSERT_EQ(Lists.size(), 2u);
    for (GtkWidget* List : Lists) gtk_combo_box_set_active(GTK_COMBO_BOX(List), 0);
    gtk_button_clicked(GTK_BUTTON(FindButton(Dialog, "OK")));
  });
  ASSERT_TRUE(Options->ShowModal());
  TKeyBindings Expected = TKeyBindings::Defaults();
  Expected.Keys[static_cast<int>(TBoardAction::Drop)][1] = 'K';
  EXPECT_EQ(PlayerSettings().Keys, Expected);
  EXPECT_EQ(PlayerSettings().Input, (TInputOptions{true, RepeatDelayChoices().front(), RepeatIntervalChoices().front(), false}));
  PlayerSettings().Keys = TKeyBindings::Defaults();
  PlayerSettings().Input = {};
  ApplyInputOptions(PlayerSettings().Input);
}
