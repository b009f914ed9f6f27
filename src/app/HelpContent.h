#pragma once
// What the Help menu's windows show, made from what the program knows: the About box's
// facts, and the keys and controller buttons the player has right now (the own keys
// of the keys page included). Plain data in the player's language; the backend shows it.
#include <vector>

#include "app/KeyBindings.h"
#include "platform/HelpWindows.h"

TAboutFacts AboutFacts();
std::vector<TShortcutGroup> ShortcutGroups(const TKeyBindings& Keys);

// The key that shows the shortcuts from anywhere in the main window: Ctrl+?, as on
// every desktop program.
inline constexpr char32_t ShortcutsCharacter = U'?';
