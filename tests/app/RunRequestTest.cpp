// Every screen answers every command: a new game, the demonstration and Escape, asked
// for on any screen, act within a moment, and nothing is left waiting for what cannot
// come. Two activations in the same instant start one run, not two inside each other.
#include <cstdio>

#include "AutoPlayer.h"
#include "ScreensFixture.h"
#include "app/AppState.h"
#include "app/JoinForms.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/PathUtils.h"
#include "support/SkipAndEscape.h"
#include "support/SysUtils.h"

namespace {

class RunRequestTest : public ScreensTest {
 protected:
  TAutoPlayer Auto;
  int GamesStarted = 0;
  int GamesAtCommand = 0;
  int Depth = 0, DeepestRun = 0;

  void SetUp() override {
    ScreensTest::SetUp();
    // Counts the games begun and how deep runs nest inside each other.
    Rules->TheGame->OnInitGame = [this, Init = Rules->TheGame->OnInitGame](TObject* Sender) {
      ++GamesStarted;
      Init(Sender);
    };
    // The runs see the text screens through a counter of nested runs.
    TMainParts Parts;
    Parts.Rules = Rules;
    Parts.Board = Board;
    Parts.Screens = Show;
    Parts.RunScreens = &CountedScreens;
    Parts.Recorder = MakeRecorderRuns(*Demo, *Main->ScoreList);
    Main->Join(std::move(Parts));
    // A stuck program fails the test instead of waiting for ever.
    Headless().SetIdleLimit(10 * 60 * 1000);
  }

  void TearDown() override {
    Auto.Stop();
    std::remove((ProgramFolder() + "DemoData.DAT").c_str());
    ScreensTest::TearDown();
  }

  // The text screens as the runs see them: the depth of runs nested inside each other
  // is counted, and the credits can be broken.
  class TCountingScreens : public IRunScreens {
   public:
    explicit TCountingScreens(RunRequestTest& Test) : T(Test) {}
    void ShowTopScores() override { Nested([this] { T.Show->ShowTopScores(); }); }
    void ShowCredits() override {
      Nested([this] {
        if (CreditsBroken) throw Exception("broken screen");
        T.Show->ShowCredits();
      });
    }
    void ShowStatistics(int Row) override { Nested([this, Row] { T.Show->ShowStatistics(Row); }); }
    bool ScreenShown() const override { return T.Show->ScreenShown(); }
    bool NameEntryShown() const override { return T.Show->NameEntryShown(); }
    void HideNameEdit() override { T.Show->HideNameEdit(); }
    bool CreditsBroken = false;

   private:
    void Nested(const std::function<void()>& Screen) {
      T.DeepestRun = std::max(T.DeepestRun, ++T.Depth);
      Screen();
      --T.Depth;
    }
    RunRequestTest& T;
  };
  TCountingScreens CountedScreens{*this};

