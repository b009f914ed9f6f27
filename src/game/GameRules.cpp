/*
 * Answers rule questions from fixed tables: level speeds, row points, brick draws, Clean prefills,
 * round ends and the Time gauges. The instance keeps the game type, current and start level, the
 * level-increase switch and the Time round's counters. StartGame copies the selected level as the
 * start level, so SelectLevel must come first.
 */
#include "game/GameRules.h"

#include <algorithm>
#include <iterator>

#include "game/BoardModel.h"

namespace {

// Points the score must reach for each round of a Speed game, counted from the level
// the game began at.
constexpr int SpeedThresholds[] = {1000, 2500, 5000, 7500, 10000, 12000, 14000};

constexpr int GaugeTravel = TGameRules::GaugeStart - TGameRules::GaugeFinish;

// Points for the rows one brick completes (index: number of rows).
constexpr int RowAwards[5] = {0, 50, 100, 200, 400};

// The levels' speeds and Time limits; levels past the last keep its values.
constexpr int FallSpeeds[] = {2, 3, 5, 8, 10, 12, 14, 16, 18};
constexpr int SideSpeeds[] = {2, 2, 4, 4, 8, 8, 8, 8, 8};
constexpr int TimeLimits[] = {10, 15, 18, 20, 21, 22, 23, 25, 25};

// The tables hold nine levels; any other level reads the nearer end.
int LevelIndex(int Level) { return std::clamp(Level, 0, 8); }

}  // namespace

TLevelSpeeds TGameRules::LevelSpeeds(int Level, uint8_t Nastiness) {
  TLevelSpeeds S{FallSpeeds[LevelIndex(Level)], SideSpeeds[LevelIndex(Level)]};
  switch (Nastiness) {
    case 0:
      // Normal keeps the fall speed and clamps the side speed to 4..16, so level 0 moves sideways
      // at 4.
      S.Side = std::max(4, std::min(16, S.Side));
      break;
    case 1:
      // Turbo doubles both speeds with the side speed capped at 16: level 4 gives fall 20, side
      // 16.
      S.Side = std::min(16, 2 * S.Side);
      S.Fall = 2 * S.Fall;
      break;
    case 2:
      S.Side = std::min(16, 4 * S.Side);
      S.Fall = 4 * S.Fall;
      break;
    default:
      break;
  }
  return S;
}

int TGameRules::RowPoints(int Rows) { return RowAwards[std::clamp(Rows, 0, 4)]; }

int TGameRules::DrawKind(int Score, const TRandomDraw& Draw) { return KindOfDraw(Score, Draw(KindWeightTotal(Score))); }

std::vector<TGameRules::TCell> TGameRules::PrefillCells(int Level, const TRandomDraw& Draw) {
  std::vector<TCell> Cells;
  // Two rows per level, from the bottom: level 2 fills the six bottom rows.
  const int Rows = 2 * (Level + 1);
  for (int R = 0; R < Rows; ++R) {
    // A zero draw still places one cell, so each row gets 1 to 4 cells.
    const int Count = std::max(1, Draw(5));
    for (int K = 0; K < Count; ++K) Cells.push_back({Draw(WellColumns), WellRows - 1 - R});
  }
  return Cells;
}

void TGameRules::StartGame(bool LevelIncreaseDisabled, uint32_t Now) {
  FLevelIncreaseDisabled = LevelIncreaseDisabled;
  FStartLevel = FLevel;
  FGameStartTick = Now;
}

// Unsigned subtraction stays right when the tick counter wraps.
int TGameRules::SecondsPlayed(uint32_t Now) const { return static_cast<int>((Now - FGameStartTick) / 1000); }

TGameResult TGameRules::Result(int Score, bool Aborted, uint32_t Now) const {
  TGameResult R;
  R.Score = Score;
  R.SecondsPlayed = SecondsPlayed(Now);
  R.GameStartTick = FGameStartTick;
  R.Aborted = Aborted;
  R.GameType = FGameType;
  R.Level = FLevel;
  R.StartLevel = FStartLevel;
  return R;
}

bool TGameRules::SpeedRoundDone(int Score) const {
  if (FLevelIncreaseDisabled) return false;
  const int Round = FLevel - FStartLevel;
  // After seven rounds, no score ends a Speed round.
  if (Round < 0 || Round >= static_cast<int>(std::size(SpeedThresholds))) return false;
  return Score >= SpeedThresholds[Round];
}

void TGameRules::RoundCompleted() {
  if (!FLevelIncreaseDisabled) ++FLevel;
}

void TGameRules::StartTimeRound() {
  SetTimeGoal(FLevel);
  FRowsDone = 0;
  FTimeTicks = 0;
}

void TGameRules::SetTimeGoal(int Level) {
  // Level 0 needs 1 row, level 7 needs 8 and level 10 needs 11; from level 11 on, the goal stays
  // at 12.
  FRowsGoal = Level >= 8 ? std::min(12, Level + 1) : LevelIndex(Level) + 1;
  FTimeLimit = TimeLimits[LevelIndex(Level)];
}

int TGameRules::RowsGaugeTop() const {
  if (FRowsGoal <= 0) return GaugeStart;
  // With goal 3 and 1 row done, the top is 400 - 2*320/4 = 240; at 3 rows it reaches 80.
  return std::max(GaugeFinish, GaugeStart - ((FRowsDone + 1) * GaugeTravel) / (FRowsGoal + 1));
}

int TGameRules::TimeGaugeTop() const {
  if (FTimeLimit <= 0) return GaugeStart;
  // In 64 bits: the clock may count for a long time, and the product must not overflow.
  const int64_t Travelled = int64_t{TimeTickMs} * FTimeTicks * GaugeTravel / 1000 / FTimeLimit;
  // With a 10 s limit after 100 ticks, 50*100*320/1000/10 = 160, so the top is 240.
  return static_cast<int>(std::max<int64_t>(GaugeFinish, GaugeStart - Travelled));
}
