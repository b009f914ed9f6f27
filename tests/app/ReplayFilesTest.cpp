// Replay files and watching recordings: a file keeps a game whole and refuses anything
// else; a saved game opens from the menu, the desktop and the command line and ends
// where the game ended; a watched recording ends the same at any pace and stepped.
#include <cstdio>
#include <filesystem>

#include "AutoPlayer.h"
#include "ProgramFixture.h"
#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/MainF.h"
#include "app/PlaybackView.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "game/ReplayFile.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/PathUtils.h"

namespace {

using TKind = EReplayFileError::TKind;

TReplayFile SampleReplay() {
  TReplayFile Replay;
  Replay.Name = "Zoë";
  Replay.Score = 2340;
  Replay.Date = "13/12/26";
  Replay.GameType = 1;
  // The decoder looks at the kept game's type only; the recorder reads the rest.
  Replay.KeptGame = std::string("KUBELREC\x01\x00\x01\x04", 12) + std::string(20, '\0');
  return Replay;
}

std::optional<TKind> Refusal(const std::string& Bytes) {
  try {
    DecodeReplayFile(Bytes);
  } catch (const EReplayFileError& E) {
    return E.Kind();
  }
  return std::nullopt;
}

TEST(ReplayFileTest, ReadsBackWhatItWritesAndRefusesEverythingElse) {
  const TReplayFile Replay = SampleReplay();
  const std::string Good = EncodeReplayFile(Replay);
  const TReplayFile Back = DecodeReplayFile(Good);
  EXPECT_EQ(Back.Name, Replay.Name);
  EXPECT_EQ(Back.Score, Replay.Score);
  EXPECT_EQ(Back.Date, Replay.Date);
  EXPECT_EQ(Back.GameType, Replay.GameType);
  EXPECT_EQ(Back.KeptGame, Replay.KeptGame);

  // A name too long for its length byte is cut before a whole character.
  TReplayFile Long = Replay;
  Long.Name = std::string(254, 'a') + "ë";
  EXPECT_EQ(DecodeReplayFile(EncodeReplayFile(Long)).Name, std::string(254, 'a'));

  std::string Newer = Good, Zero = Good, Reserved = Good, OtherType = Good;
  Newer[8] = 2;
  Zero[8] = 0;
  Reserved[11] = 1;
  OtherType[10] = 0;
  const struct {
    const char* What;
    std::string Bytes;
    TKind Kind;
  } Cases[] = {
      {"an empty file", "", TKind::NotAReplay},
      {"a kept game of the table", Replay.KeptGame, TKind::NotAReplay},
      {"a picture", "\x89PNG\r\n\x1a\n rest", TKind::NotAReplay},
      {"a later version", Newer, TKind::NewerVersion},
      {"version 0", Zero, TKind::Damaged},
      {"a byte after the game", Good + "x", TKind::Damaged},
      {"the reserved byte set", Reserved, TKind::Damaged},
      {"a header type the game does not have", OtherType, TKind::Damaged},
  };
  for (const auto& C : Cases) EXPECT_EQ(Refusal(C.Bytes), C.Kind) << C.What;
  // Cut anywhere, the file is damaged (or, within the first eight bytes, no replay).
  for (size_t Size = 0; Size < Good.size(); ++Size)
    EXPECT_EQ(Refusal(Good.substr(0, Size)), Size < 8 ? TKind::NotAReplay : TKind::Damaged) << Size;
}

// ---- The whole program's windows ------------------------------------------------------

class ReplayFilesTest : public ScreensTest {
 protected:
  TAutoPlayer Auto;

  void SetUp() override {
    ScreensTest::SetUp();
    Headless().SetIdleLimit(10 * 60 * 1000);
    UnreachableScores();
    // Every game and every recording that ends is noted with where it ended.
    Rules->TheGame->OnGameFinished = [this, Done = Rules->TheGame->OnGameFinished](TObject* S) {
      if (GameLogicForm->TheGame->Replaying()) {
        Watched.push_back({Rules->Player().Score, Well()});
        WatchedBricks = Playback().Bricks();
      } else {
        OwnScore = Rules->Player().Score;
        OwnWell = Well();
      }
      Done(S);
    };
  }
  void TearDown() override {
    Auto.Stop();
    ScreensTest::TearDown();
  }