  bool GameRunning() const { return MainForm->Runs().InProgress() && !GameLogicForm->TheGame->Replaying() && Rules->TheGame->Playing(); }
  bool Paused() const { return Board->GamePanel->FramesPerSec() == 0; }
};

// ---- Screen x command -------------------------------------------------------------------

enum class TCommand { NewGame, Demo, Escape };

struct TScreenCase {
  const char* Name;
  uint8_t GameType;
  int AimedBricks;           // the autoplayer gives up after these (-1: no autoplayer)
  bool LowScores;            // every game earns a place on the list
  const char* StartItem;     // the menu item that leads to the screen
  // The screen is up (asked every 10 ms); Prepare runs once it is, before the command.
  std::function<bool(RunRequestTest&)> Up;
  std::function<void(RunRequestTest&)> Prepare;
  // Helps the game towards the screen (asked every 10 ms until the screen is up).
  std::function<void()> Nudge = nullptr;
  // What Escape leads to, when it is not simply the screen gone.
  std::function<bool()> AfterEscape = nullptr;
};

class ScreenCommandTest : public RunRequestTest {
 protected:
  // Leads to the screen, gives Command there, and answers how many milliseconds passed
  // until Answered held, or -1 when it never did within 10 s.
  int Answer(const TScreenCase& Screen, TCommand Command, const std::function<bool()>& Answered) {
    if (Screen.LowScores) {
      std::vector<std::pair<std::string, int>> Low;
      for (int K = 10; K >= 1; --K) Low.push_back({"LOW", K});
      WriteFileBytes(ScoreFile(), ScoreFileBytes(Low));
    } else {
      UnreachableScores();
    }
    Rules->SetGameType(Screen.GameType);
    Rules->SelectLevel(0);
    if (Screen.AimedBricks >= 0) {
      Auto.GiveUpAfterBricks = Screen.AimedBricks;
      Auto.Start();
    }
    enum { Reaching, Commanded, Answered_, Leaving } Stage = Reaching;
    uint32_t CommandAt = 0;
    int Result = -1;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      const uint32_t Now = Backend().GetTickCount();
      switch (Stage) {
        case Reaching:
          if (!Screen.Up(*this)) {
            if (Screen.Nudge) Screen.Nudge();
            return;
          }
          if (Screen.Prepare) Screen.Prepare(*this);
          Auto.Stop();
          Stage = Commanded;
          CommandAt = Now;
          GamesAtCommand = GamesStarted;
          if (Command == TCommand::NewGame) Headless().QueueMenu("NewGameItem");
          if (Command == TCommand::Demo) Headless().QueueMenu("DemoItem");
          if (Command == TCommand::Escape) Headless().QueueKey(VK_ESCAPE);
          return;
        case Commanded:
          if (Answered()) {
            Result = static_cast<int>(Now - CommandAt);
            Stage = Answered_;
          } else if (Now - CommandAt > 10000) {
            Stage = Answered_;
          }
          return;
        case Answered_:
        case Leaving:
          // Back to the start menu: whatever runs is ended.
          Stage = Leaving;
          if (MainForm->Runs().InProgress()) Rules->TheGame->Abort();
          if (Show->ScreenShown()) {
            EnableSkipAndEscape();
            RequestEscape();
          }
          return;
      }
    });
    Headless().QueueMenu(Screen.StartItem);
    Headless().ProcessMessages();
    Backend().RemoveTimer(Watch);
    // A command that ended the run is answered when the run has returned.
    if (Stage == Commanded && Answered()) Result = static_cast<int>(Backend().GetTickCount() - CommandAt);
    Auto.Stop();
    EXPECT_FALSE(MainForm->Runs().InProgress() || MainForm->Runs().TextScreenShown()) << Screen.Name << ": the start menu is back";
    EXPECT_TRUE(Main->TintleTimer->Enabled()) << Screen.Name << ": the sparkles are back";
    EXPECT_LE(DeepestRun, 1) << Screen.Name << ": no screen ran inside another";
    return Result;
  }
};

const TScreenCase Screens[] = {
    {"top scores", gtSpeed, -1, false, "ShowTopscoresItem",
     [](RunRequestTest&) { return ShowForm->Headline() == "TopScores"; }, nullptr},
    {"credits", gtSpeed, -1, false, "ShowCreditsItem",
     [](RunRequestTest&) { return ShowForm->Headline() == "Credits"; }, nullptr},
    {"a falling brick", gtSpeed, 50, false, "NewGameItem",
     [](RunRequestTest&) { return GameForm->BrickFalling() && GameForm->Model().BrickCount() > 3; }, nullptr},
    {"a paused game", gtSpeed, 50, false, "NewGameItem",
     [](RunRequestTest&) { return GameForm->BrickFalling() && GameForm->Model().BrickCount() > 3; },
     [](RunRequestTest&) { Headless().QueueKey('P'); }},
    {"rows clearing, paused", gtSpeed, 200, false, "NewGameItem",
     [](RunRequestTest&) {
       for (TSprite* Zap : {GameForm->ZapSprite1, GameForm->ZapSprite2, GameForm->ZapSprite3, GameForm->ZapSprite4})
         if (Zap->Visible()) return true;
       return false;
     },
     [](RunRequestTest&) { Headless().QueueKey('P'); }},
    {"the Game Over pause", gtSpeed, 0, true, "NewGameItem",
     [](RunRequestTest&) {
       return GameForm->GameOverLabel->Visible() && !GameLogicForm->TheGame->Playing() && !ShowForm->ScreenShown();
     },
     nullptr, nullptr,
     // Escape ends the pause, and the earned place is still asked for.
     [] { return ShowForm->Headline() == "Oh la'la'"; }},
    {"the name entry", gtSpeed, 0, true, "NewGameItem",
     [](RunRequestTest&) { return ShowForm->NameEdit->Visible(); }, nullptr},
    {"a round message", gtTime, -1, false, "NewGameItem",
     [](RunRequestTest&) { return ShowForm->Headline() == "Puh..."; }, nullptr,
     // The round is won as soon as a brick falls.
     [] {
       if (GameForm->BrickFalling()) GameLogicForm->SetRowsDone(GameLogicForm->Model().RowsGoal());
     }},
    {"the demonstration", gtSpeed, -1, false, "DemoItem",
     [](RunRequestTest&) { return GameLogicForm->TheGame->Replaying() && GameLogicForm->TheGame->Playing(); }, nullptr},
};

