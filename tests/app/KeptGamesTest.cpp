// The games kept with the top-score entries: written when a game enters the list,
// paired with their entries as the list shifts, deleted with entries that drop out,
// marked and picked on the table, refused when damaged, and watched to the same end.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "AutoPlayer.h"
#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/KeptGames.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "app/Typer.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "game/RulesForm.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreList.h"
#include "support/ScoreListItem.h"

namespace {

using TEntries = std::vector<std::pair<std::string, int>>;

class KeptGamesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Headless().SetIdleLimit(10 * 60 * 1000);
  }

  // The list as the file holds it now.
  std::vector<TScoreListItem> FileEntries() const {
    const std::string Bytes = ReadFileBytes(ScoreFile());
    std::vector<TScoreListItem> Entries;
    for (size_t At = 0; At + TScoreListItem::RecordSize <= Bytes.size(); At += TScoreListItem::RecordSize) {
      TScoreListItem::TRecord Record;
      std::copy_n(Bytes.begin() + static_cast<long>(At), TScoreListItem::RecordSize, Record.begin());
      Entries.emplace_back(Record);
    }
    return Entries;
  }

  std::string Path() const { return Main->ScoreList->FilePath; }

  // Enters Score at the end of a game, confirming the name in the box with Enter and
  // leaving the table that follows with Escape.
  void EnterScore(int Score) {
    Rules->Player().SetScore(Score);
    bool Pressed = false;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (!Pressed && Show->NameEdit->Visible()) {
        Pressed = true;
        Headless().QueueKey(VK_RETURN);
      }
      if (Show->Headline() == "TopScores" && Show->Typer() && Show->Typer()->Lines().size() > 1)
        Headless().QueueKey(VK_ESCAPE);
    });
    // Each entry a game of another length, as the games of one player are: the games
    // all began at the start of the clock, and each entry comes later.
    TGameResult Result;
    Result.Score = Score;
    Result.KeptGame = Demo->KeptGame();
    Show->EnterTopScore(Result);
    Backend().RemoveTimer(Watch);
    ASSERT_TRUE(Pressed);
  }

  // When PlayToTheEnd confirmed the name.
  uint32_t EnteredAt = 0;

  // Plays an autoplayed game at level index 4 that ends by itself, and answers its end.
  std::pair<int, std::string> PlayToTheEnd() {
    Rules->SelectLevel(4);
    TAutoPlayer Auto;
    Auto.GiveUpAfterBricks = 8;
    bool Pressed = false;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (!Pressed && Show->NameEdit->Visible()) {
        Pressed = true;
        EnteredAt = Backend().GetTickCount();
        Headless().QueueKey(VK_RETURN);
      }
      if (Show->Headline() == "TopScores") Headless().QueueKey(VK_ESCAPE);
    });
    Auto.Start();
    Headless().QueueMenu("NewGameItem");
    Headless().ProcessMessages();
    Auto.Stop();
    Backend().RemoveTimer(Watch);
    return {Rules->Player().Score, Well()};
  }
};

TEST_F(KeptGamesTest, KeptGamesStayWithTheirEntriesAsTheListShifts) {
  const struct {
    const char* Place;
    int Score;
    int Row;  // where the new entry goes
  } Cases[] = {{"first", 5000, 0}, {"middle", 550, 5}, {"last", 105, 9}};
  for (const auto& C : Cases) {
    // Ten entries, each with a kept game whose file says whose it is.
    TEntries Old;
    for (int K = 0; K < 10; ++K) Old.push_back({"E" + std::to_string(K), 1000 - 100 * K});
    WriteFileBytes(ScoreFile(), ScoreFileBytes(Old));
    for (const TScoreListItem& Entry : FileEntries()) WriteFileBytes(KeptGameFile(Path(), Entry), Entry.Name());
    const TScoreListItem Dropped = FileEntries().back();

    EnterScore(C.Score);

    const std::vector<TScoreListItem> Now = FileEntries();
    ASSERT_EQ(Now.size(), 10u) << C.Place;
    EXPECT_EQ(Now[C.Row].Score(), C.Score) << C.Place;
    for (int Row = 0; Row < 10; ++Row) {
      const std::string Kept = ReadFileBytes(KeptGameFile(Path(), Now[Row]));
      if (Row == C.Row) {
        // The new entry's game is a whole recording.
        EXPECT_NO_THROW(Demo->LoadWatchedFromFile(KeptGameFile(Path(), Now[Row]))) << C.Place;
      } else {
        EXPECT_EQ(Kept, Now[Row].Name()) << C.Place << " row " << Row;
      }
    }
    struct stat Info;
    EXPECT_NE(::stat(KeptGameFile(Path(), Dropped).c_str(), &Info), 0) << C.Place << ": the dropped entry's game is gone";
  }
}

