/*
 * Mirrors a TMainMenu tree in a GTK menu bar. FEntries lists every built widget in depth-first
 * order, with its item and kind. Sync compares that list against a fresh walk of the model: on any
 * difference it rebuilds all widgets, otherwise it only refreshes visibility, sensitivity, labels
 * and check marks. Both menu activations and typed shortcut characters end in the OnCommand
 * callback with the model item.
 */
#include "platform/gtk/GtkMenuBar.h"

#include "platform/Controls.h"
#include "platform/gtk/GtkHelpWindows.h"

std::string MnemonicCaption(const std::string& Caption) {
  std::string Result;
  for (size_t I = 0; I < Caption.size(); ++I) {
    const char C = Caption[I];
    // Turns the model's & mnemonic marker into GTK's underscore. A doubled && becomes a literal
    // ampersand and a literal underscore is doubled, so "&File_x" becomes "_File__x".
    if (C == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        Result += '&';
        ++I;
      } else {
        Result += '_';
      }
    } else if (C == '_') {
      Result += "__";
    } else {
      Result += C;
    }
  }
  return Result;
}

TGtkMenuBar::TGtkMenuBar(TMainMenu& Menu, std::function<void(TMenuItem*)> OnCommand)
    : FMenu(Menu), FOnCommand(std::move(OnCommand)), FBar(gtk_menu_bar_new()) {
  // Takes ownership of the bar through its own reference, kept until the destructor's unref.
  g_object_ref_sink(FBar);
  Rebuild();
  gtk_widget_show(FBar);
}

TGtkMenuBar::~TGtkMenuBar() {
  // Handlers are disconnected first so that destroying the widgets cannot call Activated on this
  // object.
  for (const TEntry& Entry : FEntries) g_signal_handlers_disconnect_by_data(Entry.Widget, this);
  gtk_widget_destroy(FBar);
  g_object_unref(FBar);
}

TGtkMenuBar::TKind TGtkMenuBar::KindOf(TMenuItem* Item) {
  if (Item->IsSeparator()) return TKind::Separator;
  if (!Item->Items().empty()) return TKind::Submenu;
  // A plain item that gets a check mark becomes a check item for good, so that
  // toggling it does not rebuild the menu every time.
  if (Item->Checked()) FEverChecked.insert(Item);
  if (Item->RadioItem || FEverChecked.count(Item)) return TKind::Check;
  return TKind::Plain;
}

void TGtkMenuBar::CollectKinds(TMenuItem* Parent, std::vector<std::pair<TMenuItem*, TKind>>& Out) {
  for (TMenuItem* Item : Parent->Items()) {
    Out.emplace_back(Item, KindOf(Item));
    // Separators are not descended into, matching BuildItems. Both walk in the same depth-first
    // order, and Sync depends on that.
    if (!Item->IsSeparator()) CollectKinds(Item, Out);
  }
}

bool TGtkMenuBar::Contains(const TMenuItem* Item) const {
  for (const TEntry& Entry : FEntries) {
    if (Entry.Item == Item) return true;
  }
  return false;
}

void TGtkMenuBar::Sync() {
  std::vector<std::pair<TMenuItem*, TKind>> Wanted;
  CollectKinds(FMenu.Items(), Wanted);
  bool Same = Wanted.size() == FEntries.size();
  // Any difference in item, order or kind forces a full rebuild.
  for (size_t I = 0; Same && I < Wanted.size(); ++I) {
    Same = Wanted[I].first == FEntries[I].Item && Wanted[I].second == FEntries[I].Kind;
  }
  if (Same) {
    UpdateStates();
  } else {
    Rebuild();
  }
}

void TGtkMenuBar::Rebuild() {
  for (const TEntry& Entry : FEntries) g_signal_handlers_disconnect_by_data(Entry.Widget, this);
  FEntries.clear();
  GList* Children = gtk_container_get_children(GTK_CONTAINER(FBar));
  // Destroying a top-level item also destroys its submenu, so only the bar's direct children are
  // destroyed here.
  for (GList* Child = Children; Child; Child = Child->next) gtk_widget_destroy(GTK_WIDGET(Child->data));
  g_list_free(Children);
  BuildItems(FMenu.Items(), FBar);
  UpdateStates();
}