TEST_F(ScreenCommandTest, NewGameFromEveryScreenStartsOneAtOnce) {
  // The demonstration: its seed alone, a game that falls through to its end.
  WriteFileBytes(ProgramFolder() + "DemoData.DAT", std::string("\x01\x02\x03\x04", 4));
  for (const TScreenCase& Screen : Screens) {
    const int Ms = Answer(Screen, TCommand::NewGame, [&] {
      return GameRunning() && !Paused() && !Show->ScreenShown() && GamesStarted > GamesAtCommand;
    });
    EXPECT_GE(Ms, 0) << Screen.Name << ": no new game";
    EXPECT_LT(Ms, 2500) << Screen.Name;
  }
}

TEST_F(ScreenCommandTest, EscapeLeavesEveryScreen) {
  WriteFileBytes(ProgramFolder() + "DemoData.DAT", std::string("\x01\x02\x03\x04", 4));
  for (const TScreenCase& Screen : Screens) {
    const int Ms = Answer(Screen, TCommand::Escape,
                          [&] { return Screen.AfterEscape ? Screen.AfterEscape() : !Screen.Up(*this); });
    EXPECT_GE(Ms, 0) << Screen.Name << ": still up";
    EXPECT_LT(Ms, 2500) << Screen.Name;
  }
}

TEST_F(ScreenCommandTest, TheDemonstrationFromATextScreenStartsWhenTheScreenHasGone) {
  WriteFileBytes(ProgramFolder() + "DemoData.DAT", std::string("\x01\x02\x03\x04", 4));
  for (const TScreenCase& Screen : {Screens[0], Screens[1]}) {
    const int Ms = Answer(Screen, TCommand::Demo, [] { return GameLogicForm->TheGame->Replaying() && !ShowForm->ScreenShown(); });
    EXPECT_GE(Ms, 0) << Screen.Name << ": no demonstration";
    EXPECT_LT(Ms, 2500) << Screen.Name;
  }
}

// ---- Two activations at once ------------------------------------------------------------

TEST_F(RunRequestTest, TwoActivationsInOneInstantStartOneRun) {
  const struct {
    const char* What;
    int Entry;  // the start-menu entry highlighted
    std::vector<uint16_t> Keys;
    const char* Menu;  // a menu command arriving with the keys, or nullptr
  } Cases[] = {
      {"Space twice on Credits", 2, {VK_SPACE, VK_SPACE}, nullptr},
      {"Enter twice on Top scores", 1, {VK_RETURN, VK_RETURN}, nullptr},
      {"Enter twice on Start", 0, {VK_RETURN, VK_RETURN}, nullptr},
      {"Enter on Start with Game/New", 0, {VK_RETURN}, "NewGameItem"},
  };
  UnreachableScores();
  for (const auto& C : Cases) {
    DeepestRun = 0;
    GamesStarted = 0;
    int EscapesNeeded = 0;
    Main->Highlight(C.Entry);
    for (uint16_t Key : C.Keys) Headless().QueueKey(Key);
    if (C.Menu) Headless().QueueMenu(C.Menu);
    // One Escape ends whatever started; a second one would be needed only by a run
    // inside the first.
    const uintptr_t Watch = Backend().AddTimer(100, [&] {
      if ((Show->ScreenShown() && Show->Typer() && Show->Headline().size()) ||
          (MainForm->Runs().InProgress() && Rules->TheGame->Playing() && Board->BrickFalling())) {
        if (EscapesNeeded < 5) {
          ++EscapesNeeded;
          Headless().QueueKey(VK_ESCAPE);
        }
      }
    });
    Headless().ProcessMessages();
    Backend().RemoveTimer(Watch);
    EXPECT_FALSE(MainForm->Runs().InProgress() || MainForm->Runs().TextScreenShown()) << C.What;
    EXPECT_LE(DeepestRun, 1) << C.What;
    EXPECT_EQ(GamesStarted, C.Entry == 0 ? 1 : 0) << C.What;
    EXPECT_EQ(EscapesNeeded, 1) << C.What << ": one Escape ends it";
  }
}

