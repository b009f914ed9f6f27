// The main window's keys: play commands, pause, abort, the start-menu highlight, and
// the typed brick codes with their groups of three.
#include "ProgramFixture.h"
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/KeyBindings.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"

namespace {

class MainWindowKeysTest : public ProgramTest {
 protected:
  // The commands the board has for its next frame: the one carried out ahead of it,
  // then those queued.
  std::vector<int> Commands() const {
    std::vector<int> Given;
    if (const TCommandAhead& Ahead = GameForm->Model().Ahead(); Ahead.Taken) Given.push_back(Ahead.Code);
    Given.insert(Given.end(), GameForm->Model().Commands().begin(), GameForm->Model().Commands().end());
    return Given;
  }
};

TEST_F(MainWindowKeysTest, PlayKeysQueueCommandsPauseTakesNoneEscapeAborts) {
  int Steps = 0;
  KeyAt(2000, VK_RETURN);  // Start is highlighted: a game begins
  At(4000, [&] {
    ++Steps;
    EXPECT_TRUE(MainForm->Runs().InProgress());
    EXPECT_TRUE(MainForm->BoardVisible());
    EXPECT_EQ(GameForm->GamePanel->FramesPerSec(), GameFrameRate);
    EXPECT_FALSE(MainForm->ShowOptionsItem->Enabled());
    EXPECT_FALSE(MainForm->GametypeItem->Enabled());
  });
  KeyAt(4100, 'P');
  At(4200, [&] {
    ++Steps;
    EXPECT_EQ(GameForm->GamePanel->FramesPerSec(), 0);
    EXPECT_TRUE(GameForm->GameOverLabel->Visible());
    EXPECT_EQ(GameForm->GameOverLabel->Caption(), "Paused");
    EXPECT_TRUE(Commands().empty());
  });
  // While paused, nothing typed reaches the board; Delete does nothing at all.
  for (uint16_t Key : std::vector<uint16_t>{VK_LEFT, VK_RIGHT, VK_RETURN, VK_UP, VK_SPACE, VK_DOWN, VK_DELETE}) KeyAt(4300, Key);
  At(4400, [&] {
    ++Steps;
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(MainForm->TypedCodes().Count(), 0);
  });
  KeyAt(4500, 'P');
  At(4600, [&] {
    ++Steps;
    EXPECT_EQ(GameForm->GamePanel->FramesPerSec(), GameFrameRate);
    EXPECT_FALSE(GameForm->GameOverLabel->Visible());
    EXPECT_TRUE(Commands().empty());
  });
  int FrameBefore = -1;
  At(4699, [&] { FrameBefore = GameForm->BrickFrame(); });
  KeyAt(4700, VK_RETURN);  // a running board: Enter turns the brick, at once
  At(4700, [&] {
    EXPECT_EQ(Commands(), (std::vector<int>{2}));
    EXPECT_EQ(GameForm->BrickFrame(), (FrameBefore + 1) % 4);
  });
  KeyAt(5000, VK_ESCAPE);
  At(7000, [&] {
    ++Steps;
    EXPECT_FALSE(MainForm->Runs().InProgress());
    EXPECT_FALSE(MainForm->BoardVisible());
    EXPECT_FALSE(GameForm->GameOverLabel->Visible());  // aborted: no "Game Over"
    EXPECT_TRUE(MainForm->TintleTimer->Enabled());
    EXPECT_TRUE(MainForm->ShowOptionsItem->Enabled());
  });
  CloseAt(7100);
  Run();
  EXPECT_EQ(Steps, 5);
  EXPECT_TRUE(Headless.MessageBoxes().empty());
}

TEST_F(MainWindowKeysTest, LeftAndRightAreQueuedEvenWithoutABoard) {
  KeyAt(2000, VK_LEFT);
  KeyAt(2000, VK_RIGHT);
  KeyAt(2000, VK_UP);  // the menu's highlight, not a command
  bool Checked = false;
  At(2100, [&] {
    Checked = true;
    EXPECT_EQ(Commands(), (std::vector<int>{0, 1}));
    EXPECT_EQ(MainForm->Highlighted(), 2);
  });
  // They are gone once a game begins: its first try empties the queue.
  KeyAt(2200, VK_DOWN);  // Credits to Start
  KeyAt(2300, VK_RETURN);
  At(3600, [&] {
    EXPECT_TRUE(MainForm->Runs().InProgress());
    ASSERT_NE(GameForm->CurrentBrick(), nullptr);
    // Still where bricks come in: the stale moves were dropped.
    const int Width = GameForm->CurrentBrick()->Width();
    EXPECT_EQ(GameForm->CurrentBrick()->Left(), 80 - ((Width / 2) / 16) * 16);
    EXPECT_EQ(GameForm->Model().Motion().PendingMoves, 0);
  });
  KeyAt(3700, VK_ESCAPE);
  CloseAt(5000);
  Run();
  EXPECT_TRUE(Checked);
}

TEST_F(MainWindowKeysTest, UpAndDownMoveTheHighlightRoundAndTheMouseMovesItToo) {
  std::vector<int> Seen;
  auto Note = [&] { Seen.push_back(MainForm->Highlighted()); };
  At(2000, Note);
  for (int I = 0; I < 3; ++I) {
    KeyAt(2100 + I * 100, VK_DOWN);
    At(2150 + I * 100, Note);
  }
  KeyAt(2500, VK_UP);
  At(2550, Note);
  KeyAt(2600, VK_UP);
  At(2650, Note);
  // The paint areas under the hidden entries move the highlight with the mouse.
  At(2700, [&] {
    TPoint P = OnPanel(60, 200);  // over PaintBox2
    Headless.QueueMouseMove(P.X, P.Y);
  });
  At(2750, Note);
  At(2800, [&] {
    TPoint P = OnPanel(60, 240);  // PaintBox3
    Headless.QueueMouseMove(P.X, P.Y);
  });
  At(2850, Note);
  At(2900, [&] {
    TPoint P = OnPanel(10, 300);  // the panel outside the entries
    Headless.QueueMouseMove(P.X, P.Y);
  });
  At(2950, Note);
  // Enter opens the highlighted entry's screen (here the credits).
  KeyAt(3000, VK_DOWN);
  KeyAt(3050, VK_RETURN);
  At(3100, [&] {
    EXPECT_TRUE(MainForm->Runs().TextScreenShown());
    EXPECT_FALSE(MainForm->Runs().InProgress());
  });
  CloseAt(3200);
  Run();
  EXPECT_EQ(Seen, (std::vector<int>{0, 1, 2, 0, 2, 1, 1, 2, 0}));
}

TEST_F(MainWindowKeysTest, TypedCodesCountInGroupsOfThree) {
  // The program's first three ordinary keys.
  for (char Key : {'B', 'B', 'L'}) KeyAt(2000, Key);
  At(2100, [] {
    EXPECT_EQ(GameForm->Model().ForcedNextKind(), 2);
    EXPECT_EQ(MainForm->TypedCodes().Count(), 0);
    EXPECT_EQ(MainForm->TypedCodes().Keys(), "");
    GameForm->Model().ForceNextKind(-1);
  });
  // One key too many shifts the code out of its group.
  for (char Key : {'X', 'B', 'B', 'L'}) KeyAt(2200, Key);
  At(2300, [] {
    EXPECT_EQ(GameForm->Model().ForcedNextKind(), -1);
    EXPECT_EQ(MainForm->TypedCodes().Keys(), "L");
    EXPECT_EQ(MainForm->TypedCodes().Count(), 1);
  });
  // Two more ordinary keys close the group; keys of the key map do not count.
  for (uint16_t Key : std::vector<uint16_t>{'1', 'P', VK_DELETE, VK_LEFT, '2'}) KeyAt(2400, Key);
  At(2500, [] {
    EXPECT_EQ(MainForm->TypedCodes().Count(), 0);
    EXPECT_EQ(MainForm->TypedCodes().Keys(), "");
  });
  // "QNU" forces kind 6, and the next game's first brick has it.
  for (char Key : {'Q', 'N', 'U'}) KeyAt(2600, Key);
  At(2700, [] { EXPECT_EQ(GameForm->Model().ForcedNextKind(), 6); });
  KeyAt(2800, VK_RETURN);
  At(4500, [] {
    ASSERT_NE(GameForm->CurrentBrick(), nullptr);
    EXPECT_EQ(GameForm->CurrentType(), 6);
    EXPECT_EQ(GameForm->Model().ForcedNextKind(), -1);
  });
  KeyAt(4600, VK_ESCAPE);
  CloseAt(6000);
  Run();

  const std::pair<const char*, int> Codes[] = {{"WHB", 0}, {"XLK", 1}, {"BBL", 2}, {"BLB", 3}, {"IFG", 4},
                                               {"YJA", 5}, {"QNU", 6}, {"QNV", -1}, {"bbl", -1}, {"", -1}};
  for (const auto& [Code, Kind] : Codes) EXPECT_EQ(TTypedCodes::CodeKind(Code), Kind) << Code;
}

TEST_F(MainWindowKeysTest, KeysDuringAWipeOnlyHurryIt) {
  // The frame panel wipes in when the main window first shows (after the splash); a
  // key then finishes the wipe and does nothing else.
  bool Pressed = false, Checked = false;
  const uintptr_t Watch = Headless.AddTimer(1, [&] {
    if (Pressed || !MainForm || !MainForm->Visible() || !AnyWipeActive()) return;
    Pressed = true;
    Headless.QueueKey('B');
    Headless.QueueKey(VK_DOWN);
    Headless.QueueCall([&] {
      Checked = true;
      EXPECT_EQ(MainForm->TypedCodes().Count(), 0);
      EXPECT_EQ(MainForm->Highlighted(), 0);  // the menu is up: the wipe has finished
      MainForm->HandleCloseRequest();
    }, Headless.GetTickCount() + 50);
  });
  Run();
  Headless.RemoveTimer(Watch);
  EXPECT_TRUE(Checked);
}

// Every key the menus need, given to the commands that act only on the board (which the
// keys page allows), still serves the menu and the text screens, and steers in a game.
TEST_F(MainWindowKeysTest, KeysTheMenusNeedOnBoardCommandsStillServeTheMenuAndTheScreens) {
  // As the keys page stores them; the program reads them at start-up.
  WriteSettingsFile("[Keys]\nRotate=38,27\nDrop=40,13\nAbort=32\n");
  TKeyBindings Expected = TKeyBindings::Defaults();
  Expected.Keys[static_cast<int>(TBoardAction::Rotate)] = {VK_UP, VK_ESCAPE, 0};
  Expected.Keys[static_cast<int>(TBoardAction::Drop)] = {VK_DOWN, VK_RETURN, 0};
  Expected.Keys[static_cast<int>(TBoardAction::Abort)] = {VK_SPACE, 0, 0};
  At(1000, [&] { EXPECT_EQ(PlayerSettings().Keys, Expected); });
  std::vector<int> Highlights;
  auto Note = [&] { Highlights.push_back(MainForm->Highlighted()); };
  KeyAt(2000, VK_DOWN);
  At(2050, Note);
  KeyAt(2100, VK_DOWN);
  At(2150, Note);
  KeyAt(2200, VK_RETURN);  // the credits
  At(2300, [&] { EXPECT_TRUE(MainForm->Runs().TextScreenShown()); });
  KeyAt(2400, VK_ESCAPE);
  At(4000, [&] { EXPECT_FALSE(MainForm->Runs().TextScreenShown()); });
  KeyAt(4100, VK_UP);
  At(4150, Note);
  KeyAt(4200, VK_UP);
  At(4250, Note);
  KeyAt(4300, VK_RETURN);  // a game
  KeyAt(6000, VK_RETURN);
  KeyAt(6000, VK_ESCAPE);
  At(6000, [&] {
    EXPECT_TRUE(MainForm->Runs().InProgress());
    EXPECT_EQ(Commands(), (std::vector<int>{3, 2})) << "Enter drops, Escape turns";
  });
  KeyAt(6100, VK_SPACE);
  bool Ended = false;
  At(8000, [&] { Ended = !MainForm->Runs().InProgress(); });
  CloseAt(8100);
  Run();
  EXPECT_EQ(Highlights, (std::vector<int>{1, 2, 1, 0}));
  EXPECT_TRUE(Ended) << "Space aborted the game";
}

}  // namespace
