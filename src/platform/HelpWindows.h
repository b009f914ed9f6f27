#pragma once
// What the Help menu's windows show, as plain data the program makes: the facts of the
// About box, and the lines of the keyboard shortcuts window. Each backend shows them in
// its own way (the GTK backend in the desktop's About dialog and shortcuts window).
#include <string>
#include <vector>

#include "platform/Backend.h"

struct TAboutFacts {
  std::string ProgramName;
  std::string Version;
  std::string Comments;   // one sentence on what the program is
  std::string Copyright;
  std::string Website, WebsiteLabel;
  std::vector<std::string> Authors;
  // The licence by its SPDX identifier ("GPL-3.0-or-later").
  std::string Licence;
  // Who made the translation the player reads; empty in English.
  std::string TranslatorCredits;
};

// A key as the shortcuts window shows it: a virtual-key code, or a typed character
// (Ctrl+? is a question mark typed with Ctrl held, wherever the keyboard puts it),
// with the modifiers held.
struct TShortcutKey {
  uint16_t Key = 0;
  char32_t Character = 0;
  TShiftState Shift = 0;
  bool operator==(const TShortcutKey&) const = default;
};

// One line: what happens, and the keys that do it (any one of them), or, for a game
// controller, its buttons in words.
struct TShortcutLine {
  std::string Title;
  std::vector<TShortcutKey> Keys;
  std::string Buttons;
};

struct TShortcutGroup {
  std::string Title;
  std::vector<TShortcutLine> Lines;
};