TEST_F(KeptGamesTest, EqualEntriesEachKeepTheirOwnGame) {
  // Time games at level 0 that nobody steers all end alike: one brick, 5 points,
  // entered on the same day under the same name, and as long as each other (the name is
  // confirmed 35 seconds into the game). Eight entries above leave room for two
  // of them; the third pushes the first off the list.
  TEntries High;
  for (int K = 8; K >= 1; --K) High.push_back({"HIGH", 10 * K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(High));
  Rules->SetGameType(gtTime);
  std::vector<std::string> Games;  // each game's recording, as kept after its entry
  for (int Game = 0; Game < 3; ++Game) {
    Rules->SelectLevel(0);
    bool Pressed = false;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (!Pressed && Show->NameEdit->Visible() && Rules->Model().SecondsPlayed(Backend().GetTickCount()) >= 35) {
        Pressed = true;
        Headless().QueueKey(VK_RETURN);
      }
      if (Show->Headline() == "TopScores") Headless().QueueKey(VK_ESCAPE);
    });
    Headless().QueueMenu("NewGameItem");
    Headless().ProcessMessages();
    Backend().RemoveTimer(Watch);
    ASSERT_TRUE(Pressed) << "game " << Game;
    const TScoreList& List = *Main->ScoreList;
    ASSERT_EQ(List.Items(8).Score(), 5) << "game " << Game;
    Games.push_back(ReadFileBytes(KeptGameFile(List, 8)));
    ASSERT_FALSE(Games.back().empty()) << "game " << Game;
  }
  const TScoreList& List = *Main->ScoreList;
  ASSERT_EQ(List.Count(), 10);
  ASSERT_TRUE(List.Items(8).Record() == List.Items(9).Record()) << "the two entries are equal";
  ASSERT_NE(Games[1], Games[2]) << "the games differ";
  // Each entry shows its own game: the newer above, the older below.
  EXPECT_TRUE(HasKeptGame(List, 8));
  EXPECT_TRUE(HasKeptGame(List, 9));
  EXPECT_NE(KeptGameFile(List, 8), KeptGameFile(List, 9));
  EXPECT_EQ(ReadFileBytes(KeptGameFile(List, 8)), Games[2]);
  EXPECT_EQ(ReadFileBytes(KeptGameFile(List, 9)), Games[1]);
  // The first game's entry has left the list, and its game the folder.
  int Kept = 0;
  for (const auto& File : std::filesystem::directory_iterator(Folder.Path()))
    Kept += File.path().extension() == ".REC";
  EXPECT_EQ(Kept, 2);
}

TEST_F(KeptGamesTest, AListNotReadFromItsFileDeletesNoKeptGame) {
  // The score file cannot be opened (here a folder in its place), and the player
  // answers the busy question with Abort: the game plays on the default entries in
  // memory. The kept games beside it belong to entries the program never read.
  TEntries Old;
  for (int K = 0; K < 10; ++K) Old.push_back({"E" + std::to_string(K), 1000 - 100 * K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Old));
  std::vector<std::string> KeptFiles;
  for (const TScoreListItem& Entry : FileEntries()) {
    KeptFiles.push_back(KeptGameFile(Path(), Entry));
    WriteFileBytes(KeptFiles.back(), Entry.Name());
  }
  std::filesystem::remove(ScoreFile());
  std::filesystem::create_directory(ScoreFile());
  Headless().QueueAnswer(host::TMsgResult::Abort);
  // A score good enough for the default entries, entered at the end of a game.
  EnterScore(5000);
  ASSERT_FALSE(Headless().MessageBoxes().empty());
  EXPECT_NE(Headless().MessageBoxes()[0].Text.find("in use by another user"), std::string::npos);
  ASSERT_EQ(Main->ScoreList->Items(5).Score(), 5000) << "the entry went into the list in memory";
  for (const std::string& File : KeptFiles) EXPECT_TRUE(std::filesystem::exists(File)) << File;
}