  TPlaybackView& Playback() { return TPlaybackView::For(*Board, Rules); }

  // Plays an autoplayed game at level index 4 to its end; answers its score and well.
  // A top score is entered under the name in the box, and the table left.
  std::pair<int, std::string> PlayAGame(int GameType = gtSpeed) {
    Rules->SelectLevel(4);
    Rules->SetGameType(GameType);
    Auto.GiveUpAfterBricks = 8;
    const uintptr_t Timer = Backend().AddTimer(10, [&] {
      if (Show->NameEdit->Visible()) Headless().QueueKey(VK_RETURN);
      if (Show->Headline() == "TopScores") Headless().QueueKey(VK_ESCAPE);
    });
    Auto.Start();
    Headless().QueueMenu("NewGameItem");
    Headless().ProcessMessages();
    Auto.Stop();
    Backend().RemoveTimer(Timer);
    return {OwnScore, OwnWell};
  }

  // Runs Start (which asks for a recording) and handles messages until a recording has
  // played (or, when none is expected, until the messages are handled); Watch runs
  // every 10 ms meanwhile.
  void WatchUntilEnd(const std::function<void()>& Start, const std::function<void()>& Watch = nullptr,
                     bool Plays = true) {
    Watched.clear();
    const uintptr_t Timer = Backend().AddTimer(10, [&] {
      if (GameLogicForm->TheGame->Replaying() && Playback().Playing()) Captions.push_back(Playback().CaptionText());
      if (Watch) Watch();
    });
    Start();
    Headless().ProcessMessages();
    if (Plays) RunUntil([&] { return !Watched.empty() && !MainForm->Runs().InProgress(); }, 5 * 60 * 1000);
    Backend().RemoveTimer(Timer);
  }

  std::string SaveLastGame(const std::string& Name) {
    Headless().QueueFileAnswer(Folder.File(Name));
    Headless().QueueMenu("SaveReplayItem");
    Headless().ProcessMessages();
    return Folder.File(Name) + ReplayFileExtension;
  }

