// Whole games on the headless board, played by the autoplayer through the command
// queue as keys would, from the first brick to game over.
#include "AutoPlayer.h"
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

namespace {

class WholeGameTest : public BoardTest {
 protected:
  TAutoPlayer Player;

  // Plays one game of Type from Level with the nastiness setting; the autoplayer aims
  // for Aimed bricks and then lets the stack grow.
  void PlayGame(uint8_t Type, int Level, uint8_t Nastiness, int Aimed) {
    // The game seeds itself from the time of day: the same time, the same game.
    dynamic_cast<THeadlessBackend&>(Backend()).SetTimeOfDay({10, 20, 30, 400});
    Rules->SetGameType(Type);
    Rules->SelectLevel(Level);
    GameSettings().Speed = Nastiness;
    Player.GiveUpAfterBricks = Aimed;
    Player.Start();
    Rules->TheGame->Play();
    Player.Stop();
  }

  void ExpectGameOverShown() {
    EXPECT_TRUE(Rules->TheGame->GameOver());
    EXPECT_FALSE(Rules->TheGame->Playing());
    EXPECT_TRUE(Board->GameOverLabel->Visible());
    EXPECT_EQ(Board->GameOverLabel->Caption(), "Game Over");
    EXPECT_FALSE(Board->GamePanel->Visible());
    EXPECT_FALSE(Host->Preview->Visible());
    EXPECT_EQ(Board->GamePanel->FramesPerSec(), 0);
    EXPECT_EQ(Host->TopScoreEntries, 1);
  }
};

TEST_F(WholeGameTest, SpeedGame) {
  PlayGame(gtSpeed, 4, 1, 80);
  ExpectGameOverShown();
  const int Score = Rules->Player().Score;
  // 5 points a brick and at least a few cleared rows on top.
  EXPECT_GT(Score, Player.BricksHandled() * 5 + 200) << "bricks " << Player.BricksHandled();
  EXPECT_EQ(Host->ScoresShown.front(), 0);
  EXPECT_EQ(Host->ScoresShown.back(), Score);
  EXPECT_EQ(Host->LevelsShown.front(), 4);
}

TEST_F(WholeGameTest, TheAutoplayerClearsRowsSteadilyAtLevelFiveTurbo) {
  // Every flash that ends takes one row away.
  int Rows = 0;
  for (TSprite* Zap : {Board->ZapSprite1, Board->ZapSprite2, Board->ZapSprite3, Board->ZapSprite4}) {
    Zap->OnAnimFinished = [&Rows, Done = Zap->OnAnimFinished](TObject* Sender) {
      ++Rows;
      Done(Sender);
    };
  }
  PlayGame(gtSpeed, 5, 1, 200);
  ExpectGameOverShown();
  // It only lost once it stopped aiming.
  EXPECT_GT(Player.BricksHandled(), 200);
  // 200 bricks bring 800 cells, 80 rows' worth.
  EXPECT_GE(Rows, 60);
  // Each threshold reached raised the level by one, on the same board.
  ASSERT_GE(Host->LevelsShown.size(), 3u);
  for (size_t K = 0; K < Host->LevelsShown.size(); ++K) EXPECT_EQ(Host->LevelsShown[K], 5 + static_cast<int>(K));
}

TEST_F(WholeGameTest, TimeGame) {
  PlayGame(gtTime, 0, 0, 40);
  ExpectGameOverShown();
  EXPECT_GE(Host->TimeRoundTexts, 1);
  EXPECT_EQ(Host->LevelsShown.size(), static_cast<size_t>(Host->TimeRoundTexts + 1));
  EXPECT_FALSE(Host->Rows->Visible());
  EXPECT_FALSE(Host->Time->Visible());
  EXPECT_FALSE(Rules->TimeTicker->Enabled());
}

TEST_F(WholeGameTest, CleanGame) {
  PlayGame(gtClean, 0, 0, 40);
  ExpectGameOverShown();
  EXPECT_GE(Host->CleanRoundTexts, 1);
  EXPECT_GE(Rules->Level(), 1);
}

}  // namespace