TEST_F(RunRequestTest, NewInTheSameInstantAsTheDemonstrationWinsAtOnce) {
  // The demonstration (its seed alone, a game that falls through to its end) and New
  // chosen together: the player's game starts at once, and the demonstration never
  // begins.
  WriteFileBytes(ProgramFolder() + "DemoData.DAT", std::string("\x01\x02\x03\x04", 4));
  UnreachableScores();
  const uint32_t Asked = Backend().GetTickCount();
  int StartedAfter = -1;
  bool DemoBegan = false;
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    DemoBegan = DemoBegan || (GameLogicForm->TheGame->Replaying() && Rules->TheGame->Playing());
    if (StartedAfter < 0 && GameRunning() && Board->BrickFalling()) {
      StartedAfter = static_cast<int>(Backend().GetTickCount() - Asked);
      Rules->TheGame->Abort();
    }
  });
  Headless().QueueMenu("DemoItem");
  Headless().QueueMenu("NewGameItem");
  Headless().ProcessMessages();
  Backend().RemoveTimer(Watch);
  EXPECT_GE(StartedAfter, 0) << "no new game";
  EXPECT_LT(StartedAfter, 2500);
  EXPECT_FALSE(DemoBegan);
  EXPECT_EQ(GamesStarted, 1);
  EXPECT_FALSE(MainForm->Runs().InProgress() || GameLogicForm->TheGame->Replaying() || MainForm->Runs().TextScreenShown());
  EXPECT_TRUE(Main->TintleTimer->Enabled());
}

// ---- The end of a game ---------------------------------------------------------------------

TEST_F(RunRequestTest, NewAtTheEndOfAGameEntersTheScoreAndStartsAtOnce) {
  // Every game earns a place; the player asks for a new game during the pause after
  // the game, or while typing a name.
  const struct {
    const char* What;
    bool DuringEntry;
    std::string Expected;  // the name stored
  } Cases[] = {{"during the pause", false, "ZED"}, {"during the entry", true, "AB"}};
  for (const auto& C : Cases) {
    std::vector<std::pair<std::string, int>> Low;
    for (int K = 10; K >= 1; --K) Low.push_back({"LOW", K});
    WriteFileBytes(ScoreFile(), ScoreFileBytes(Low));
    Show->NameEdit->SetText("ZED");
    GamesStarted = 0;
    bool Asked = false;
    uint32_t AskedAt = 0, StartedAgainAt = 0;
    const uintptr_t Watch = Backend().AddTimer(10, [&] {
      const uint32_t Now = Backend().GetTickCount();
      if (!Asked && Board->GameOverLabel->Visible() && !Rules->TheGame->Playing() &&
          (!C.DuringEntry || Show->NameEdit->Visible())) {
        Asked = true;
        AskedAt = Now;
        if (C.DuringEntry) {
          Show->NameEdit->SetText("AB");
        }
        MainForm->HandleMenuClick(MainForm->NewGameItem);
      }
      if (Asked && !StartedAgainAt && GamesStarted == 2) {
        StartedAgainAt = Now;
        Rules->TheGame->Abort();
      }
    });
    Auto.GiveUpAfterBricks = 0;
    Auto.Start();
    Headless().QueueMenu("NewGameItem");
    Headless().ProcessMessages();
    Backend().RemoveTimer(Watch);
    Auto.Stop();
    ASSERT_TRUE(Asked) << C.What;
    EXPECT_EQ(GamesStarted, 2) << C.What;
    EXPECT_LT(StartedAgainAt - AskedAt, 1500u) << C.What << ": the new game comes at once";
    const std::string File = ReadFileBytes(ScoreFile());
    ASSERT_EQ(File.size(), 5200u) << C.What;
    EXPECT_EQ(File.substr(1, C.Expected.size()), C.Expected) << C.What << ": the score is on the list";
  }
}

