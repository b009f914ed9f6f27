// The top-score table by game type: each entry's type and start level come from the
// header of its kept game, an entry without one is of unknown type and shows only
// among all types, a type's view numbers its entries among themselves, and the keys
// and clicks of the table turn the view and reach the entry a row shows.
#include <algorithm>

#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/KeptGames.h"
#include "app/MainF.h"
#include "app/ScoreTableView.h"
#include "app/TextScreenForm.h"
#include "game/DemoRecorder.h"
#include "game/GameRules.h"
#include "game/KeptGameFormat.h"
#include "platform/KeyCodes.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"
#include "support/ScoreListItem.h"

namespace {

// The header of a kept game of Type from Level (what the table reads of it).
std::string KeptHeader(int Type, int Level) {
  std::string Bytes = "KUBELREC";
  Bytes += std::string("\x01\x00", 2);
  Bytes += static_cast<char>(Type);
  Bytes += static_cast<char>(Level);
  Bytes += std::string(KeptGameHeaderSize - Bytes.size(), '\0');
  return Bytes;
}

class ScoreTableViewTest : public ScreensTest {
 protected:
  // Entries with the types of their kept games (-1: none kept, -2: a file that is not
  // a kept game), in the list's order.
  struct TEntry {
    const char* Name;
    int Score;
    int Type;
    int Level;
  };
  void WriteList(const std::vector<TEntry>& Entries) {
    std::vector<std::pair<std::string, int>> Scores;
    for (const TEntry& E : Entries) Scores.push_back({E.Name, E.Score});
    WriteFileBytes(ScoreFile(), ScoreFileBytes(Scores));
    Main->ScoreList->Open();
    for (int Row = 0; Row < static_cast<int>(Entries.size()); ++Row) {
      const TEntry& E = Entries[static_cast<size_t>(Row)];
      if (E.Type == -2) WriteFileBytes(KeptGameFile(*Main->ScoreList, Row), "not a game");
      if (E.Type >= 0) WriteFileBytes(KeptGameFile(*Main->ScoreList, Row), KeptHeader(E.Type, E.Level));
    }
  }

  const std::vector<TEntry> Mixed = {
      {"SPA", 900, gtSpeed, 2}, {"OLD", 800, -1, 0},   {"TIA", 700, gtTime, 0}, {"SPB", 600, gtSpeed, 4},
      {"SPC", 600, gtSpeed, 0}, {"BAD", 500, -2, 0},   {"CLA", 400, gtClean, 1},
  };
};

TEST_F(ScoreTableViewTest, EachTypeShowsItsOwnEntriesNumberedAmongThemselves) {
  WriteList(Mixed);
  const std::vector<TTableRow> All = ScoreTableView(*Main->ScoreList);
  Main->ScoreList->Close();
  ASSERT_EQ(All.size(), 10u);
  // All types: the list's places, the unknown ones too, and the empty places.
  const struct {
    const char* Place;
    int Type, Level;
    bool HasGame;
  } Expected[] = {{"#1", gtSpeed, 2, true}, {"#2", -1, 0, false}, {"#3", gtTime, 0, true}, {"#4", gtSpeed, 4, true},
                  {"#4", gtSpeed, 0, true}, {"#5", -1, 0, true},   {"#6", gtClean, 1, true}};
  for (size_t Row = 0; Row < std::size(Expected); ++Row) {
    SCOPED_TRACE(Row);
    EXPECT_EQ(All[Row].Text.Place, Expected[Row].Place);
    EXPECT_EQ(All[Row].Facts.Type, Expected[Row].Type);
    EXPECT_EQ(All[Row].Facts.StartLevel, Expected[Row].Level);
    EXPECT_EQ(All[Row].HasGame, Expected[Row].HasGame);
    EXPECT_EQ(All[Row].Entry, static_cast<int>(Row));
  }
  EXPECT_EQ(All[7].Text, (TScoreRow{"#7", "  -  -  -", ""}));
  EXPECT_EQ(All[9].Text.Place, "#9");

  const struct {
    int View;
    std::vector<std::string> Rows;  // place, name, score
    std::vector<int> Entries;
  } Views[] = {
      {gtSpeed, {"#1 SPA 900", "#2 SPB 600", "#2 SPC 600"}, {0, 3, 4}},
      {gtTime, {"#1 TIA 700"}, {2}},
      {gtClean, {"#1 CLA 400"}, {6}},
  };
  for (const auto& V : Views) {
    std::vector<std::string> Rows;
    std::vector<int> Entries;
    for (const TTableRow& Row : ScoreTableView(All, V.View)) {
      Rows.push_back(Row.Text.Place + " " + Row.Text.Name + " " + Row.Text.Score);
      Entries.push_back(Row.Entry);
    }
    EXPECT_EQ(Rows, V.Rows) << TableViewName(V.View);
    EXPECT_EQ(Entries, V.Entries) << TableViewName(V.View);
  }
  // The views go round: all types, Speed, Time, Clean.
  EXPECT_EQ(NextTableView(AllTypesView, 1), gtSpeed);
  EXPECT_EQ(NextTableView(gtClean, 1), AllTypesView);
  EXPECT_EQ(NextTableView(AllTypesView, -1), gtClean);
}

TEST_F(ScoreTableViewTest, TheTableTurnsItsViewAndEveryRowReachesItsOwnEntry) {
  WriteList(Mixed);
  Main->ScoreList->Close();
  std::vector<int> Watched, Statistics;
  Show->OnWatchEntry = [&Watched](int Entry) { Watched.push_back(Entry); };
  Show->OnStatsEntry = [&Statistics](int Entry) { Statistics.push_back(Entry); };
  bool Checked = false;
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    if (Checked || !Show->TableTakesPicks()) return;
    Checked = true;
    EXPECT_EQ(Show->TableView(), AllTypesView);
    EXPECT_EQ(Show->RowsWithGames().size(), 10u);
    // The sideways keys reach the table through the main window, not the board.
    Headless().QueueKey(VK_RIGHT);
    Headless().ProcessMessages();
    EXPECT_EQ(Show->TableView(), gtSpeed);
    EXPECT_EQ(Show->RowsWithGames(), std::vector<bool>(3, true));
    Headless().QueueKey(VK_LEFT);
    Headless().QueueKey(VK_LEFT);
    Headless().ProcessMessages();
    EXPECT_EQ(Show->TableView(), gtClean);
    EXPECT_EQ(Show->RowsWithGames(), std::vector<bool>(1, true));
    Show->SetTableView(gtSpeed);
    // The third Speed row is the list's fifth entry; S asks for its statistics.
    EXPECT_TRUE(Show->TableKey(VK_DOWN));
    EXPECT_TRUE(Show->TableKey(VK_UP));
    EXPECT_EQ(Show->PickedRow(), 2);
    EXPECT_TRUE(Show->TableKey('S'));
    Headless().QueueKey(VK_ESCAPE);
  });
  Headless().QueueMenu("ShowTopscoresItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(Watch);
  ASSERT_TRUE(Checked);
  EXPECT_EQ(Statistics, std::vector<int>{4});
  EXPECT_TRUE(Watched.empty());
  // The view stays for the next table; a click on a row watches that row's entry.
  Checked = false;
  const uintptr_t Again = Backend().AddTimer(10, [&] {
    if (Checked || !Show->TableTakesPicks()) return;
    Checked = true;
    EXPECT_EQ(Show->TableView(), gtSpeed);
    EXPECT_TRUE(Show->WatchRow(1));
    Headless().QueueKey(VK_ESCAPE);
  });
  Headless().QueueMenu("ShowTopscoresItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(Again);
  ASSERT_TRUE(Checked);
  EXPECT_EQ(Watched, std::vector<int>{3});
  EXPECT_FALSE(MainForm->Runs().TextScreenShown());
}

}  // namespace

