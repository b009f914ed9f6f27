#pragma once
// The Help menu's windows on the desktop: GTK's About dialog and its keyboard shortcuts
// window. Neither blocks the game; each is made anew with its content when shown, the
// one shown before going away.
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/HelpWindows.h"

void ShowAboutDialog(GtkWindow* Parent, const TAboutFacts& Facts);
void ShowShortcutsWindow(GtkWindow* Parent, const std::vector<TShortcutGroup>& Groups);

// The GTK accelerator of a key as the shortcuts window takes it ("Left",
// "<Primary>question"); "" for a key GTK has no name for.
std::string AcceleratorOf(const TShortcutKey& Key);
// A key typed as Character with the modifiers Shift, as GTK's key value and modifier
// mask (for the menu's shortcuts); false when GTK has no key for the character.
bool CharacterKey(char32_t Character, unsigned Shift, guint& Keyval, GdkModifierType& Mods);
