// Start-up and end: the order of the windows, what the main window looks like once
// its panel has wiped in, and when the settings are saved.
#include <filesystem>
#include <typeinfo>

#include "ProgramFixture.h"
#include "ScreensFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/OptionsF.h"
#include "app/TextScreenForm.h"
#include "app/TopScoreFile.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

// Adds nothing to ProgramTest; each test starts the whole program through Run() and checks what it
// left behind.
class StartUpTest : public ProgramTest {};

TEST_F(StartUpTest, WindowsComeInOrderAndTheMenuShowsAfterTheWipe) {
  bool Checked = false;
  // By 3000 ms the splash has closed, so seven forms remain.
  At(3000, [&] {
    Checked = true;
    const auto& Forms = Application->Forms();
    // The splash screen has gone by now.
    ASSERT_EQ(Forms.size(), 7u);
    EXPECT_EQ(typeid(*Forms[0]), typeid(TMainForm));
    EXPECT_EQ(typeid(*Forms[1]), typeid(TVorlapMMForm));
    EXPECT_EQ(typeid(*Forms[2]), typeid(TShowForm));
    EXPECT_EQ(typeid(*Forms[3]), typeid(TGameLogicForm));
    EXPECT_EQ(typeid(*Forms[4]), typeid(TGameForm));
    EXPECT_EQ(typeid(*Forms[5]), typeid(TDemoForm));
    EXPECT_EQ(typeid(*Forms[6]), typeid(TOptionsForm));
    EXPECT_EQ(Application->MainForm(), MainForm);
    EXPECT_TRUE(MainForm->Visible());
    // The TVorlapMMForm stays hidden once start-up is done.
    EXPECT_FALSE(Forms[1]->Visible());
    EXPECT_EQ(MainForm->Caption(), "Kubelio");
    EXPECT_EQ(MainForm->ClientWidth(), 192);
    EXPECT_EQ(MainForm->ClientHeight(), 416);
    EXPECT_EQ(MainForm->FramePanel()->Left(), 0);
    EXPECT_EQ(MainForm->FramePanel()->Top(), 0);
    // The board lives inside the frame panel, hidden between games.
    EXPECT_EQ(GameForm->GamePanel->Parent(), MainForm->FramePanel());
    EXPECT_FALSE(GameForm->GamePanel->Visible());
    // After the wipe: Start highlighted, the paint areas live, the level mark on "1",
    // sparkles on their way, the board's cursor the turning sign.
    EXPECT_EQ(MainForm->Highlighted(), 0);
    EXPECT_TRUE(MainForm->PaintBox1->Visible());
    EXPECT_TRUE(MainForm->PaintBox3->Visible());
    EXPECT_TRUE(MainForm->Plate->LevelMark->Visible());
    EXPECT_EQ(MainForm->Plate->LevelMark->Left(), 24);
    EXPECT_FALSE(MainForm->Plate->PlusLabel->Visible());
    EXPECT_TRUE(MainForm->TintleTimer->Enabled());
    EXPECT_EQ(GameForm->GamePanel->Cursor(), 2);
    EXPECT_EQ(MainForm->StartImage->Cursor(), 4);
    EXPECT_FALSE(MainForm->Plate->ScoreLabel->Visible());
    // The score list lies beside the program when the settings name no folder.
    EXPECT_EQ(MainForm->ScoreList->FilePath, ProgramFolder + "Kubelio");
    EXPECT_TRUE(MainForm->SpeedItem->Checked());
    int Sparkles = 0;
    // Only visible TSprite children of the frame panel that carry SparkleTag count as sparkles.
    for (TControl* C : MainForm->FramePanel()->Controls())
      if (C->Tag == SparkleTag && dynamic_cast<TSprite*>(C) && C->Visible()) ++Sparkles;
    EXPECT_GT(Sparkles, 0);
  });
  CloseAt(3100);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Checked);
  // Once Run() returns, the main window has been freed and MainForm cleared.
  EXPECT_EQ(MainForm, nullptr);
  // The settings are written once the loop has ended.
  EXPECT_EQ(StoredValue("Div", "ScoreListPath"), " ");
}

TEST_F(StartUpTest, TheScoreFileFollowsTheSetting) {
  // An empty setting uses the program folder; a folder with or without a trailing slash gets
  // exactly one slash before "Kubelio".
  EXPECT_EQ(ScoreFilePath("", "/opt/kubelio/"), "/opt/kubelio/Kubelio");
  EXPECT_EQ(ScoreFilePath("/srv/scores/", "/opt/kubelio/"), "/srv/scores/Kubelio");
  EXPECT_EQ(ScoreFilePath("/srv/scores", "/opt/kubelio/"), "/srv/scores/Kubelio");

  WriteSettingsFile("[Div]\nScoreListPath=/srv/scores/\n");
  std::string Seen;
  At(100, [&] { Seen = MainForm->ScoreList->FilePath; });
  CloseAt(200);
  Run();
  EXPECT_EQ(Seen, "/srv/scores/Kubelio");
  // The setting is written back as it was read, trailing slash kept, not as the joined file path.
  EXPECT_EQ(StoredValue("Div", "ScoreListPath"), "/srv/scores/");
}