namespace {

// Whether two pictures differ anywhere.
bool Differ(const TBitmap& A, const TBitmap& B) {
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X)
      if (A.Pixel(X, Y) != B.Pixel(X, Y)) return true;
  return false;
}

TEST_F(ScoreTableViewTest, TheStatisticsScreenTurnsItsPageAndGoesBackWhereItCameFrom) {
  // The menu's screen (no game played yet) turns its page and leaves to the start menu.
  std::vector<std::string> Seen;
  TBitmap FirstPage, SecondPage;
  const uintptr_t Watch = Backend().AddTimer(500, [&] {
    Seen.push_back(Show->Headline());
    if (Show->Headline() != "Stats") return;
    if (FirstPage.Empty()) {
      FirstPage = Shot();
      Headless().QueueKey(VK_RIGHT);
    } else if (SecondPage.Empty()) {
      SecondPage = Shot();
      Headless().QueueKey(VK_ESCAPE);
    }
  });
  Headless().QueueMenu("StatisticsItem");
  Headless().ProcessMessages();
  ASSERT_FALSE(SecondPage.Empty());
  EXPECT_TRUE(Differ(FirstPage, SecondPage));
  EXPECT_FALSE(MainForm->Runs().TextScreenShown());
  EXPECT_EQ(std::count(Seen.begin(), Seen.end(), "TopScores"), 0);

  // From the table: S on a picked entry shows its statistics, and the table comes back.
  WriteList(Mixed);
  Main->ScoreList->Close();
  Seen.clear();
  bool Picked = false, Back = false;
  Backend().RemoveTimer(Watch);
  const uintptr_t FromTable = Backend().AddTimer(20, [&] {
    if (!Picked && Show->TableTakesPicks()) {
      Picked = true;
      Headless().QueueKey(VK_DOWN);
      Headless().QueueKey('S');
    } else if (Picked && Show->Headline() == "Stats" && Show->Typer()) {
      Seen.push_back("Stats");
      Headless().QueueKey(VK_ESCAPE);
    } else if (!Seen.empty() && !Back && Show->TableTakesPicks()) {
      Back = true;
      Headless().QueueKey(VK_ESCAPE);
    }
  });
  Headless().QueueMenu("ShowTopscoresItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(FromTable);
  EXPECT_TRUE(Picked);
  EXPECT_FALSE(Seen.empty());
  EXPECT_TRUE(Back);
  EXPECT_FALSE(MainForm->Runs().TextScreenShown());
}

}  // namespace
