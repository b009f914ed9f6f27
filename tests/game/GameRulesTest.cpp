// The rules of a game as a plain model: level speeds, the Time round's goals, clock and
// gauges, the round tests, the level increase, the points, the next brick's draw, the
// Clean round's pre-filled cells and the result. No window, board, art or clock.
#include <gtest/gtest.h>

#include <vector>

#include "game/BoardModel.h"
#include "game/GameRules.h"

namespace {

// The program's generator, worked out here: a draw below Range from State.
struct TDraws {
  uint32_t State;
  int operator()(int Range) {
    State = State * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(State) * static_cast<uint64_t>(Range)) >> 32);
  }
};

TEST(GameRulesTest, LevelSpeedsWithTheNastinessFactor) {
  struct TCase {
    int Level;
    uint8_t Nastiness;
    int Fall, Side;
  };
  const TCase Cases[] = {
      {0, 0, 2, 4},   {1, 0, 3, 4},   {2, 0, 5, 4},   {3, 0, 8, 4},    {4, 0, 10, 8},  {7, 0, 16, 8},
      {8, 0, 18, 8},  {30, 0, 18, 8}, {0, 1, 4, 4},   {3, 1, 16, 8},   {5, 1, 24, 16}, {8, 1, 36, 16},
      {0, 2, 8, 8},   {2, 2, 20, 16}, {8, 2, 72, 16}, {0, 7, 2, 2},    {4, 7, 10, 8},  {-3, 0, 2, 4},
  };
  for (const TCase& C : Cases) {
    const TLevelSpeeds S = TGameRules::LevelSpeeds(C.Level, C.Nastiness);
    EXPECT_EQ(S.Fall, C.Fall) << "level " << C.Level << " nastiness " << int(C.Nastiness);
    EXPECT_EQ(S.Side, C.Side) << "level " << C.Level << " nastiness " << int(C.Nastiness);
  }
}

TEST(GameRulesTest, TimeGoalsClockAndGauges) {
  struct TCase {
    int Level, Rows, Seconds;
  };
  const TCase Cases[] = {{0, 1, 10}, {1, 2, 15}, {4, 5, 21}, {7, 8, 25}, {8, 9, 25}, {11, 12, 25}, {20, 12, 25}};
  for (const TCase& C : Cases) {
    TGameRules Rules;
    Rules.SelectLevel(C.Level);
    Rules.StartTimeRound();
    EXPECT_EQ(Rules.RowsGoal(), C.Rows) << "level " << C.Level;
    EXPECT_EQ(Rules.TimeLimit(), C.Seconds) << "level " << C.Level;
    EXPECT_EQ(Rules.RowsDone(), 0);
    EXPECT_EQ(Rules.TimeTicks(), 0);
  }
  // Before any Time round the gauges stand at the start and the time is never up.
  TGameRules Rules;
  EXPECT_EQ(Rules.TimeGaugeTop(), 400);
  EXPECT_EQ(Rules.RowsGaugeTop(), 400);
  EXPECT_FALSE(Rules.TimeUp());
  // Level 1: two rows in 15 seconds.
  Rules.SelectLevel(1);
  Rules.StartTimeRound();
  EXPECT_EQ(Rules.RowsGaugeTop(), 400 - 320 / 3);
  Rules.AddRowsDone(1);
  EXPECT_EQ(Rules.RowsGaugeTop(), 400 - 640 / 3);
  EXPECT_FALSE(Rules.TimeRoundDone());
  Rules.AddRowsDone(1);
  EXPECT_EQ(Rules.RowsGaugeTop(), 80);
  EXPECT_TRUE(Rules.TimeRoundDone());
  Rules.AddRowsDone(3);
  EXPECT_EQ(Rules.RowsGaugeTop(), 80) << "rows past the goal stay at the line";
  EXPECT_EQ(Rules.TimeGaugeTop(), 400);
  for (int K = 0; K < 299; ++K) Rules.TimeTick(true);
  EXPECT_GT(Rules.TimeGaugeTop(), 80);
  EXPECT_FALSE(Rules.TimeUp());
  Rules.TimeTick(true);  // 300 ticks of 50 ms: 15 seconds
  EXPECT_EQ(Rules.TimeGaugeTop(), 80);
  EXPECT_TRUE(Rules.TimeUp());
  // A paused board stops the clock.
  Rules.SetTimeTicks(100);
  Rules.TimeTick(false);
  EXPECT_EQ(Rules.TimeTicks(), 100);
  // Days of ticks still end at the line.
  Rules.SetTimeTicks(2000000000);
  EXPECT_EQ(Rules.TimeGaugeTop(), 80);
  // A new round starts its clock again.
  Rules.StartTimeRound();
  EXPECT_FALSE(Rules.TimeUp());
  EXPECT_FALSE(Rules.TimeRoundDone());
}