// An installed game keeps its scores in the player's own folder, unless a list beside
// the program that the player may write is shared there already.
TEST_F(StartUpTest, AListBesideTheInstalledProgramThatThePlayerMayWriteIsPlayedWhereItLies) {
  namespace fs = std::filesystem;
  fs::create_directories(ProgramFolder + "games");
  fs::create_directories(ProgramFolder + "share/kubelio");
  // Lays out an installed program: the executable in games/ and the master palette under
  // share/kubelio.
  fs::rename(ProgramFolder + "MasterP.bmp", ProgramFolder + "share/kubelio/MasterP.bmp");
  // The pass without a list must come first, because the list written in the second pass stays on
  // disk.
  for (const bool Shared : {false, true}) {
    SCOPED_TRACE(Shared ? "a list beside the program" : "no list beside the program");
    if (Shared) WriteFileBytes(ProgramFolder + "games/Kubelio.DAT", ScoreFileBytes({{"ANN", 700}}));
    // Each pass starts the program afresh from games/, with no message boxes or queued input left
    // over.
    Headless.Reset();
    Headless.SetExecutablePath(ProgramFolder + "games/kubelio");
    std::string Seen;
    At(100, [&] { Seen = MainForm->ScoreList->FilePath; });
    CloseAt(200);
    Run();
    // With no list beside the program, the scores go under DataHome in kubelio/.
    EXPECT_EQ(Seen, Shared ? ProgramFolder + "games/Kubelio" : DataHome + "/kubelio/Kubelio");
  }
}

TEST_F(StartUpTest, TooFewColoursEndTheProgramBeforeAnyWindowAndSaveNothing) {
  Headless.SetDisplayDepth(4);
  bool Reached = false;
  // This call never runs, because the program ends before its message loop starts.
  At(100, [&] { Reached = true; });
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(Reached);
  ASSERT_EQ(Headless.MessageBoxes().size(), 1u);
  EXPECT_NE(Headless.MessageBoxes()[0].Text.find("demands a 256 color display"), std::string::npos);
  // No settings file appears, because the program ended before saving.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(StartUpTest, TwoHundredFiftySixColoursAsk) {
  // "No" is tried first: it ends the program like too few colours, while "Yes" runs it on and
  // saves on exit.
  for (host::TMsgResult Answer : {host::TMsgResult::No, host::TMsgResult::Yes}) {
    Headless.Reset();
    Headless.SetExecutablePath(ProgramFolder + "kubelio");
    Headless.SetDisplayDepth(8);
    // The queued answer goes to the 256-colour question.
    Headless.QueueAnswer(Answer);
    bool Reached = false;
    At(100, [&] { Reached = true; });
    CloseAt(200);
    Run();
    ASSERT_EQ(Headless.MessageBoxes().size(), 1u);
    EXPECT_NE(Headless.MessageBoxes()[0].Text.find("Continue in 256 color mode?"), std::string::npos);
    EXPECT_EQ(Reached, Answer == host::TMsgResult::Yes);
    EXPECT_EQ(std::filesystem::exists(SettingsFile()), Answer == host::TMsgResult::Yes);
  }
}

TEST_F(StartUpTest, AMissingMasterPaletteEndsTheProgramWithItsMessage) {
  std::filesystem::remove(ProgramFolder + "MasterP.bmp");
  // Unlike the colour checks, a missing palette gives a non-zero exit code.
  EXPECT_NE(Run(), 0);
  ASSERT_EQ(Headless.MessageBoxes().size(), 1u);
  EXPECT_NE(Headless.MessageBoxes()[0].Text.find("MasterP.bmp"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(StartUpTest, ExitFromTheMenuEndsTheLoopAndSaves) {
  // Speed starts at 0 and changes only while the program runs, so the stored "2" shows that saving
  // happens at exit and takes the current value.
  PlayerSettings().Game.Speed = 0;
  At(2000, [] {
    PlayerSettings().Game.Speed = 2;  // as if chosen in the options
    MainForm->HandleMenuClick(MainForm->Exit1);
  });
  Run();
  EXPECT_EQ(StoredValue("Settings", "Speed"), "2");
}

}  // namespace
