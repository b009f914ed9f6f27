#pragma once
// The statistics over all games a player has played, by game type, and their file. The
// file is short text, so that a player can read it, with a version line first:
//   Kubelio game totals 1
//   speed <games> <rows> <bricks> <seconds> <best score> <best level>
//   time  ...
//   clean ...
// one line for each of the three types, in this order; levels count from 1 as the game
// shows them. Every number is a whole number from 0 up; nothing else may follow.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct TTypeTotals {
  int64_t Games = 0;
  int64_t Rows = 0;
  int64_t Bricks = 0;
  int64_t Seconds = 0;
  int64_t BestScore = 0;
  // The highest level reached in any game, as shown (1 the first); 0 before any game.
  int64_t BestLevel = 0;
  friend bool operator==(const TTypeTotals&, const TTypeTotals&) = default;
};

struct TGameTotals {
  static constexpr int Types = 3;
  std::array<TTypeTotals, Types> ByType{};
  friend bool operator==(const TGameTotals&, const TGameTotals&) = default;

  // Adds one game of Type (0 Speed, 1 Time, 2 Clean; another type is not counted).
  // The sums stop at the largest number the file holds rather than wrap round.
  void AddGame(int Type, int64_t Rows, int64_t Bricks, int64_t Seconds, int64_t Score, int64_t Level);
};

inline constexpr int GameTotalsVersion = 1;

std::string EncodeGameTotals(const TGameTotals& Totals);

// What reading a totals file's text came to.
enum class TTotalsText {
  Read,
  // Not a totals file of any version, or one whose lines are broken.
  Damaged,
  // A totals file of a later version than this program writes.
  Newer,
};
// Reads Text into Totals (untouched unless Read).
TTotalsText DecodeGameTotals(const std::string& Text, TGameTotals& Totals);