TEST(GameRulesTest, SpeedThresholdsCountFromTheStartingLevel) {
  const int Thresholds[] = {1000, 2500, 5000, 7500, 10000, 12000, 14000};
  for (const int Start : {0, 2}) {
    TGameRules Rules;
    Rules.SelectLevel(Start);
    Rules.StartGame(false, 0);
    for (int Round = 0; Round < 7; ++Round) {
      EXPECT_EQ(Rules.Level(), Start + Round);
      EXPECT_FALSE(Rules.SpeedRoundDone(Thresholds[Round] - 1)) << Start << "+" << Round;
      EXPECT_TRUE(Rules.SpeedRoundDone(Thresholds[Round])) << Start << "+" << Round;
      Rules.RoundCompleted();
    }
    EXPECT_FALSE(Rules.SpeedRoundDone(1000000)) << "after six raises no round completes";
  }
  // With level increase off no Speed round completes, and no round raises the level.
  TGameRules Rules;
  Rules.SelectLevel(3);
  Rules.StartGame(true, 0);
  EXPECT_TRUE(Rules.LevelIncreaseDisabled());
  EXPECT_FALSE(Rules.SpeedRoundDone(5000));
  Rules.RoundCompleted();
  EXPECT_EQ(Rules.Level(), 3);
  // The next game reads the switch again.
  Rules.StartGame(false, 0);
  Rules.RoundCompleted();
  EXPECT_EQ(Rules.Level(), 4);
}

TEST(GameRulesTest, OnlyTheFirstSpeedRoundStartsOnAFreshBoard) {
  struct TCase {
    uint8_t Type;
    int Start, Rounds;
    bool Fresh;
  };
  const TCase Cases[] = {{gtSpeed, 2, 0, true}, {gtSpeed, 2, 1, false}, {gtTime, 2, 1, true}, {gtClean, 0, 1, true}};
  for (const TCase& C : Cases) {
    TGameRules Rules;
    Rules.SetGameType(C.Type);
    Rules.SelectLevel(C.Start);
    Rules.StartGame(false, 0);
    for (int K = 0; K < C.Rounds; ++K) Rules.RoundCompleted();
    EXPECT_EQ(Rules.RoundStartsAfresh(), C.Fresh) << int(C.Type) << " after " << C.Rounds;
  }
  // Another game type is kept as it is.
  TGameRules Rules;
  Rules.SetGameType(7);
  EXPECT_EQ(Rules.GameType(), 7);
}

TEST(GameRulesTest, PointsAndTheCleanTest) {
  EXPECT_EQ(TGameRules::BrickPoints, 5);
  const int Rows[] = {0, 50, 100, 200, 400};
  for (int K = 0; K <= 4; ++K) EXPECT_EQ(TGameRules::RowPoints(K), Rows[K]) << K << " rows";
  EXPECT_TRUE(TGameRules::CleanRoundDone(true));
  EXPECT_FALSE(TGameRules::CleanRoundDone(false));
}

TEST(GameRulesTest, TheNextKindIsOneDrawWeightedByTheScore) {
  for (const int Score : {0, 7000, 13000}) {
    int Ranges = 0, Asked = 0;
    const int Kind = TGameRules::DrawKind(Score, [&](int Range) {
      ++Ranges;
      Asked = Range;
      return Range - 1;
    });
    EXPECT_EQ(Ranges, 1) << Score;
    EXPECT_EQ(Asked, KindWeightTotal(Score)) << Score;
    EXPECT_EQ(Kind, KindOfDraw(Score, Asked - 1)) << Score;
  }
  // A draw outside the weights is a fault the caller reports.
  EXPECT_EQ(TGameRules::DrawKind(0, [](int Range) { return Range; }), -1);
}

TEST(GameRulesTest, CleanPrefillDrawsInItsOrder) {
  for (const int Level : {0, 4}) {
    TDraws Game{0x2468ACE0u + Level};
    const std::vector<TGameRules::TCell> Cells = TGameRules::PrefillCells(Level, std::ref(Game));
    // The same draws worked out here: per row from the bottom one count, then its columns.
    TDraws Mine{0x2468ACE0u + Level};
    std::vector<TGameRules::TCell> Expected;
    for (int R = 0; R < 2 * (Level + 1); ++R) {
      const int Count = std::max(1, Mine(5));
      for (int K = 0; K < Count; ++K) Expected.push_back({Mine(10), 19 - R});
    }
    EXPECT_EQ(Game.State, Mine.State) << "level " << Level;
    ASSERT_EQ(Cells.size(), Expected.size()) << "level " << Level;
    for (size_t K = 0; K < Cells.size(); ++K) {
      EXPECT_EQ(Cells[K].Col, Expected[K].Col);
      EXPECT_EQ(Cells[K].Row, Expected[K].Row);
    }
  }
}

TEST(GameRulesTest, TheResultCarriesTheGameAndItsLength) {
  TGameRules Rules;
  Rules.SetGameType(gtTime);
  Rules.SelectLevel(2);
  Rules.StartGame(false, 4000000000u);
  Rules.RoundCompleted();
  // The tick count may wrap during a game.
  const TGameResult R = Rules.Result(1234, true, 4000000000u + 61999u);
  EXPECT_EQ(R.Score, 1234);
  EXPECT_EQ(R.SecondsPlayed, 61);
  EXPECT_TRUE(R.Aborted);
  EXPECT_EQ(R.GameType, gtTime);
  EXPECT_EQ(R.Level, 3);
  EXPECT_EQ(R.StartLevel, 2);
}

}  // namespace
