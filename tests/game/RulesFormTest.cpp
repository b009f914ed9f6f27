// The rules form: how it drives the board, the gauges and the screens from the rules
// model, round starts and round tests, game start and end, and the result it hands up.
#include "BoardFixture.h"
#include "game/GameSettings.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RandomGen.h"
#include "support/SkipAndEscape.h"

namespace {

using RulesTest = BoardTest;

// Casts the fixture's backend to the headless one so that tests can set the time of day and queue
// timed calls; a dynamic_cast to a reference throws std::bad_cast if the backend is of another
// kind.
THeadlessBackend& Headless() { return dynamic_cast<THeadlessBackend&>(Backend()); }

// The expectations come from TGameRules::LevelSpeeds itself, so this checks only that
// SetLevelSpeed hands the table's values to the board, for two nastiness settings and two levels.
TEST_F(RulesTest, TheLevelsSpeedsGoIntoTheBoard) {
  for (const uint8_t Nastiness : {0, 2}) {
    for (const int Level : {0, 5}) {
      // The setting is changed just before each SetLevelSpeed, so the check holds only if the
      // rules read it at that call and not earlier.
      GameSettings().Speed = Nastiness;
      Rules->SetLevelSpeed(Level);
      const TLevelSpeeds Expected = TGameRules::LevelSpeeds(Level, Nastiness);
      EXPECT_EQ(Board->Model().FallSpeed(), Expected.Fall) << Level << " " << int(Nastiness);
      EXPECT_EQ(Board->Model().SideSpeed(), Expected.Side) << Level << " " << int(Nastiness);
    }
  }
}

TEST_F(RulesTest, TheGaugesShowTheTimeRoundsClock) {
  // Level 1: two rows in 15 seconds.
  Rules->SetGameType(gtTime);
  Rules->SelectLevel(1);
  Rules->TheGameInitRound(nullptr);
  // The Rows gauge runs 320 pixels, from top 400 down to 80; with a goal of two rows it starts a
  // third of the way up: 400 - 106 = 294 with integer division, then 400 - 213 = 187 after one
  // row, then 80.
  EXPECT_EQ(Host->Rows->Top(), 400 - 320 / 3);
  EXPECT_EQ(Host->Time->Top(), 400);
  Rules->SetRowsDone(1);
  EXPECT_EQ(Host->Rows->Top(), 400 - 640 / 3);
  Rules->SetRowsDone(2);
  EXPECT_EQ(Host->Rows->Top(), 80);
  // 299 ticks of 50 ms is 14.95 s, one tick short of the 15-second limit, so the Time gauge must
  // not be full yet.
  Rules->SetTimeTicks(299);
  EXPECT_GT(Host->Time->Top(), 80);
  // The ticker moves the gauge: the 300th tick of 50 ms is the 15th second.
  Rules->TimeTickerTimer(nullptr);
  EXPECT_EQ(Rules->Model().TimeTicks(), 300);
  EXPECT_EQ(Host->Time->Top(), 80);
  // Stops the round's ticker, as TimeRoundSetsGoalGaugesAndTicker shows, so it cannot keep running
  // into the next test.
  Rules->TheGameAfterRound(nullptr);
}

TEST_F(RulesTest, TheLevelIncreaseSwitchIsReadAtTheGameStart) {
  // A score of 5000 finishes a speed round only when level increase is allowed; the replay case at
  // the end shows the helper then reports true.
  const auto SpeedRoundDone = [&] {
    bool Done = false;
    Rules->Player().SetScore(5000);
    Rules->TheGameTestTryCompletedWhenSpeed(nullptr, Done);
    return Done;
  };
  Host->LevelIncreaseDisabled = true;
  Rules->TheGameInitGame(nullptr);
  EXPECT_FALSE(SpeedRoundDone());
  Host->LevelIncreaseDisabled = false;
  // The switch was on at TheGameInitGame, so clearing it now must not let the round finish.
  EXPECT_FALSE(SpeedRoundDone()) << "a change during the game counts from the next game on";
  Host->LevelIncreaseDisabled = true;
  Rules->TheGame->SetReplaying(true);
  Rules->TheGameInitGame(nullptr);
  EXPECT_TRUE(SpeedRoundDone()) << "a replay ignores the switch";
}

// Each case starts a game with the switch at Disabled, then completes a round at level 2; the
// round texts are counted whether or not the level rises.
TEST_F(RulesTest, CompletedRoundsRaiseTheLevelUnlessSwitchedOff) {
  struct TCase {
    uint8_t Type;
    bool Disabled, Demo;
    int Level;  // after the round
    int TimeTexts, CleanTexts;
  };
  const TCase Cases[] = {
      {gtSpeed, false, false, 3, 0, 0}, {gtTime, false, false, 3, 1, 0}, {gtClean, false, false, 3, 0, 1},
      {gtTime, true, false, 2, 1, 0},   {gtClean, true, false, 2, 0, 1}, {gtClean, true, true, 3, 0, 1},
  };
  for (const TCase& C : Cases) {
    Host->TimeRoundTexts = Host->CleanRoundTexts = 0;
    Host->LevelIncreaseDisabled = C.Disabled;
    Rules->TheGame->SetReplaying(C.Demo);
    Rules->SetGameType(C.Type);
    Rules->TheGameInitGame(nullptr);
    // Switching it back during the game changes nothing for this game.
    Host->LevelIncreaseDisabled = !C.Disabled;
    Rules->SelectLevel(2);
    Rules->TheGameRoundCompleted(nullptr);
    EXPECT_EQ(Rules->Level(), C.Level) << int(C.Type) << C.Disabled << C.Demo;
    EXPECT_EQ(Host->TimeRoundTexts, C.TimeTexts);
    EXPECT_EQ(Host->CleanRoundTexts, C.CleanTexts);
  }
}

TEST_F(RulesTest, RoundTestFollowsTheGameType) {
  bool Done = false;
  Rules->SetGameType(gtTime);
  // At level 2 the row goal is three, so two rows leave the round open and the third closes it.
  Rules->SelectLevel(2);
  Rules->TheGameInitRound(nullptr);
  Rules->TheGameAfterRound(nullptr);
  Rules->SetRowsDone(2);
  Done = false;
  Rules->TheGame->OnTestRoundCompleted(nullptr, Done);
  EXPECT_FALSE(Done);
  Rules->SetRowsDone(3);
  Rules->TheGame->OnTestRoundCompleted(nullptr, Done);
  EXPECT_TRUE(Done);

  Rules->SetGameType(gtClean);
  // '+' marks a pre-filled cell: one left keeps a clean round open, while ordinary '#' cells do
  // not.
  SetWell({"##+#######"});
  Done = false;
  Rules->TheGame->OnTestRoundCompleted(nullptr, Done);
  EXPECT_FALSE(Done);
  SetWell({"##.#######", "#.#.#.#.#."});
  Rules->TheGame->OnTestRoundCompleted(nullptr, Done);
  EXPECT_TRUE(Done) << "ordinary cells may remain";

  // Another value keeps the test it had.
  Rules->SetGameType(7);
  EXPECT_EQ(Rules->GameType(), 7);
  // Done is cleared and the well still has no '+' cells, so true shows that the clean test is
  // still the one applied.
  Done = false;
  Rules->TheGame->OnTestRoundCompleted(nullptr, Done);
  EXPECT_TRUE(Done);
}

TEST_F(RulesTest, GameStartSeedsScoresAndNotesTheLevel) {
  Rules->SelectLevel(3);
  Rules->Player().SetScore(900);
  Board->ShowGameOver(true);
  Board->MouseSteering = true;
  // This time of day gives the seed ((13*60 + 14)*60 + 15)*1000 + 16 = 47655016.
  Headless().SetTimeOfDay({13, 14, 15, 16});
  Rules->TheGameInitGame(nullptr);
  EXPECT_EQ(Rules->Player().Score, 0);
  EXPECT_EQ(Host->ScoresShown.back(), 0);
  EXPECT_EQ(Rules->Model().StartLevel(), 3);
  EXPECT_FALSE(Board->GameOverLabel->Visible());
  EXPECT_FALSE(Board->MouseSteering);
  // Seeded from the time of day, in milliseconds; the seed is kept for the recorder.
  EXPECT_EQ(DemoRecorder().GameSeed(), ((13u * 60 + 14) * 60 + 15) * 1000 + 16);
  // The first brick is the first draw after it.
  const uint32_t Kept = DemoRecorder().GameSeed();
  // The global Seed is restored to the kept value and one brick is drawn, giving the kind that the
  // first draw after seeding yields.
  Seed = Kept;
  Rules->GenerateBrick();
  const int First = Board->Model().NextKind();
  // A replay seeds from the recording instead of the clock.
  Rules->TheGame->SetReplaying(true);
  Headless().SetTimeOfDay({1, 2, 3, 4});
  Rules->TheGameInitGame(nullptr);
  EXPECT_EQ(DemoRecorder().GameSeed(), Kept);
  EXPECT_EQ(Board->Model().NextKind(), First);
}

TEST_F(RulesTest, SpeedRoundsKeepTheBoardOtherRoundsStartAfresh) {
  struct TCase {
    uint8_t Type;
    int Start, Level;
    bool Fresh;
    int Fall;
  };
  // A speed round keeps the board only when the level has moved past the start level. Time and
  // clean rounds always start on a fresh well. Fall is the board speed expected at each case's
  // level.
  const TCase Cases[] = {
      {gtSpeed, 2, 2, true, 5}, {gtSpeed, 2, 3, false, 8}, {gtTime, 2, 3, true, 8}, {gtClean, 0, 1, true, 3}};
  for (const TCase& C : Cases) {
    Rules->SetGameType(C.Type);
    Rules->SelectLevel(C.Start);
    Rules->TheGameInitGame(nullptr);
    // Raising the level after TheGameInitGame stands in for a level gained during the game.
    Rules->SelectLevel(C.Level);
    // Bottom row nearly full: it can survive TheGameInitRound only if the board is kept.
    SetWell({"#########."});
    Rules->TheGameInitRound(nullptr);
    EXPECT_EQ(WellRow(19) == "#########.", !C.Fresh) << int(C.Type) << " " << C.Level;
    EXPECT_EQ(Host->LevelsShown.back(), C.Level);
    EXPECT_TRUE(Board->GamePanel->Visible());
    EXPECT_FALSE(Board->GamePanel->Wiper().Wiping());
    EXPECT_EQ(Board->Model().FallSpeed(), C.Fall);
    Rules->TheGameAfterRound(nullptr);
  }
}

TEST_F(RulesTest, TimeRoundSetsGoalGaugesAndTicker) {
  Rules->SetGameType(gtTime);
  Rules->SelectLevel(1);
  Rules->SetRowsDone(1);
  Rules->SetTimeTicks(30);
  // The rows and ticks set beforehand must be reset by TheGameInitRound. At level 1 the goal is 2
  // rows and the limit is 15 s.
  Rules->TheGameInitRound(nullptr);
  EXPECT_EQ(Rules->Model().RowsGoal(), 2);
  EXPECT_EQ(Rules->Model().TimeLimit(), 15);
  EXPECT_EQ(Rules->Model().RowsDone(), 0);
  EXPECT_EQ(Rules->Model().TimeTicks(), 0);
  EXPECT_TRUE(Host->Rows->Visible());
  EXPECT_TRUE(Host->Time->Visible());
  EXPECT_TRUE(Rules->TimeTicker->Enabled());
  Rules->TheGameAfterRound(nullptr);
  EXPECT_FALSE(Rules->TimeTicker->Enabled());
}

TEST_F(RulesTest, CleanPrefillDrawsInItsOrder) {
  for (const int Level : {0, 4}) {
    Rules->SetGameType(gtClean);
    Rules->SelectLevel(Level);
    // A different start per level, so the two passes draw different cells.
    const uint32_t Start = 0x2468ACE0u + Level;
    Seed = Start;
    Rules->TheGameInitRound(nullptr);
    // The rules' cells, drawn from the program's generator as the round drew them.
    const uint32_t After = Seed;
    Seed = Start;
    std::vector<std::string> Expected(20, "..........");
    for (const TGameRules::TCell& Cell : TGameRules::PrefillCells(Level, Random)) Expected[Cell.Row][Cell.Col] = '+';
    // The generator must end where the round left it, so the round draws exactly what PrefillCells
    // draws, in the same order.
    EXPECT_EQ(Seed, After);
    for (int Row = 0; Row < 20; ++Row) EXPECT_EQ(WellRow(Row), Expected[Row]) << "level " << Level << " row " << Row;
    EXPECT_FALSE(Board->Model().Field().IsCleaned());
    // Drawn with the pre-filled cell's picture, into the board's pictures.
    const TBitmap& Mask = Board->MaskImage->Picture().Bitmap();
    for (int Row = 0; Row < 20; ++Row)
      for (int Col = 0; Col < 10; ++Col)
        EXPECT_EQ(Mask.Pixel(Col * 16 + 3, Row * 16 + 3), Expected[Row][Col] == '+' ? clBlack : clWhite);
  }
}

TEST_F(RulesTest, GameOverTestAtTheSpawn) {
  bool Over = false;
  // A brick of kind 2 is started on an empty well, so it fits at the spawn.
  Board->Model().SetNextKind(2);
  Board->StartBrick();
  Rules->TheGameTestGameOver(nullptr, Over);
  EXPECT_FALSE(Over);
  // Column 4 is filled in every row, which blocks the spawned brick.
  SetWell(std::vector<std::string>(20, "....#....."));
  Rules->TheGameTestGameOver(nullptr, Over);
  EXPECT_TRUE(Over);
  Board->ReleaseBrick();
  Over = false;
  Rules->TheGameTestGameOver(nullptr, Over);
  EXPECT_FALSE(Over) << "between bricks only the clock can end a Time round";
}

TEST_F(RulesTest, ABrickThatDoesNotFitEndsTheGameUnseen) {
  Rules->SetGameType(gtSpeed);
  // Wraps the real round start so that column 4 is filled in every row right after it; the first
  // brick then cannot fit, scores nothing and is counted once.
  Rules->TheGame->OnInitRound = [&](TObject* S) {
    Rules->TheGameInitRound(S);
    SetWell({"....#.....", "....#.....", "....#.....", "....#.....", "....#.....", "....#.....", "....#.....",
             "....#.....", "....#.....", "....#.....", "....#.....", "....#.....", "....#.....", "....#.....",
             "....#.....", "....#.....", "....#.....", "....#.....", "....#.....", "....#....."});
  };
  Rules->TheGame->Play();
  EXPECT_TRUE(Rules->TheGame->GameOver());
  EXPECT_EQ(Board->Model().BrickCount(), 1);
  EXPECT_EQ(Rules->Player().Score, 0);
  for (int Type = 0; Type < 7; ++Type) EXPECT_FALSE(Board->BrickSprite(Type)->Visible());
  EXPECT_FALSE(Host->Preview->Visible());
  EXPECT_EQ(Host->TopScoreEntries, 1);
}

TEST_F(RulesTest, TimeRunsOutOnlyBetweenBricks) {
  // Nobody steers: at level 0 the first brick takes longer than the 10 seconds to
  // come down, lands, scores, and only then is the game over.
  Rules->SetGameType(gtTime);
  Rules->SelectLevel(0);
  Rules->TheGame->Play();
  EXPECT_TRUE(Rules->TheGame->GameOver());
  EXPECT_EQ(Board->Model().BrickCount(), 1);
  // Five points is what one settled brick earns, so the first brick landed before the game ended.
  EXPECT_EQ(Rules->Player().Score, 5);
  // More than 200 ticks of 50 ms is past the 10-second limit, yet the game ended only after the
  // brick settled.
  EXPECT_GT(Rules->Model().TimeTicks(), 200);
  EXPECT_EQ(Host->TimeRoundTexts, 0);
  EXPECT_FALSE(Rules->TimeTicker->Enabled());
}

TEST_F(RulesTest, APausedBoardStopsTheTimeRoundsClock) {
  // Level 0 gives 10 seconds. One second into the round the board is paused for 20
  // seconds, then runs 2 seconds more: the clock counted the 3 seconds of play only,
  // and the round goes on.
  Rules->SetGameType(gtTime);
  Rules->SelectLevel(0);
  uint32_t Began = 0;
  int AtPause = -1, AtResume = -1, AtEnd = -1;
  // Polls every 10 ms, but only while a round is playing and its ticker runs. Began marks the
  // first such poll, and each stage fires once. A frame rate of 0 pauses the board.
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    if (!Rules->TheGame->Playing() || !Rules->TimeTicker->Enabled()) return;
    const uint32_t Now = Backend().GetTickCount();
    if (!Began) Began = Now;
    TGfxPanel* Panel = Board->GamePanel;
    if (AtPause < 0 && Now - Began >= 1000) {
      AtPause = Rules->Model().TimeTicks();
      Panel->SetFramesPerSec(0);
    } else if (AtResume < 0 && Now - Began >= 21000) {
      AtResume = Rules->Model().TimeTicks();
      Panel->SetFramesPerSec(GameFrameRate);
    } else if (AtEnd < 0 && Now - Began >= 23000) {
      AtEnd = Rules->Model().TimeTicks();
      Rules->TheGame->Abort();
    }
  });
  Rules->TheGame->Play();
  Backend().RemoveTimer(Watch);
  // Stops here so that the checks below never compare against the -1 start values.
  ASSERT_GE(AtEnd, 0) << "the round ended before the pause was over";
  // One second of play at 50 ms a tick is about 20 ticks. The resume value must equal the pause
  // value, because the 20 paused seconds count nothing. Three seconds of play give about 60 ticks.
  EXPECT_NEAR(AtPause, 20, 2);
  EXPECT_NEAR(AtResume, AtPause, 1);
  EXPECT_NEAR(AtEnd, 60, 3);
  EXPECT_FALSE(Rules->TheGame->GameOver());
}