// ---- The board's wipe ------------------------------------------------------------------------

TEST_F(RunRequestTest, ThePauseKeyBeforeTheBoardWipesInPausesTheGameAndTheGameGoesOn) {
  // The pause key reaches the game before the fresh board's first paint, so the board
  // wipes in paused, while the main window's frames go on. The wipe ends all the same,
  // the key resumes the game, and the brick falls.
  UnreachableScores();
  bool PausedAtStart = false, Resumed = false, Fell = false;
  Rules->TheGame->OnInitRound = [this, &PausedAtStart, Init = Rules->TheGame->OnInitRound](TObject* Sender) {
    Headless().QueueKey('P');
    Init(Sender);
    PausedAtStart = Paused();
  };
  const uintptr_t Watch = Backend().AddTimer(10, [&] {
    if (!MainForm->Runs().InProgress() || !Rules->TheGame->Playing()) return;
    if (Paused() && !Resumed) {
      Resumed = true;
      Headless().QueueKey('P');
    } else if (!Paused() && Board->BrickFalling() && Board->Model().Top() > 40) {
      Fell = true;
      Rules->TheGame->Abort();
    }
  });
  Headless().SetIdleLimit(60 * 1000);
  Headless().QueueMenu("NewGameItem");
  EXPECT_NO_THROW(Headless().ProcessMessages());
  Backend().RemoveTimer(Watch);
  EXPECT_TRUE(PausedAtStart);
  EXPECT_FALSE(AnyWipeActive());
  EXPECT_TRUE(Resumed);
  EXPECT_TRUE(Fell);
  EXPECT_FALSE(MainForm->Runs().InProgress());
}

// ---- Errors --------------------------------------------------------------------------------

TEST_F(RunRequestTest, SparklesComeBackAfterARunEndsByAnError) {
  const struct {
    const char* What;
    const char* Item;
    std::function<void()> Break;
  } Cases[] = {
      // A score file of twelve records takes no entry ("Illegal length"): the error
      // comes after the name, at the very end of the game.
      {"the score list's error after the name entry", "NewGameItem",
       [this] {
         std::vector<std::pair<std::string, int>> Twelve;
         for (int K = 12; K >= 1; --K) Twelve.push_back({"LOW", K});
         WriteFileBytes(ScoreFile(), ScoreFileBytes(Twelve));
         Auto.GiveUpAfterBricks = 0;
         Auto.Start();
       }},
      {"game", "NewGameItem", [this] { Rules->TheGame->OnInitGame = [](TObject*) { throw Exception("broken game"); }; }},
      {"text screen", "ShowCreditsItem", [this] { CountedScreens.CreditsBroken = true; }},
      {"replay", "ReplayItem",
       [this] {
         // A last game of one action.
         Demo->SelectLastGame();
         Demo->StartRecording(gtSpeed, 0, true, 0);
         Demo->RecordAction(64, 0, cmdDrop);
         Demo->StopRecording();
         Rules->TheGame->OnInitGame = [](TObject*) { throw Exception("broken replay"); };
       }},
  };
  // The name is confirmed as it stands whenever it is asked for.
  const uintptr_t Confirm = Backend().AddTimer(10, [this] {
    if (Show->NameEdit->Visible()) Headless().QueueKey(VK_RETURN);
  });
  for (const auto& C : Cases) {
    Headless().ClearMessageBoxes();
    C.Break();
    Main->UpdateMenus();
    Headless().QueueMenu(C.Item);
    Headless().ProcessMessages();
    Auto.Stop();
    EXPECT_EQ(Headless().MessageBoxes().size(), 1u) << C.What << ": the error is told";
    EXPECT_FALSE(MainForm->Runs().InProgress() || MainForm->Runs().TextScreenShown() || GameLogicForm->TheGame->Replaying()) << C.What;
    EXPECT_TRUE(Main->TintleTimer->Enabled()) << C.What;
    // The start menu is on show again, not the board of the run that broke.
    EXPECT_FALSE(Main->BoardVisible()) << C.What;
  }
  Backend().RemoveTimer(Confirm);
}

}  // namespace