void TGtkMenuBar::BuildItems(TMenuItem* Parent, GtkWidget* Shell) {
  for (TMenuItem* Item : Parent->Items()) {
    const TKind Kind = KindOf(Item);
    GtkWidget* Widget = nullptr;
    const std::string Label = MnemonicCaption(Item->Caption());
    switch (Kind) {
      case TKind::Separator:
        Widget = gtk_separator_menu_item_new();
        break;
      case TKind::Check:
        Widget = gtk_check_menu_item_new_with_mnemonic(Label.c_str());
        // Radio items are drawn as such, but the model decides which one is checked.
        gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(Widget), Item->RadioItem);
        break;
      case TKind::Submenu:
      case TKind::Plain:
        Widget = gtk_menu_item_new_with_mnemonic(Label.c_str());
        break;
    }
    guint Keyval;
    GdkModifierType Mods;
    if (Item->ShortCut.Character != 0 && CharacterKey(Item->ShortCut.Character, Item->ShortCut.Shift, Keyval, Mods))
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(Widget))), Keyval, Mods);
    FEntries.push_back({Item, Kind, Widget});
    gtk_menu_shell_append(GTK_MENU_SHELL(Shell), Widget);
    if (Kind == TKind::Submenu) {
      GtkWidget* Submenu = gtk_menu_new();
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(Widget), Submenu);
      BuildItems(Item, Submenu);
    } else if (Kind != TKind::Separator) {
      // Submenu headers and separators get no handler, so Activated only sees plain and check
      // items.
      g_signal_connect(Widget, "activate", G_CALLBACK(Activated), this);
    }
  }
}

void TGtkMenuBar::UpdateStates() {
  FSyncing = true;
  for (const TEntry& Entry : FEntries) {
    TMenuItem* Item = Entry.Item;
    gtk_widget_set_visible(Entry.Widget, Item->Visible());
    if (Entry.Kind == TKind::Separator) continue;
    gtk_widget_set_sensitive(Entry.Widget, Item->Enabled());
    const std::string Label = MnemonicCaption(Item->Caption());
    // Compared first so that an unchanged label is not reset on every sync.
    if (Label != gtk_menu_item_get_label(GTK_MENU_ITEM(Entry.Widget))) {
      gtk_menu_item_set_label(GTK_MENU_ITEM(Entry.Widget), Label.c_str());
    }
    if (Entry.Kind == TKind::Check) {
      // Setting the state emits "activate", which FSyncing turns away.
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(Entry.Widget), Item->Checked());
    }
  }
  FSyncing = false;
}

bool TGtkMenuBar::ChooseShortCut(const GdkEventKey* Event) {
  const gunichar Char = gdk_keyval_to_unicode(Event->keyval);
  // Only Ctrl and Alt take part in the match. Shift is ignored on both sides.
  const unsigned Held = Event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK);
  for (const TEntry& Entry : FEntries) {
    const TMenuShortCut& Wanted = Entry.Item->ShortCut;
    // The first enabled entry in menu order with this character and the same Ctrl/Alt state wins.
    // Disabled items are skipped, so a later one may match.
    if (Wanted.Character == 0 || Wanted.Character != Char || !Entry.Item->Enabled()) continue;
    guint Keyval;
    GdkModifierType Mods;
    if (!CharacterKey(Wanted.Character, Wanted.Shift, Keyval, Mods)) continue;
    if ((Mods & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != Held) continue;
    FOnCommand(Entry.Item);
    return true;
  }
  return false;
}

void TGtkMenuBar::Activated(GtkMenuItem* Widget, gpointer Self) {
  auto* Bar = static_cast<TGtkMenuBar*>(Self);
  if (Bar->FSyncing) return;
  // Maps the widget back to its model item by a linear search of FEntries.
  for (const TEntry& Entry : Bar->FEntries) {
    if (Entry.Widget == GTK_WIDGET(Widget)) {
      Bar->FOnCommand(Entry.Item);
      return;
    }
  }
}
