// The main window's menu, level selection, full screen, restart, screen shake and
// sparkles, each inside a running program.
#include "ProgramFixture.h"
#include "app/AppState.h"
#include "app/JoinForms.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "game/DemoRecorder.h"
#include "game/BoardForm.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/RandomGen.h"
#include "support/RectUtils.h"

namespace {

// A recorder that has a last game or not, and plays nothing.
class TLastGameRecorder : public IRunRecorder {
 public:
  // Its only behaviour is HasLastGame returning the constructor's flag; the Prepare calls return
  // false and the rest do nothing.
  explicit TLastGameRecorder(bool LastGame) : FLastGame(LastGame) {}
  void StartRecording(uint8_t, int) override {}
  void StopRecording() override {}
  bool HasLastGame() override { return FLastGame; }
  bool PrepareDemo() override { return false; }
  bool PrepareReplay() override { return false; }
  bool PrepareWatch(int) override { return false; }
  void EndReplay() override {}
  void SaveDemoData() override {}

 private:
  bool FLastGame;
};

class MainWindowTest : public ProgramTest {
 protected:
  // Clicks the centre of a control of the frame panel.
  void ClickOn(TControl* C) {
    // Aims at the control's centre in frame-panel coordinates: a control at Left 80 and Width 20
    // is clicked at x 90.
    TPoint P = OnPanel(C->Left() + C->Width() / 2, C->Top() + C->Height() / 2);
    Headless.QueueClick(P.X, P.Y);
  }
};

// Each case rejoins the main window's parts and forces the shell state, then reads the enabling
// that UpdateMenus derives from them.
TEST_F(MainWindowTest, MenuEnablingFollowsTheShellState) {
  struct TCase {
    // Game and Text are the shell state; Screens says whether a screen form and a recorder are
    // joined, and LastGame is that recorder's answer; the second row is the expected enabling.
    bool Game, Text, Screens, LastGame;
    bool Options, Gametype, Credits, TopScores, Demo, Replay;
  } Cases[] = {
      // Screens and recordings not part of the program: their items stay disabled.
      {false, false, false, false, true, true, false, false, false, false},
      {false, false, true, false, true, true, true, true, true, false},
      {false, false, true, true, true, true, true, true, true, true},
      {true, false, true, true, false, false, false, false, false, false},
      // A text screen of the start menu gives way to any of them.
      {false, true, true, true, true, true, true, true, true, true},
      {true, true, true, true, false, false, false, false, false, false},
  };
  bool Checked = false;
  At(2000, [&] {
    Checked = true;
    for (const TCase& C : Cases) {
      TMainParts Parts;
      Parts.Rules = GameLogicForm;
      Parts.Board = GameForm;
      // Without Screens the parts keep no screen form and no recorder, which disables Credits, Top
      // Scores, Demo and Replay.
      if (C.Screens) {
        Parts.Screens = ShowForm;
        Parts.Recorder = std::make_unique<TLastGameRecorder>(C.LastGame);
      }
      MainForm->Join(std::move(Parts));
      // A game in progress disables every item that opens a screen, and Options and Gametype too;
      // a text screen alone disables nothing.
      MainForm->Runs().SetStateForTests(C.Game, C.Text);
      MainForm->UpdateMenus();
      const std::string Which = "game " + std::to_string(C.Game) + " text " + std::to_string(C.Text) +
                                " screens " + std::to_string(C.Screens) + " last " + std::to_string(C.LastGame);
      EXPECT_EQ(MainForm->ShowOptionsItem->Enabled(), C.Options) << Which;
      EXPECT_EQ(MainForm->GametypeItem->Enabled(), C.Gametype) << Which;
      EXPECT_EQ(MainForm->ShowCreditsItem->Enabled(), C.Credits) << Which;
      EXPECT_EQ(MainForm->ShowTopscoresItem->Enabled(), C.TopScores) << Which;
      EXPECT_EQ(MainForm->DemoItem->Enabled(), C.Demo) << Which;
      // Replay is enabled only when the recorder reports a last game and no game runs.
      EXPECT_EQ(MainForm->ReplayItem->Enabled(), C.Replay) << Which;
      // New, Exit and the web item stay enabled in every row.
      EXPECT_TRUE(MainForm->NewGameItem->Enabled());
      EXPECT_TRUE(MainForm->Exit1->Enabled());
      EXPECT_TRUE(MainForm->WWW1->Enabled());
    }
    // Puts back the idle state and the full set of forms, so the program closes as it normally
    // would.
    MainForm->Runs().SetStateForTests(false, false);
    JoinForms({MainForm, ShowForm, GameLogicForm, GameForm, DemoForm});
  });
  CloseAt(2100);
  Run();
  EXPECT_TRUE(Checked);
}

TEST_F(MainWindowTest, TheMenuAsDesigned) {
  At(1000, [] {
    TMenuItem* Bar = MainForm->MainMenu1->Items();
    std::vector<std::string> Captions;
    // Each menu's caption is followed by its items, each prefixed with a space; "-" entries are
    // separators.
    for (TMenuItem* Menu : Bar->Items()) {
      Captions.push_back(Menu->Caption());
      for (TMenuItem* Item : Menu->Items()) Captions.push_back(" " + Item->Caption());
    }
    EXPECT_EQ(Captions, (std::vector<std::string>{"&Game", " &New", " &Demo", " &Replay", " &Open Replay...",
                                                  " Save Replay &As...", " -", " &Show Topscores", " Stat&istics", " -",
                                                  " &Exit program", "&Options", " &Gametype", " &Show Options...",
                                                  " &Fullscreen (ESC CANCELS!)", " &Disable levelincrease", "&Help",
                                                  " &Show Credits", " -", " Kubelio on the &internet",
                                                  // The desktop's own helps follow the designed menu.
                                                  " -", " &Keyboard Shortcuts", " &About Kubelio"}));
    // The three game types form one radio group, so checking one clears the others.
    for (TMenuItem* Item : {MainForm->SpeedItem, MainForm->TimeItem, MainForm->CleanItem}) {
      EXPECT_TRUE(Item->RadioItem);
      EXPECT_EQ(Item->GroupIndex, 1);
    }
    EXPECT_EQ(MainForm->WWW1->Caption(), "&Kubelio homesite");
    EXPECT_EQ(MainForm->Emailtovorlap1->Caption(), "&E-mail to vorlap");
  });
  // The game type items are radio items that set the rules' game type.
  At(1100, [] { MainForm->HandleMenuClick(MainForm->CleanItem); });
  At(1200, [] {
    // Clean sets game type 2 and Time sets 1.
    EXPECT_EQ(GameLogicForm->GameType(), 2);
    EXPECT_TRUE(MainForm->CleanItem->Checked());
    EXPECT_FALSE(MainForm->SpeedItem->Checked());
    MainForm->HandleMenuClick(MainForm->TimeItem);
    EXPECT_EQ(GameLogicForm->GameType(), 1);
    EXPECT_TRUE(MainForm->TimeItem->Checked());
    EXPECT_FALSE(MainForm->CleanItem->Checked());
    MainForm->HandleMenuClick(MainForm->DisablelevelincreaseMenuItem);
    EXPECT_TRUE(MainForm->DisableLevelIncrease());
    // A second click turns the level-increase switch back off.
    MainForm->HandleMenuClick(MainForm->DisablelevelincreaseMenuItem);
    EXPECT_FALSE(MainForm->DisableLevelIncrease());
  });
  CloseAt(1300);
  Run();
}

TEST_F(MainWindowTest, LevelLabelsChooseTheLevelOnlyBetweenGames) {
  At(2000, [&] { ClickOn(MainForm->Plate->Level2Label); });
  At(2100, [] {
    EXPECT_EQ(GameLogicForm->Level(), 2);
    // Level 2 puts the mark at 84 and level 4 at 144, checked below.
    EXPECT_EQ(MainForm->Plate->LevelMark->Left(), 84);
    EXPECT_TRUE(MainForm->Plate->LevelMark->Visible());
    // Level 5 has no mark position: the mark hides and the plus label shows instead.
    MainForm->ShowLevel(5);
    EXPECT_FALSE(MainForm->Plate->LevelMark->Visible());
    EXPECT_TRUE(MainForm->Plate->PlusLabel->Visible());
    MainForm->ShowLevel(4);
    EXPECT_EQ(MainForm->Plate->LevelMark->Left(), 144);
    EXPECT_TRUE(MainForm->Plate->LevelMark->Visible());
    EXPECT_FALSE(MainForm->Plate->PlusLabel->Visible());
    // Back to level 2 before the game starts, so the start-level check below has a known value.
    MainForm->ShowLevel(2);
  });
  KeyAt(2200, VK_RETURN);
  At(3500, [&] {
    EXPECT_TRUE(MainForm->BoardVisible());
    EXPECT_EQ(GameLogicForm->Model().StartLevel(), 2);
    // Clicking a level label during a game changes neither the level nor the mark, as the next
    // step checks.
    ClickOn(MainForm->Plate->Level0Label);
  });
  At(3600, [] {
    EXPECT_EQ(GameLogicForm->Level(), 2);
    EXPECT_EQ(MainForm->Plate->LevelMark->Left(), 84);
  });
  KeyAt(3700, VK_ESCAPE);
  CloseAt(5000);
  Run();
}

TEST_F(MainWindowTest, FullScreenFromTheMenuAndEscapeBackWithoutEndingTheGame) {
  KeyAt(2000, VK_RETURN);
  At(3500, [] {
    EXPECT_TRUE(MainForm->Runs().InProgress());
    MainForm->HandleMenuClick(MainForm->Fullscreenesccancels1);
  });
  At(3600, [] {
    EXPECT_TRUE(MainForm->FullScreen());
    EXPECT_TRUE(THeadlessBackend::WindowOf(*MainForm)->FullScreen);
    // In full screen the window drops its menu bar; leaving full screen restores MainMenu1 and the
    // 192 x 416 client area.
    EXPECT_EQ(MainForm->Menu(), nullptr);
  });
  KeyAt(3700, VK_ESCAPE);
  At(3800, [] {
    EXPECT_FALSE(MainForm->FullScreen());
    EXPECT_FALSE(THeadlessBackend::WindowOf(*MainForm)->FullScreen);
    EXPECT_EQ(MainForm->Menu(), MainForm->MainMenu1);
    EXPECT_EQ(MainForm->ClientWidth(), 192);
    EXPECT_EQ(MainForm->ClientHeight(), 416);
  });
  // The first Escape only left full screen; the game is still running.
  At(4500, [] {
    // The game went on: Escape in full screen is not an abort.
    EXPECT_TRUE(MainForm->Runs().InProgress());
    EXPECT_TRUE(MainForm->BoardVisible());
  });
  // With the window back to normal, Escape aborts.
  KeyAt(4600, VK_ESCAPE);
  At(6000, [] { EXPECT_FALSE(MainForm->Runs().InProgress()); });
  CloseAt(6100);
  Run();
}

TEST_F(MainWindowTest, NewDuringAGameStartsAnotherAtOnce) {
  KeyAt(2000, VK_RETURN);
  // Drop a few bricks so that the first game leaves a mark on the board.
  for (int I = 0; I < 6; ++I) KeyAt(3500 + I * 1500, VK_DOWN);
  At(12500, [] {
    EXPECT_GT(GameLogicForm->Player().Score, 0);
    MainForm->HandleMenuClick(MainForm->NewGameItem);
  });
  At(14000, [] {
    EXPECT_TRUE(MainForm->Runs().InProgress());
    // The request for a new game is cleared once the new game has started.
    EXPECT_FALSE(MainForm->Runs().NewGameAsked());
    EXPECT_TRUE(MainForm->BoardVisible());
    EXPECT_EQ(GameLogicForm->Player().Score, 0);
    // The whole 10 x 20 field is empty again.
    for (int Row = 0; Row < 20; ++Row)
      for (int Col = 0; Col < 10; ++Col) EXPECT_EQ(GameForm->Model().Field().CellValue(Col, Row), 0);
    // Sparkles stop for a game and come back after the abort.
    EXPECT_FALSE(MainForm->TintleTimer->Enabled());
  });
  KeyAt(14100, VK_ESCAPE);
  At(15500, [] {
    EXPECT_FALSE(MainForm->Runs().InProgress());
    EXPECT_TRUE(MainForm->TintleTimer->Enabled());
  });
  CloseAt(15600);
  Run();
}

TEST_F(MainWindowTest, ShakeTablesMoveBothPanelsAndEndWhereTheyBegan) {
  // Each table ends at ShakeEnd and sums to 0, so a panel shaken through it ends at its starting
  // Top.
  const int Lengths[] = {5, 8, 13, 20};
  for (int Kind = 1; Kind <= 4; ++Kind) {
    const int* T = TScreenShake::Table(Kind);
    int N = 0, Sum = 0;
    while (T[N] != TScreenShake::ShakeEnd) Sum += T[N++];
    EXPECT_EQ(N, Lengths[Kind - 1]);
    EXPECT_EQ(Sum, 0);
  }
  // Kinds outside 1 .. 4 have no table.
  EXPECT_EQ(TScreenShake::Table(0), nullptr);
  EXPECT_EQ(TScreenShake::Table(5), nullptr);

  At(2000, [] {
    TGfxPanel* Frame = MainForm->FramePanel();
    TGfxPanel* Board = GameForm->GamePanel;
    const int FrameTop = Frame->Top(), BoardTop = Board->Top();
    MainForm->Shake(4);
    int Frames = 0;
    std::vector<int> Offsets;
    // The 100-frame cap ends the loop even if the shake never reports that it has stopped.
    while (MainForm->ScreenShake().Running() && Frames < 100) {
      const int Before = Frame->Top();
      MainForm->FramePanelPerform(Frame);
      Offsets.push_back(Frame->Top() - Before);
      // The board panel moves by the same offset as the frame panel on every frame.
      EXPECT_EQ(Board->Top() - BoardTop, Frame->Top() - FrameTop);
      // A second shake requested while kind 4 runs is dropped, so the offsets stay those of table
      // 4.
      if (Frames == 3) MainForm->Shake(1);  // ignored while a shake runs
      ++Frames;
    }
    EXPECT_EQ(Frames, 20);
    // These are kind 4's 20 entries; they add up to 0, so both panels end where they began.
    EXPECT_EQ(Offsets, (std::vector<int>{3, 2, 1, 0, -1, -2, -3, -2, -1, 0, 1, 2, 1, 1, 0, -1, -1, -1, 0, 1}));
    EXPECT_EQ(Frame->Top(), FrameTop);
    EXPECT_EQ(Board->Top(), BoardTop);
    // An unknown kind moves nothing and does not block the next shake.
    MainForm->Shake(9);
    MainForm->FramePanelPerform(Frame);
    EXPECT_EQ(Frame->Top(), FrameTop);
    EXPECT_FALSE(MainForm->ScreenShake().Running());
  });
  CloseAt(2100);
  Run();
}

TEST_F(MainWindowTest, SparklesKeepToTheirAreaAndAwayFromTheEntries) {
  auto Sparkles = [] {
    std::vector<TSprite*> Found;
    for (TControl* C : MainForm->FramePanel()->Controls()) {
      auto* S = dynamic_cast<TSprite*>(C);
      // Counts only visible, 5-pixel sparkle sprites placed on the panel (Left 0 or more).
      if (S && S->Tag == SparkleTag && S->Visible() && S->Width() == 5 && S->Left() >= 0) Found.push_back(S);
    }
    return Found;
  };
  At(2000, [&] {
    MainForm->StopSparkles();
    // Stopping the current sparkles and fixing the random seed makes the 150 ticks below place the
    // same sparkles on every run.
    Seed = 12345;
    const size_t Before = Sparkles().size();
    for (int I = 0; I < 150; ++I) MainForm->TintleTimerTimer(MainForm->TintleTimer);
    const std::vector<TSprite*> Made = Sparkles();
    // At least 140 of the 150 ticks must add a sparkle.
    EXPECT_GE(Made.size(), Before + 140);  // a crowded panel may skip a few
    const TRect Entries[] = {MainForm->StartImage->BoundsRect(), MainForm->TopScoreImage->BoundsRect(),
                             MainForm->CreditsImage->BoundsRect()};
    for (TSprite* S : Made) {
      // Every sparkle lies within x 20 .. 165 and y 80 .. 389, and overlaps none of the three
      // entry images.
      EXPECT_GE(S->Left(), 20);
      EXPECT_LE(S->Left(), 165);
      EXPECT_GE(S->Top(), 80);
      EXPECT_LE(S->Top(), 389);
      for (const TRect& E : Entries) EXPECT_FALSE(RectsMeet(S->BoundsRect(), E));
      EXPECT_TRUE(S->Transparent());
      EXPECT_EQ(S->Animation().FrameCount(), 5);
      EXPECT_EQ(S->Animation().AnimMode, amPingPong);
    }
    // None while a game runs.
    MainForm->Runs().SetStateForTests(true, false);
    // A tick while a game runs adds no sparkle.
    MainForm->TintleTimerTimer(MainForm->TintleTimer);
    EXPECT_EQ(Sparkles().size(), Made.size());
    MainForm->Runs().SetStateForTests(false, false);
  });
  // Each sparkle plays its swing, then the panel frees it.
  At(4000, [&] {
    // Two seconds later every sparkle has played and been freed; switching the timer on lets the
    // running program add new ones, seen at 4500.
    EXPECT_TRUE(Sparkles().empty());
    MainForm->TintleTimer->SetEnabled(true);
  });
  At(4500, [&] { EXPECT_FALSE(Sparkles().empty()); });
  CloseAt(4600);
  Run();
}

}  // namespace