TEST_F(KeptGamesTest, KeptGamesGoOnlyWhenNeitherTheFileNorTheListHoldsTheirEntries) {
  // The file on disk holds one list, the program another (the file was not read): a
  // game is deleted only when its entry is in neither.
  WriteFileBytes(ScoreFile(), ScoreFileBytes({{"DISK", 300}, {"BOTH", 200}}));
  const std::vector<TScoreListItem> Disk = FileEntries();
  ASSERT_EQ(Disk.size(), 2u);
  TScoreList Memory;
  Memory.FilePath = Path();
  Memory.InsertScore(std::make_unique<TScoreListItem>(Disk[1].Record()));
  auto Own = std::make_unique<TScoreListItem>();
  Own->SetName("MEMORY");
  Own->SetScore(100);
  Memory.InsertScore(std::move(Own));
  const struct {
    std::string File;
    bool Stays;
  } Files[] = {
      {KeptGameFile(Path(), Disk[0]), true},
      {KeptGameFile(Path(), Disk[1]), true},
      {KeptGameFile(Path(), Disk[1], 1), false},  // a second BOTH neither list holds
      {KeptGameFile(Path(), Memory.Items(1)), true},
      {Folder.File("Kubelio-0123456789abcdef.REC"), false},
      {Folder.File("Kubelio-0123456789abcdef-2.REC"), false},
      {Folder.File("Kubelio-notakeptgame.REC"), true},
      {Folder.File("Other-0123456789abcdef.REC"), true},
  };
  for (const auto& F : Files) WriteFileBytes(F.File, "game");
  // Unreadable, the file decides nothing.
  std::filesystem::rename(ScoreFile(), ScoreFile() + ".away");
  PruneKeptGames(Memory);
  for (const auto& F : Files) EXPECT_TRUE(std::filesystem::exists(F.File)) << F.File << " without a file";
  std::filesystem::rename(ScoreFile() + ".away", ScoreFile());
  PruneKeptGames(Memory);
  for (const auto& F : Files) EXPECT_EQ(std::filesystem::exists(F.File), F.Stays) << F.File;
}

TEST_F(KeptGamesTest, AnOldListWithoutKeptGamesLoadsAndOffersNoPicks) {
  TEntries Old;
  for (int K = 0; K < 10; ++K) Old.push_back({"OLD", 900 - 10 * K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Old));
  const std::string Before = ReadFileBytes(ScoreFile());
  bool Checked = false;
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    if (Checked || !Show->TableTakesPicks()) return;
    Checked = true;
    EXPECT_EQ(Main->ScoreList->Count(), 10);
    for (bool Has : Show->RowsWithGames()) EXPECT_FALSE(Has);
    // Without kept games the keys keep their old meanings: Enter leaves the table.
    EXPECT_FALSE(Show->TableKey(VK_DOWN));
    EXPECT_FALSE(Show->WatchRow(0));
    Headless().QueueKey(VK_RETURN);
  });
  Headless().QueueMenu("ShowTopscoresItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(Watch);
  EXPECT_TRUE(Checked);
  EXPECT_FALSE(MainForm->Runs().TextScreenShown());
  EXPECT_EQ(ReadFileBytes(ScoreFile()), Before);
}