  int OwnScore = -1;
  std::string OwnWell;
  std::vector<std::pair<int, std::string>> Watched;
  std::vector<std::string> Captions;
  int WatchedBricks = 0;
};

TEST_F(ReplayFilesTest, ASavedGameOpensFromTheMenuAndTheDesktopAndEndsAsItEnded) {
  Show->NameEdit->SetText("ANNA");
  const auto [Score, Field] = PlayAGame(gtTime);
  ASSERT_GT(Score, 0);
  const std::string File = SaveLastGame("anna");
  ASSERT_EQ(Headless().FileChoices().size(), 1u);
  EXPECT_TRUE(Headless().FileChoices()[0].Save);
  EXPECT_EQ(Headless().FileChoices()[0].Pattern, "*.kubelio-replay");
  const TReplayFile Saved = DecodeReplayFile(ReadFileBytes(File));
  EXPECT_EQ(Saved.Score, Score);
  EXPECT_EQ(Saved.GameType, gtTime);
  EXPECT_FALSE(Saved.Date.empty());

  // The player's settings do not reach a replay: it plays as it was recorded.
  Rules->SetGameType(gtClean);
  Rules->SelectLevel(0);
  const struct {
    const char* How;
    std::function<void()> Open;
  } Ways[] = {
      {"Game/Open Replay...", [&] {
         Headless().QueueFileAnswer(File);
         Headless().QueueMenu("OpenReplayItem");
       }},
      {"the desktop's open", [&] { Backend().OpenFile(File); }},
  };
  for (const auto& Way : Ways) {
    Captions.clear();
    WatchUntilEnd(Way.Open);
    ASSERT_EQ(Watched.size(), 1u) << Way.How;
    EXPECT_EQ(Watched[0].first, Score) << Way.How;
    EXPECT_EQ(Watched[0].second, Field) << Way.How;
    ASSERT_FALSE(Captions.empty()) << Way.How;
    EXPECT_EQ(Captions.back(), KeptGameCaption("ANNA", Score, Saved.Date)) << Way.How;
    EXPECT_FALSE(Playback().Playing() || GameLogicForm->TheGame->Replaying() || MainForm->Runs().InProgress()) << Way.How;
    EXPECT_EQ(Rules->GameType(), gtClean) << Way.How;
    EXPECT_EQ(Rules->Level(), 0) << Way.How;
  }
  EXPECT_TRUE(Headless().MessageBoxes().empty());
}

TEST_F(ReplayFilesTest, ABrokenFileIsToldAndTouchesNothing) {
  PlayAGame();
  const std::string Good = ReadFileBytes(SaveLastGame("good"));
  const int LastActions = [&] {
    Demo->SelectLastGame();
    return Demo->ActionCount();
  }();
  std::string Newer = Good, BadGame = Good;
  Newer[8] = 9;
  BadGame[BadGame.size() - 1] = 100;  // a command the recorder does not know
  const struct {
    const char* What;
    std::string Bytes;  // none: no file at all
    const char* Word;
  } Cases[] = {
      {"a file that is not there", "", "Cannot open"},
      {"a file that is not a replay", "GIF89a...", "not a Kubelio replay"},
      {"a file of a later version", Newer, "newer version"},
      {"a truncated file", Good.substr(0, Good.size() - 7), "damaged or incomplete"},
      {"a damaged game inside", BadGame, "damaged"},
  };
  for (const auto& C : Cases) {
    const std::string File = Folder.File(std::string(C.What) + ReplayFileExtension);
    if (!C.Bytes.empty()) WriteFileBytes(File, C.Bytes);
    Headless().ClearMessageBoxes();
    bool Played = false;
    WatchUntilEnd([&] { Main->ReplayMenu().OpenReplayFile(File); }, [&] { Played = Played || GameLogicForm->TheGame->Replaying(); }, false);
    EXPECT_FALSE(Played) << C.What;
    ASSERT_EQ(Headless().MessageBoxes().size(), 1u) << C.What;
    const std::string& Text = Headless().MessageBoxes()[0].Text;
    EXPECT_NE(Text.find(File), std::string::npos) << C.What << ": " << Text;
    EXPECT_NE(Text.find(C.Word), std::string::npos) << C.What << ": " << Text;
    // The last game is still there to replay, whole.
    EXPECT_EQ(Demo->DemoSelected(), 0) << C.What;
    EXPECT_EQ(Demo->ActionCount(), LastActions) << C.What;
    EXPECT_TRUE(Main->ReplayItem->Enabled()) << C.What;
  }
}

TEST_F(ReplayFilesTest, AKeptGameIsSavedFromTheTableWithItsEntry) {
  std::vector<std::pair<std::string, int>> Low;
  for (int K = 10; K >= 1; --K) Low.push_back({"LOW", K});
  WriteFileBytes(ScoreFile(), ScoreFileBytes(Low));
  Show->NameEdit->SetText("BEA");
  const auto [Score, Field] = PlayAGame();
  // A later game of another seed, so that the file must carry the kept one.
  Rules->Player().SetScore(1);
  auto* Window = dynamic_cast<THeadlessWindow*>(Main->NativeWindow());
  ASSERT_NE(Window, nullptr);
  const struct {
    const char* How;
    std::function<void()> Save;
  } Ways[] = {
      {"the Game menu with the entry picked", [&] {
         ASSERT_TRUE(Show->TableKey(VK_DOWN));
         Headless().QueueFileAnswer(Folder.File("picked"));
         Headless().QueueMenu("SaveReplayItem");
       }},
      {"the entry's own menu", [&] {
         // A right click down the table until it meets the entry with the game.
         const size_t Before = Window->Popups.size();
         for (int Y = 60; Y < 400 && Window->Popups.size() == Before; Y += 4) {
           Main->HandleMouseDown(TMouseButton::Right, 0, 96, Y);
           Main->HandleMouseUp(TMouseButton::Right, 0, 96, Y);
         }
         ASSERT_EQ(Window->Popups.size(), Before + 1);
         EXPECT_EQ(Show->PickedRow(), 0);
         Headless().QueueFileAnswer(Folder.File("menu"));
         for (TMenuItem* Item : Window->Popups.back().Menu->Items())
           if (Item->Name == "RowSaveItem") Item->Click();
       }},
  };
  for (const auto& Way : Ways) {
    bool Saved = false;
    const uintptr_t Timer = Backend().AddTimer(10, [&] {
      if (!Show->TableTakesPicks() || Saved) return;
      Saved = true;
      Way.Save();
      Headless().QueueKey(VK_ESCAPE);
    });
    Headless().QueueMenu("ShowTopscoresItem");
    Headless().ProcessMessages();
    Backend().RemoveTimer(Timer);
    ASSERT_TRUE(Saved) << Way.How;
  }
  for (const std::string Name : {"picked", "menu"}) {
    const std::string File = Folder.File(Name) + ReplayFileExtension;
    const TReplayFile Entry = DecodeReplayFile(ReadFileBytes(File));
    EXPECT_EQ(Entry.Score, Score) << Name;
    EXPECT_EQ(Entry.Name, "BEA") << Name;
    WatchUntilEnd([&] { Main->ReplayMenu().OpenReplayFile(File); });
    ASSERT_EQ(Watched.size(), 1u) << Name;
    EXPECT_EQ(Watched[0].first, Score) << Name;
    EXPECT_EQ(Watched[0].second, Field) << Name;
  }
}

TEST_F(ReplayFilesTest, EveryPaceAndSteppingEndAsTheGameEnded) {
  const auto [Score, Field] = PlayAGame(gtTime);
  ASSERT_GT(Score, 0);
  struct TCase {
    const char* What;
    std::vector<uint16_t> KeysAtStart;
    bool Step;
  } Cases[] = {
      {"1x", {}, false},
      {"2x", {'2'}, false},
      {"4x", {'4'}, false},
      {"paused, then on at 2x", {'P', '2', VK_SPACE}, false},
      {"brick by brick", {VK_RIGHT}, true},
  };
  std::map<std::string, uint32_t> Took;
  for (const TCase& C : Cases) {
    std::vector<int> PausedAt;
    size_t Pressed = 0;
    uint32_t Began = 0;
    WatchUntilEnd([&] { Headless().QueueMenu("ReplayItem"); },
                  [&] {
                    // The keys go once the board has wiped in: a key during a wipe hurries it.
                    if (!GameLogicForm->TheGame->Replaying() || !Board->GamePanel->Visible() || AnyWipeActive()) return;
                    if (!Began) Began = Backend().GetTickCount();
                    if (Pressed < C.KeysAtStart.size()) Headless().QueueKey(C.KeysAtStart[Pressed++]);
                    if (C.Step && Playback().Paused()) {
                      if (PausedAt.empty() || PausedAt.back() != Playback().Bricks()) {
                        PausedAt.push_back(Playback().Bricks());
                        EXPECT_NE(Playback().StatusText().find("brick " + std::to_string(Playback().Bricks())),
                                  std::string::npos)
                            << Playback().StatusText();
                      }
                      Headless().QueueKey(VK_RIGHT);
                    }
                  });
    Took[C.What] = Backend().GetTickCount() - Began;
    ASSERT_EQ(Watched.size(), 1u) << C.What;
    EXPECT_EQ(Watched[0].first, Score) << C.What;
    EXPECT_EQ(Watched[0].second, Field) << C.What;
    if (C.Step) {
      // One pause a brick, from the first to the last.
      ASSERT_GE(PausedAt.size(), 3u);
      for (size_t I = 1; I < PausedAt.size(); ++I) EXPECT_EQ(PausedAt[I], PausedAt[I - 1] + 1) << I;
      EXPECT_GE(PausedAt.back() + 1, WatchedBricks);
    }
  }
  // The paces are real: a faster replay takes less time.
  EXPECT_LT(Took["2x"], Took["1x"]);
  EXPECT_LT(Took["4x"], Took["2x"]);
}

TEST_F(ReplayFilesTest, EachRecordingSaysWhatPlaysAndOnlyTheWatchedOnesTakeThePaceKeys) {
  PlayAGame();
  // A demonstration of the game just played.
  const std::string DemoFile = ProgramFolder() + "DemoData.DAT";
  Demo->SelectLastGame();
  Demo->SaveActionsToFile(DemoFile);
  const struct {
    const char* What;
    const char* Item;
    const char* Caption;
    bool Controls;
  } Cases[] = {
      {"the demonstration", "DemoItem", "Demonstration", false},
      {"the last game", "ReplayItem", "Replay", true},
  };
  for (const auto& C : Cases) {
    Captions.clear();
    bool Controls = false, Pressed = false;
    WatchUntilEnd([&] { Headless().QueueMenu(C.Item); },
                  [&] {
                    if (!Playback().Playing()) return;
                    Controls = Controls || Playback().HasControls();
                    if (!Pressed) Headless().QueueKey('4');
                    Pressed = true;
                  });
    ASSERT_FALSE(Captions.empty()) << C.What;
    EXPECT_EQ(Captions.front(), C.Caption) << C.What;
    EXPECT_EQ(Controls, C.Controls) << C.What;
    EXPECT_EQ(Playback().Rate(), 1) << C.What << ": the pace goes back with the recording";
    EXPECT_EQ(Rules->TimeTicksPerTick, 1) << C.What;
  }
  std::remove(DemoFile.c_str());
}

// ---- The command line ------------------------------------------------------------------

class ReplayCommandLineTest : public ProgramTest {};

TEST_F(ReplayCommandLineTest, AFileSavedByOneRunPlaysFromTheCommandLineOfTheNext) {
  // The first run plays a game and saves it.
  const std::string File = DataHome + "/shared.kubelio-replay";
  TAutoPlayer Auto;
  Auto.GiveUpAfterBricks = 6;
  int Score = -1;
  std::string Field;
  const auto WellNow = [] {
    std::string Text;
    for (int Row = 0; Row < 20; ++Row)
      for (int Col = 0; Col < 10; ++Col) Text += GameForm->Model().Field().CellValue(Col, Row) ? '#' : '.';
    return Text;
  };
  bool Started = false, Saved = false;
  const uintptr_t Steps = Headless.AddTimer(50, [&] {
    if (!MainForm || !MainForm->Visible() || Saved) return;
    // A top score is entered under the name in the box, and the table left.
    if (MainForm->Runs().TextScreenShown()) Headless.QueueKey(VK_ESCAPE);
    if (!Started) {
      Started = true;
      Auto.Start();
      Headless.QueueMenu("NewGameItem");
    } else if (!MainForm->Runs().InProgress() && !MainForm->Runs().TextScreenShown() && GameLogicForm->Player().Score > 0) {
      Saved = true;
      Auto.Stop();
      Score = GameLogicForm->Player().Score;
      Field = WellNow();
      Headless.QueueFileAnswer(File);
      Headless.QueueMenu("SaveReplayItem");
      Headless.QueueClose();
    }
  });
  EXPECT_EQ(Run(), 0);
  Headless.RemoveTimer(Steps);
  ASSERT_TRUE(Saved);
  ASSERT_TRUE(std::filesystem::exists(File));

  // The next run, as a new start of the program, is given the file on its command line
  // and plays it at once.
  Headless.Reset();
  Headless.SetExecutablePath(ProgramFolder + "kubelio");
  Headless.SetIdleLimit(10 * 60 * 1000);
  Options.ReplayFile = File;
  int WatchedScore = -2;
  std::string WatchedField;
  bool Closing = false;
  bool Playing = false;
  const uintptr_t Watch = Headless.AddTimer(20, [&] {
    if (!GameLogicForm || Closing) return;
    Playing = Playing || GameLogicForm->TheGame->Replaying();
    if (Playing && !GameLogicForm->TheGame->Replaying()) {
      WatchedScore = GameLogicForm->Player().Score;
      WatchedField = WellNow();
      Closing = true;
      Headless.QueueClose();
    }
  });
  EXPECT_EQ(Run(), 0);
  Headless.RemoveTimer(Watch);
  EXPECT_EQ(WatchedScore, Score);
  EXPECT_EQ(WatchedField, Field);
}

}  // namespace
