/*
 * Builds a GTK popup menu from a menu item's visible children each time one is shown, and passes
 * the chosen item back through a callback. The callback lives in a state object attached to the
 * GTK menu, so it is freed with the menu. Each item widget carries its TMenuItem, and the activate
 * handler finds both through the widget and its parent menu. Closing the menu schedules its
 * destruction for the next idle moment.
 */
#include "platform/gtk/GtkPopupMenu.h"

#include <memory>

#include "platform/Controls.h"
#include "platform/gtk/GtkMenuBar.h"

namespace {

// Lives as long as the GTK menu and is freed with it.
struct TPopupState {
  std::function<void(TMenuItem*)> OnChoose;
};

void FreeState(gpointer Data) { delete static_cast<TPopupState*>(Data); }

void Activated(GtkMenuItem* Widget, gpointer Data) {
  auto* Item = static_cast<TMenuItem*>(g_object_get_data(G_OBJECT(Widget), "kubelio-item"));
  GtkWidget* Menu = gtk_widget_get_parent(GTK_WIDGET(Widget));
  auto* State = static_cast<TPopupState*>(g_object_get_data(G_OBJECT(Menu), "kubelio-popup"));
  (void)Data;
  // A widget without an item or a menu without state is ignored.
  if (Item && State && State->OnChoose) State->OnChoose(Item);
}

gboolean DestroyLater(gpointer Menu) {
  gtk_widget_destroy(GTK_WIDGET(Menu));
  return G_SOURCE_REMOVE;
}

void Deactivated(GtkMenuShell* Menu, gpointer) {
  // "activate" of the chosen item comes after "deactivate": the menu goes once GTK has
  // finished with it.
  g_idle_add(DestroyLater, Menu);
}

}  // namespace

void ShowGtkPopupMenu(TMenuItem& Menu, GtkWidget* Area, int X, int Y, std::function<void(TMenuItem*)> OnChoose) {
  GtkWidget* Popup = gtk_menu_new();
  g_object_set_data_full(G_OBJECT(Popup), "kubelio-popup", new TPopupState{std::move(OnChoose)}, FreeState);
  for (TMenuItem* Item : Menu.Items()) {
    // Hidden items get no widget, so the popup can come out empty.
    if (!Item->Visible()) continue;
    GtkWidget* Widget = Item->IsSeparator() ? gtk_separator_menu_item_new()
                                            : gtk_menu_item_new_with_mnemonic(MnemonicCaption(Item->Caption()).c_str());
    gtk_widget_set_sensitive(Widget, Item->Enabled());
    // Separators get no item and no handler, so they never reach OnChoose.
    if (!Item->IsSeparator()) {
      g_object_set_data(G_OBJECT(Widget), "kubelio-item", Item);
      g_signal_connect(Widget, "activate", G_CALLBACK(Activated), nullptr);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(Popup), Widget);
  }
  gtk_widget_show_all(Popup);
  gtk_menu_attach_to_widget(GTK_MENU(Popup), Area, nullptr);
  g_signal_connect(Popup, "deactivate", G_CALLBACK(Deactivated), nullptr);
  // A one-pixel rectangle with both gravities north-west puts the menu's top-left corner at the
  // point.
  GdkRectangle At{X, Y, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(Popup), gtk_widget_get_window(Area), &At, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, nullptr);
}
