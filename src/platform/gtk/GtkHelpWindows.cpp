#include "platform/gtk/GtkHelpWindows.h"

#include "platform/gtk/GtkKeyMap.h"

namespace {

// The window shown last of each kind, forgotten by GTK when it is destroyed.
GtkWidget* AboutDialog = nullptr;
GtkWidget* ShortcutsWindow = nullptr;

void Replace(GtkWidget*& Slot, GtkWidget* Window) {
  if (Slot) {
    // Forgotten first: a screen reader may hold the old window a while after it is
    // destroyed, and its end must not clear the new one's slot.
    g_object_remove_weak_pointer(G_OBJECT(Slot), reinterpret_cast<gpointer*>(&Slot));
    gtk_widget_destroy(Slot);
  }
  Slot = Window;
  g_object_add_weak_pointer(G_OBJECT(Window), reinterpret_cast<gpointer*>(&Slot));
}

GdkModifierType ModifiersOf(unsigned Shift) {
  unsigned Mods = 0;
  if (Shift & ssCtrl) Mods |= GDK_CONTROL_MASK;
  if (Shift & ssShift) Mods |= GDK_SHIFT_MASK;
  if (Shift & ssAlt) Mods |= GDK_MOD1_MASK;
  return static_cast<GdkModifierType>(Mods);
}

// The key value GTK names the key with the virtual-key code Key: the first key value
// that the window's own key map turns into that code.
guint KeyvalOfVirtualKey(uint16_t Key) {
  for (guint Keyval = 0x20; Keyval < 0x7f; ++Keyval)
    if (VirtualKeyFromKeyval(Keyval) == Key) return Keyval;
  for (guint Keyval = 0xff00; Keyval <= 0xffff; ++Keyval)
    if (VirtualKeyFromKeyval(Keyval) == Key) return Keyval;
  return 0;
}

GtkWidget* ShortcutOf(const TShortcutLine& Line) {
  GtkWidget* Shortcut;
  if (!Line.Buttons.empty()) {
    // A controller's buttons have no key caps: they show as a picture of a controller
    // with the buttons named beneath the command.
    GIcon* Icon = g_themed_icon_new("input-gaming-symbolic");
    Shortcut = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SHORTCUT, "shortcut-type", GTK_SHORTCUT_GESTURE, "title",
                                       Line.Title.c_str(), "subtitle", Line.Buttons.c_str(), "icon", Icon, nullptr));
    g_object_unref(Icon);
  } else {
    std::string Accelerators;
    for (const TShortcutKey& Key : Line.Keys) {
      const std::string One = AcceleratorOf(Key);
      if (One.empty()) continue;
      if (!Accelerators.empty()) Accelerators += ' ';
      Accelerators += One;
    }
    Shortcut = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SHORTCUT, "title", Line.Title.c_str(), "accelerator",
                                       Accelerators.c_str(), nullptr));
  }
  gtk_widget_show(Shortcut);
  return Shortcut;
}

}  // namespace

bool CharacterKey(char32_t Character, unsigned Shift, guint& Keyval, GdkModifierType& Mods) {
  Keyval = gdk_unicode_to_keyval(Character);
  Mods = ModifiersOf(Shift);
  return Keyval != 0 && Keyval != (Character | 0x01000000);
}

std::string AcceleratorOf(const TShortcutKey& Key) {
  guint Keyval = 0;
  GdkModifierType Mods = ModifiersOf(Key.Shift);
  if (Key.Character != 0) {
    if (!CharacterKey(Key.Character, Key.Shift, Keyval, Mods)) return "";
  } else {
    Keyval = KeyvalOfVirtualKey(Key.Key);
  }
  if (Keyval == 0) return "";
  gchar* Name = gtk_accelerator_name(Keyval, Mods);
  std::string Result = Name;
  g_free(Name);
  return Result;
}

void ShowAboutDialog(GtkWindow* Parent, const TAboutFacts& Facts) {
  GtkWidget* Dialog = gtk_about_dialog_new();
  Replace(AboutDialog, Dialog);
  GtkAboutDialog* About = GTK_ABOUT_DIALOG(Dialog);
  gtk_about_dialog_set_program_name(About, Facts.ProgramName.c_str());
  gtk_about_dialog_set_version(About, Facts.Version.c_str());
  gtk_about_dialog_set_comments(About, Facts.Comments.c_str());
  gtk_about_dialog_set_copyright(About, Facts.Copyright.c_str());
  gtk_about_dialog_set_website(About, Facts.Website.c_str());
  gtk_about_dialog_set_website_label(About, Facts.WebsiteLabel.c_str());
  std::vector<const gchar*> Authors;
  for (const std::string& Author : Facts.Authors) Authors.push_back(Author.c_str());
  Authors.push_back(nullptr);
  gtk_about_dialog_set_authors(About, Authors.data());
  if (!Facts.TranslatorCredits.empty()) gtk_about_dialog_set_translator_credits(About, Facts.TranslatorCredits.c_str());
  // GTK knows the GPL 3 or later by name and links its text; another licence is named.
  if (Facts.Licence == "GPL-3.0-or-later")
    gtk_about_dialog_set_license_type(About, GTK_LICENSE_GPL_3_0);
  else
    gtk_about_dialog_set_license(About, Facts.Licence.c_str());
  gtk_window_set_transient_for(GTK_WINDOW(Dialog), Parent);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(Dialog), TRUE);
  g_signal_connect(Dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_window_present(GTK_WINDOW(Dialog));
}

void ShowShortcutsWindow(GtkWindow* Parent, const std::vector<TShortcutGroup>& Groups) {
  GtkWidget* Window = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_WINDOW, "modal", FALSE, nullptr));
  Replace(ShortcutsWindow, Window);
  GtkWidget* Section =
      GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_SECTION, "section-name", "keys", "max-height", 16, nullptr));
  gtk_widget_show(Section);
  for (const TShortcutGroup& Group : Groups) {
    GtkWidget* Box = GTK_WIDGET(g_object_new(GTK_TYPE_SHORTCUTS_GROUP, "title", Group.Title.c_str(), nullptr));
    gtk_widget_show(Box);
    for (const TShortcutLine& Line : Group.Lines) gtk_container_add(GTK_CONTAINER(Box), ShortcutOf(Line));
    gtk_container_add(GTK_CONTAINER(Section), Box);
  }
  gtk_container_add(GTK_CONTAINER(Window), Section);
  gtk_window_set_transient_for(GTK_WINDOW(Window), Parent);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(Window), TRUE);
  gtk_window_present(GTK_WINDOW(Window));
}
