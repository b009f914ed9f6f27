// The statistics over all games: each game the player plays adds to its type in the
// file beside the scores; a damaged file is told, kept aside and begun afresh; a file
// of a later version or one that cannot be read is told once and left alone; the game
// itself goes on as ever.
#include <sys/stat.h>

#include <filesystem>

#include "AutoPlayer.h"
#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/GameTotals.h"

namespace {

class AllGamesStatsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Headless().SetIdleLimit(10 * 60 * 1000);
    UnreachableScores();
  }

  std::string TotalsFile() const { return Folder.File("KubelioStats.txt"); }

  // An autoplayed game of Type that ends by itself; its statistics as counted.
  TGameStats PlayGame(uint8_t Type) {
    Rules->SetGameType(Type);
    Rules->SelectLevel(4);
    TAutoPlayer Auto;
    Auto.GiveUpAfterBricks = 6;
    Auto.Start();
    Headless().QueueMenu("NewGameItem");
    Headless().ProcessMessages();
    Auto.Stop();
    return Rules->Stats();
  }

  TGameTotals ReadTotals() const {
    TGameTotals Totals;
    EXPECT_EQ(DecodeGameTotals(ReadFileBytes(TotalsFile()), Totals), TTotalsText::Read);
    return Totals;
  }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> Texts;
    for (const auto& Box : Headless().MessageBoxes()) Texts.push_back(Box.Text);
    Headless().ClearMessageBoxes();
    return Texts;
  }
};

TEST_F(AllGamesStatsTest, EachGameAddsToItsTypeAndAGameEndedAtOnceCountsNot) {
  const TGameStats First = PlayGame(gtSpeed);
  const TGameStats Second = PlayGame(gtTime);
  const TGameStats Third = PlayGame(gtTime);
  ASSERT_GT(First.TotalBricks(), 0);
  // A game ended by Escape before its first brick has settled: no game to count.
  Rules->SetGameType(gtClean);
  bool Escaped = false;
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    if (Escaped || !MainForm->Runs().InProgress() || !Rules->TheGame->Playing()) return;
    Escaped = true;
    Headless().QueueKey(VK_ESCAPE);
  });
  Headless().QueueMenu("NewGameItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(Watch);
  ASSERT_TRUE(Escaped);
  EXPECT_EQ(Rules->Stats().TotalBricks(), 0);
  EXPECT_TRUE(BoxTexts().empty());

  const TGameTotals Totals = ReadTotals();
  const auto Expect = [](const std::vector<TGameStats>& Games) {
    TTypeTotals T;
    for (const TGameStats& G : Games) {
      ++T.Games;
      T.Rows += G.TotalRows();
      T.Bricks += G.TotalBricks();
      T.Seconds += G.SecondsPlayed();
      T.BestScore = std::max<int64_t>(T.BestScore, G.Score);
      T.BestLevel = std::max<int64_t>(T.BestLevel, G.HighestLevel + 1);
    }
    return T;
  };
  EXPECT_EQ(Totals.ByType[gtSpeed], Expect({First}));
  EXPECT_EQ(Totals.ByType[gtTime], Expect({Second, Third}));
  EXPECT_EQ(Totals.ByType[gtClean], TTypeTotals{});
}

TEST_F(AllGamesStatsTest, ADamagedFileIsToldKeptAsideAndBegunAfresh) {
  WriteFileBytes(TotalsFile(), "Kubelio game totals 1\nspeed 1 2\n");
  const TGameStats Game = PlayGame(gtClean);
  const std::vector<std::string> Boxes = BoxTexts();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("damaged"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find(TotalsFile() + ".damaged"), std::string::npos) << Boxes[0];
  EXPECT_EQ(ReadFileBytes(TotalsFile() + ".damaged"), "Kubelio game totals 1\nspeed 1 2\n");
  EXPECT_EQ(ReadTotals().ByType[gtClean].Games, 1);
  EXPECT_EQ(ReadTotals().ByType[gtClean].BestScore, Game.Score);
  // The game went on to its end as ever.
  EXPECT_FALSE(MainForm->Runs().InProgress());
  EXPECT_GT(Game.TotalBricks(), 0);
}

TEST_F(AllGamesStatsTest, AFileOfALaterVersionOrOneThatCannotBeReadIsToldOnceAndLeftAlone) {
  const struct {
    const char* Name;
    std::function<void(const std::string&)> Make;
    const char* Said;
  } Cases[] = {
      {"a later version", [](const std::string& File) { WriteFileBytes(File, "Kubelio game totals 7\nnew things\n"); },
       "newer version"},
      {"a folder in its place", [](const std::string& File) { std::filesystem::create_directory(File); },
       "cannot be read"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::filesystem::remove_all(TotalsFile());
    C.Make(TotalsFile());
    const std::string Before = std::filesystem::is_directory(TotalsFile()) ? "" : ReadFileBytes(TotalsFile());
    // The file left alone stays so for the run: a second game says nothing more.
    Main->AllGamesStats.FollowScoreList(Main->ScoreList.get());
    PlayGame(gtSpeed);
    PlayGame(gtSpeed);
    const std::vector<std::string> Boxes = BoxTexts();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find(C.Said), std::string::npos) << Boxes[0];
    if (!Before.empty()) {
      EXPECT_EQ(ReadFileBytes(TotalsFile()), Before);
    }
    EXPECT_FALSE(std::filesystem::exists(TotalsFile() + ".damaged"));
  }
}

}  // namespace
