#pragma once
// A game's statistics: the bricks of each kind, how many rows went at once, the time in
// play, the highest level and the rounds completed. The rules form counts them while a
// game runs; GameStatsOfRecording works the same figures out again from the game's
// recording alone, so that a game kept with a top-score entry has its statistics long
// after it was played. Both count the same events, so they agree for every game.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/BoardModel.h"

struct TGameStats {
  uint8_t GameType = 0;
  // The level the game began at, and the highest level a round was played at (0-based).
  int StartLevel = 0;
  int HighestLevel = 0;
  int RoundsCompleted = 0;
  int Score = 0;
  // Bricks that settled in the well, by kind.
  std::array<int, BrickKinds> Bricks{};
  // RowClears[N - 1]: how often N rows were cleared by one brick.
  std::array<int, 4> RowClears{};
  // Board frames in which a brick was falling: the time in play, without pauses, row
  // flashes, wipes and messages between rounds.
  int FallingFrames = 0;

  int TotalBricks() const;
  int TotalRows() const;
  // The time in play in whole seconds, and in milliseconds.
  int SecondsPlayed() const;
  int64_t MillisecondsPlayed() const;
  // Bricks a minute of time in play, in tenths (0 before the first frame).
  int BricksPerMinuteTenths() const;

  friend bool operator==(const TGameStats&, const TGameStats&) = default;
};

// Counts a game's statistics from its events, as they happen or as a recording plays.
class TGameStatsCounter {
 public:
  void StartGame(uint8_t GameType, int Level);
  void RoundStarted(int Level);
  void FallingFrames(int Frames) { FStats.FallingFrames += Frames; }
  // A brick of Kind settled, clearing Rows rows; the score is Score after it.
  void BrickSettled(int Kind, int Rows, int Score);
  void RoundCompleted() { ++FStats.RoundsCompleted; }
  const TGameStats& Stats() const { return FStats; }

 private:
  TGameStats FStats;
};

// The statistics of the game that a kept-game recording holds (the layout is
// described in game/KeptGameFormat.h), worked out by playing it again on the board's
// and the rules' models: no form, picture, clock or program-wide state is touched. Nothing
// for bytes that are not a whole recording of that layout, or one that does not come
// to an end.
std::optional<TGameStats> GameStatsOfRecording(const std::string& KeptGame);