TEST_F(KeptGamesTest, ADamagedKeptGameIsRefusedWithAWordAndTheTableComesBack) {
  const struct {
    const char* What;
    std::string Bytes;  // the file's contents; empty: the file is missing
    const char* Word;
  } Cases[] = {
      {"garbage", "not a recording at all, just some text", "damaged"},
      {"cut short", std::string("KUBELREC\x01\x00\x00\x04\x01\x01\x00\x00\x01\x02\x03\x04\x05\x00\x00\x00", 24) + "xx",
       "damaged"},
      {"another version", std::string("KUBELREC\x07\x00\x00\x04\x01\x01\x00\x00\x01\x02\x03\x04\x00\x00\x00\x00", 24),
       "another version"},
  };
  TEntries Old;
  for (int K = 0; K < 10; ++K) Old.push_back({"OLD", 900 - 10 * K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Old));
  const std::string ListBefore = ReadFileBytes(ScoreFile());
  for (const auto& C : Cases) {
    WriteFileBytes(KeptGameFile(Path(), FileEntries()[0]), C.Bytes);
    Headless().ClearMessageBoxes();
    int Tables = 0;
    bool Picked = false;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      if (!Show->TableTakesPicks()) return;
      if (!Picked) {
        Picked = true;
        ++Tables;
        EXPECT_TRUE(Show->RowsWithGames()[0]) << C.What;
        EXPECT_TRUE(Show->TableKey(VK_DOWN)) << C.What;
        EXPECT_EQ(Show->PickedRow(), 0) << C.What;
        EXPECT_TRUE(Show->TableKey(VK_RETURN)) << C.What;
      } else if (Tables == 1) {
        // The table is back after the refusal.
        ++Tables;
        Headless().QueueKey(VK_ESCAPE);
      }
    });
    Headless().QueueMenu("ShowTopscoresItem");
    Headless().ProcessMessages();
    Backend().RemoveTimer(Watch);
    EXPECT_EQ(Tables, 2) << C.What;
    ASSERT_EQ(Headless().MessageBoxes().size(), 1u) << C.What;
    EXPECT_NE(Headless().MessageBoxes()[0].Text.find(C.Word), std::string::npos)
        << C.What << ": " << Headless().MessageBoxes()[0].Text;
    EXPECT_FALSE(GameLogicForm->TheGame->Replaying() || MainForm->Runs().InProgress() || MainForm->Runs().TextScreenShown()) << C.What;
    EXPECT_EQ(ReadFileBytes(ScoreFile()), ListBefore) << C.What << ": the list is untouched";
  }
}

TEST_F(KeptGamesTest, AWatchedEntryPlaysToItsRecordedEndAndTheTableComesBack) {
  TEntries Low;
  for (int K = 10; K >= 1; --K) Low.push_back({"LOW", K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Low));
  uint32_t Began = 0, Ended = 0;
  Rules->TheGame->OnInitGame = [&, Init = Rules->TheGame->OnInitGame](TObject* S) {
    Init(S);
    Began = Backend().GetTickCount();
  };
  Rules->TheGame->OnGameOver = [&, Over = Rules->TheGame->OnGameOver](TObject* S) {
    Ended = Backend().GetTickCount();
    Over(S);
  };
  const auto [Score, Endwell] = PlayToTheEnd();
  ASSERT_GT(Score, 10);
  const std::vector<TScoreListItem> Now = FileEntries();
  ASSERT_EQ(Now[0].Score(), Score);
  // The entry keeps the seconds from the game's start to the name's confirmation.
  ASSERT_GT(EnteredAt, Ended);
  ASSERT_GT(Ended, Began);
  EXPECT_NEAR(Now[0].Seconds(), (EnteredAt - Began) / 1000.0, 1);
  ASSERT_TRUE(HasKeptGame(*Main->ScoreList, 0));
  EXPECT_FALSE(HasKeptGame(*Main->ScoreList, 1));

  // A later game with another seed, so that the watched one starts from its own.
  Rules->Player().SetScore(12345);
  bool Picked = false, SawPlayback = false, TableAgain = false;
  std::pair<int, std::string> Watched;
  Rules->TheGame->OnGameFinished = [&, Done = Rules->TheGame->OnGameFinished](TObject* S) {
    if (GameLogicForm->TheGame->Replaying()) Watched = {Rules->Player().Score, Well()};
    Done(S);
  };
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    SawPlayback = SawPlayback || (GameLogicForm->TheGame->Replaying() && Demo->DemoSelected() == 2);
    if (!Show->TableTakesPicks()) return;
    if (!Picked) {
      Picked = true;
      EXPECT_TRUE(Show->WatchRow(0));
    } else if (!TableAgain) {
      TableAgain = true;
      Headless().QueueKey(VK_ESCAPE);
    }
  });
  Headless().QueueMenu("ShowTopscoresItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(Watch);
  EXPECT_TRUE(SawPlayback);
  EXPECT_TRUE(TableAgain);
  EXPECT_EQ(Watched.first, Score);
  EXPECT_EQ(Watched.second, Endwell);
  EXPECT_FALSE(GameLogicForm->TheGame->Replaying() || MainForm->Runs().InProgress() || MainForm->Runs().TextScreenShown());
}

}  // namespace
