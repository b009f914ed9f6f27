#pragma once
// What a screen reader says of the game area: a name, and a description made from what
// the area shows (the screen, the score, the level, a pause or the end of the game).
#include <string>

enum class TGameAreaScreen { StartMenu, Game, Recording, TextScreen };

struct TGameAreaState {
  TGameAreaScreen Screen = TGameAreaScreen::StartMenu;
  // The text screen's own name as the program writes it ("TopScores"), on a text screen.
  std::string Headline;
  // The start menu's highlighted entry: 0 Start, 1 Top scores, 2 Credits, -1 none.
  int Highlighted = -1;
  // The level, 0-based (5 and more: past the fifth), and the score shown, -1 for none.
  int Level = 0;
  int Score = -1;
  bool Paused = false, GameOver = false;
  bool operator==(const TGameAreaState&) const = default;
};

std::string GameAreaName();
std::string GameAreaDescription(const TGameAreaState& State);
