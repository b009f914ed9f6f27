// A game's statistics: those worked out from its recording are those counted while it
// was played, for games of every type, level and setting, with typed brick codes, the
// level increase switched off, and a game ended by Escape.
#include <ostream>

#include "AutoPlayer.h"
#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/GameSettings.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "game/GameStats.h"
#include "game/KeptGameFormat.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "platform/MenuItem.h"
#include "platform/headless/HeadlessBackend.h"

// A failed comparison shows the figures.
void PrintTo(const TGameStats& S, std::ostream* Out) {
  *Out << "type " << int{S.GameType} << ", levels " << S.StartLevel << ".." << S.HighestLevel << ", rounds "
       << S.RoundsCompleted << ", score " << S.Score << ", bricks";
  for (int N : S.Bricks) *Out << ' ' << N;
  *Out << ", clears";
  for (int N : S.RowClears) *Out << ' ' << N;
  *Out << ", frames " << S.FallingFrames;
}

namespace {

class GameStatsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Headless().SetIdleLimit(10 * 60 * 1000);
    // No autoplayed game enters the list: every game ends at its game-over pause.
    UnreachableScores();
  }
};

struct TGameCase {
  const char* Name;
  uint8_t Type;
  int Level;
  uint8_t Nastiness;
  bool Clockwise;
  bool LevelIncreaseOff;
  // Bricks the autoplayer aims before it lets the stack grow.
  int Aimed;
  // A brick code typed after this many milliseconds of the game (0: none).
  uint32_t CodeAtMs;
  // Escape after this many milliseconds (0: the game runs to its end).
  uint32_t EscapeAtMs;
};

TEST_F(GameStatsTest, TheRecordingGivesTheStatisticsCountedDuringTheGame) {
  const TGameCase Cases[] = {
      {"Speed from level 1", gtSpeed, 0, 0, true, false, 60, 0, 0},
      {"Speed from level 5, turbo", gtSpeed, 4, 1, true, false, 120, 0, 0},
      {"Speed, too fast, anticlockwise", gtSpeed, 2, 2, false, false, 50, 0, 0},
      {"Speed, level increase off", gtSpeed, 0, 0, true, true, 80, 0, 0},
      {"Time from level 1", gtTime, 0, 0, true, false, 40, 0, 0},
      {"Time from level 3, turbo", gtTime, 2, 1, true, false, 60, 0, 0},
      {"Clean from level 1", gtClean, 0, 0, true, false, 40, 0, 0},
      {"Clean from level 3", gtClean, 2, 0, false, false, 150, 0, 0},
      {"Clean, level increase off", gtClean, 1, 0, true, true, 40, 0, 0},
      {"Speed with brick codes typed", gtSpeed, 1, 0, true, false, 40, 9000, 0},
      {"Time ended by Escape", gtTime, 1, 0, true, false, 200, 0, 30000},
  };
  int Seconds = 0;
  int RoundsCompleted = 0;
  for (const TGameCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Headless().SetTimeOfDay({9, 15, Seconds++ % 60, 123});
    Rules->SetGameType(C.Type);
    Rules->SelectLevel(C.Level);
    GameSettings().Speed = C.Nastiness;
    GameSettings().RotationDirectionClockwise = C.Clockwise;
    Main->DisablelevelincreaseMenuItem->SetChecked(C.LevelIncreaseOff);
    TAutoPlayer Auto;
    Auto.GiveUpAfterBricks = C.Aimed;
    if (C.CodeAtMs) {
      // Codes typed at several moments: while bricks fall and between them.
      for (uint32_t K = 0; K < 6; ++K)
        At(C.CodeAtMs + K * 1700, [this, K] { Board->ForceNextKind(static_cast<int>(K % BrickKinds)); });
    }
    if (C.EscapeAtMs) At(C.EscapeAtMs, [] { Headless().QueueKey(VK_ESCAPE); });
    Auto.Start();
    Headless().QueueMenu("NewGameItem");
    Headless().ProcessMessages();
    Auto.Stop();
    ASSERT_FALSE(MainForm->Runs().InProgress());

    const TGameStats& Counted = Rules->Stats();
    const std::optional<TGameStats> Replayed = GameStatsOfRecording(Demo->KeptGame());
    ASSERT_TRUE(Replayed.has_value());
    EXPECT_EQ(*Replayed, Counted);
    // The figures hang together: they make up the game's score.
    int Points = Counted.TotalBricks() * TGameRules::BrickPoints;
    for (int N = 1; N <= 4; ++N) Points += Counted.RowClears[static_cast<size_t>(N - 1)] * TGameRules::RowPoints(N);
    EXPECT_EQ(Counted.Score, Rules->Player().Score);
    EXPECT_EQ(Points, Counted.Score);
    EXPECT_GT(Counted.TotalBricks(), 10);
    EXPECT_EQ(Counted.GameType, C.Type);
    EXPECT_EQ(Counted.StartLevel, C.Level);
    if (C.LevelIncreaseOff) {
      EXPECT_EQ(Counted.HighestLevel, C.Level);
    } else {
      // Every round completed raised the level; the last may have ended the game too.
      EXPECT_LE(Counted.HighestLevel, C.Level + Counted.RoundsCompleted);
      EXPECT_GE(Counted.HighestLevel, C.Level + Counted.RoundsCompleted - 1);
    }
    RoundsCompleted += Counted.RoundsCompleted;
    EXPECT_GT(Counted.FallingFrames, Counted.TotalBricks());
  }
  // The games went through rounds, so the rounds' changes of level and board were met.
  EXPECT_GE(RoundsCompleted, 8);
}

TEST_F(GameStatsTest, BytesThatAreNoWholeRecordingGiveNoStatistics) {
  // A short game of the autoplayer's as the base of the damaged copies.
  Rules->SelectLevel(4);
  TAutoPlayer Auto;
  Auto.GiveUpAfterBricks = 4;
  Auto.Start();
  Headless().QueueMenu("NewGameItem");
  Headless().ProcessMessages();
  Auto.Stop();
  const std::string Good = Demo->KeptGame();
  ASSERT_TRUE(GameStatsOfRecording(Good).has_value());

  auto Changed = [&Good](size_t At, char Byte) {
    std::string Bytes = Good;
    Bytes[At] = Byte;
    return Bytes;
  };
  const struct {
    const char* Name;
    std::string Bytes;
  } Cases[] = {
      {"empty", ""},
      {"header only, cut", Good.substr(0, 20)},
      {"cut inside an action", Good.substr(0, Good.size() - 5)},
      {"one byte more", Good + "x"},
      {"another magic", Changed(0, 'X')},
      {"a newer layout", Changed(8, 2)},
      {"no such game type", Changed(10, 3)},
      {"no such speed setting", Changed(13, 7)},
      {"a command beyond the codes", Changed(KeptGameHeaderSize + 12, 99)},
  };
  for (const auto& C : Cases) EXPECT_FALSE(GameStatsOfRecording(C.Bytes).has_value()) << C.Name;
}

}  // namespace