TEST_F(RulesTest, AbortSkipsTheGameOverPauseAndTheTopScores) {
  Rules->SetGameType(gtSpeed);
  // The abort goes through the command queue 3 s in, as a key would. The game must then end within
  // 5 s, with no game-over pause.
  Headless().QueueCall([&] { Board->QueueCommand(cmdAbort); }, Headless().GetTickCount() + 3000);
  const uint32_t Started = Headless().GetTickCount();
  Rules->TheGame->Play();
  EXPECT_TRUE(Rules->TheGame->Aborted());
  EXPECT_FALSE(Rules->TheGame->GameOver());
  EXPECT_EQ(Host->TopScoreEntries, 0);
  EXPECT_FALSE(Board->GameOverLabel->Visible());
  EXPECT_FALSE(Board->GamePanel->Visible());
  EXPECT_EQ(Board->CurrentBrick(), nullptr);
  EXPECT_EQ(Rules->Player().Score, 0) << "an aborted brick does not settle";
  EXPECT_LT(Headless().GetTickCount() - Started, 5000u);
}

TEST_F(RulesTest, GameOverPausesThenAsksForTheNameUnlessEscaped) {
  for (const bool Escape : {false, true}) {
    Host->TopScoreEntries = 0;
    EnableSkipAndEscape();
    ClearRequests();
    // A non-zero frame rate is set first, so the check that the game-over step sets it to 0 means
    // something.
    Board->GamePanel->SetFramesPerSec(25);
    const uint32_t Started = Headless().GetTickCount();
    // An escape 3 s in must end the pause early, within a second of the request, and skip the name
    // entry; without it the pause lasts at least 11 s.
    if (Escape) Headless().QueueCall([] { RequestEscape(); }, Started + 3000);
    Rules->TheGameGameOver(nullptr);
    const uint32_t Took = Headless().GetTickCount() - Started;
    EXPECT_EQ(Board->GamePanel->FramesPerSec(), 0);
    EXPECT_TRUE(Board->Label3->Visible());
    EXPECT_EQ(Host->TopScoreEntries, Escape ? 0 : 1);
    if (!Escape) {
      // The result goes up in the one call, the game's length ending where the game did.
      EXPECT_EQ(Host->Results.back().Score, Rules->Player().Score);
      EXPECT_FALSE(Host->Results.back().Aborted);
      // The whole seconds of the headless clock at the TheGameGameOver call, so the pause that
      // follows is not counted.
      EXPECT_EQ(Host->Results.back().SecondsPlayed, static_cast<int>(Started / 1000));
    }
    if (Escape) {
      EXPECT_GE(Took, 3000u);
      EXPECT_LT(Took, 4000u);
    } else {
      EXPECT_GE(Took, 11000u);
    }
  }
}

}  // namespace
