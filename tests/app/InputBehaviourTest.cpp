// Input that behaves in the running program: held moves repeating at the game's own
// pace until let go or until the keys are lost with the focus, controllers heard only
// while the window has the focus, and the question before Escape ends a game.
#include <algorithm>

#include "ProgramFixture.h"
#include "ScreensFixture.h"
#include "app/AppState.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Sprite.h"
#include "platform/headless/HeadlessPad.h"

namespace {

class InputBehaviourTest : public ProgramTest {
 protected:
  // Moves queued on the start menu stay in the board's queue until a game begins, so
  // they can be counted there.
  static int QueuedLefts() {
    const auto& Queue = GameForm->Model().Commands();
    return static_cast<int>(std::count(Queue.begin(), Queue.end(), cmdMoveLeft));
  }
  void KeyUpAt(uint32_t Ms, uint16_t Key) {
    At(Ms, [this, Key] { Headless.QueueKeyUp(Key); });
  }
  void Expect(uint32_t Ms, const std::function<void()>& Check) {
    At(Ms, [this, Check] {
      ++Checks;
      Check();
    });
  }
  int Checks = 0;
};

// Every way the window's keys go elsewhere: the focus, a menu, a dialog, full screen.
TEST_F(InputBehaviourTest, HeldMovesRepeatAtTheGamesOwnPaceUntilLetGoOrTheKeysAreLost) {
  WriteSettingsFile("[Keys]\nOwnRepeat=1\nRepeatDelay=200\nRepeatInterval=50\n");
  // Held from 2000 to 2425, with the desktop's own repeats in between left out:
  // pressed at 2000, 2200, 2250, 2300, 2350 and 2400.
  KeyAt(2000, VK_LEFT);
  KeyAt(2100, VK_LEFT);
  KeyAt(2150, VK_LEFT);
  KeyUpAt(2425, VK_LEFT);
  Expect(2600, [] { EXPECT_EQ(QueuedLefts(), 6); });
  // Held from 3000 when the window loses the focus at 3280: pressed at 3000, 3200 and
  // 3250; the key's release goes to another window and nothing repeats after.
  KeyAt(3000, VK_LEFT);
  At(3280, [this] { QueueMainWindowFocus(Headless, false); });
  At(4000, [this] { QueueMainWindowFocus(Headless, true); });
  Expect(4500, [] { EXPECT_EQ(QueuedLefts(), 9); });
  // A menu takes the keyboard at 5220 while the key is held from 5000 (the press
  // counts: the key was let go with the focus before).
  KeyAt(5000, VK_LEFT);
  At(5220, [] { MainForm->HandleKeysLost(); });
  Expect(5600, [] {
    EXPECT_EQ(QueuedLefts(), 11);
    EXPECT_FALSE(MainForm->KeyRepeat().Timer().Enabled());
  });
  // The options dialog opens at 6220 (pressed at 6000 and 6200), the window goes to
  // full screen at 7220 (pressed at 7000 and 7200).
  KeyAt(6000, VK_LEFT);
  At(6220, [this] { Headless.QueueMenu("ShowOptionsItem"); });
  Expect(6600, [] { EXPECT_EQ(QueuedLefts(), 13); });
  KeyAt(7000, VK_LEFT);
  At(7220, [] { MainForm->SetWindowState(TWindowState::Maximized); });
  Expect(7600, [] { EXPECT_EQ(QueuedLefts(), 15); });
  CloseAt(7700);
  Run();
  EXPECT_EQ(Checks, 5);
}

TEST_F(InputBehaviourTest, ControllersActOnlyWhileTheWindowHasTheFocus) {
  WriteSettingsFile("[Settings]\nPauseWhenLeft=0\n");
  THeadlessPad Pad(Headless);
  // Another window has the focus: Start and Down do nothing.
  At(2000, [this] { QueueMainWindowFocus(Headless, false); });
  Pad.QueueButton(TPadButton::Down, Now() + 2100);
  Pad.QueueButton(TPadButton::Start, Now() + 2200);
  Expect(2500, [] {
    EXPECT_FALSE(MainForm->Runs().InProgress());
    EXPECT_EQ(MainForm->Highlighted(), 0);
  });
  // Back in the window: Left held from 3100 presses once; the focus goes at 3300, before
  // the first repeat, and coming back at 3400 does not bring the held direction back.
  At(3000, [this] { QueueMainWindowFocus(Headless, true); });
  Pad.QueueButton(TPadButton::Left, Now() + 3100, 2000);
  At(3300, [this] { QueueMainWindowFocus(Headless, false); });
  At(3400, [this] { QueueMainWindowFocus(Headless, true); });
  Expect(5000, [] { EXPECT_EQ(QueuedLefts(), 1); });
  // Start begins a game; pulling the controller out while the window is elsewhere
  // still pauses it (the window itself does not pause it here).
  Pad.QueueButton(TPadButton::Start, Now() + 5300);
  At(7000, [this] { QueueMainWindowFocus(Headless, false); });
  Expect(7100, [] {
    EXPECT_TRUE(MainForm->Runs().InProgress());
    EXPECT_EQ(GameForm->GamePanel->FramesPerSec(), GameFrameRate);
  });
  Pad.QueueUnplug(Now() + 7200);
  Expect(7300, [] { EXPECT_EQ(GameForm->GamePanel->FramesPerSec(), 0); });
  KeyAt(7400, VK_ESCAPE);
  CloseAt(9000);
  Run();
  EXPECT_EQ(Checks, 4);
}

// Nothing typed while the game is paused, nor a move typed a moment before the pause
// that the board did not show yet, is carried out when it ends; the move it showed
// goes on.
TEST_F(InputBehaviourTest, APauseDropsWhatWasTypedAndTakesNothingNew) {
  KeyAt(2000, VK_RETURN);
  TBrickPose Start;
  Expect(4000, [&Start] {
    ASSERT_TRUE(MainForm->Runs().InProgress());
    ASSERT_NE(GameForm->CurrentBrick(), nullptr);
    Start = GameForm->Model().FramePose();
    // Left shows at once; Right, typed before the next frame, waits for it when P comes.
    uint16_t Key = VK_LEFT;
    MainForm->FormKeyDown(nullptr, Key, 0);
    Key = VK_RIGHT;
    MainForm->FormKeyDown(nullptr, Key, 0);
    EXPECT_EQ(GameForm->Model().Commands().size(), 1u);
    Key = 'P';
    MainForm->FormKeyDown(nullptr, Key, 0);
    EXPECT_TRUE(GameForm->Model().Commands().empty());
  });
  for (uint16_t Key : std::vector<uint16_t>{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_SPACE}) KeyAt(4100, Key);
  Expect(4200, [] { EXPECT_TRUE(GameForm->Model().Commands().empty()); });
  KeyAt(4300, 'P');
  Expect(4900, [&Start] {
    EXPECT_EQ(GameForm->GamePanel->FramesPerSec(), GameFrameRate);
    EXPECT_EQ(GameForm->Model().Left(), Start.Left - CellSize) << "only the move shown before the pause";
    EXPECT_EQ(GameForm->Model().Frame(), Start.Frame) << "no turn";
    EXPECT_EQ(GameForm->Model().Motion().PendingMoves, 0);
  });
  KeyAt(4600, VK_ESCAPE);
  CloseAt(6000);
  Run();
  EXPECT_EQ(Checks, 3);
}

TEST_F(InputBehaviourTest, EscapeAsksFirstWhenThePlayerWantsItAndSaysWhatTheScoreWouldBe) {
  WriteSettingsFile("[Settings]\nAskBeforeAbort=1\n");
  // A demonstration of bricks falling untouched: only its seed.
  WriteFileBytes(ProgramFolder + "DemoData.DAT", std::string("\x67\x12\x00\x00", 4));
  THeadlessPad Pad(Headless);
  using host::TMsgResult;
  struct TCase {
    const char* What;
    int Score;
    // The game is paused before the question.
    bool Paused;
    // Escape, or the controller's Back.
    bool Pad;
    TMsgResult Answer;
    const char* Text;
  };
  const char* const Plain = "End this game?";
  const char* const TopTen = "End this game?\n\nYour 2,300 points would enter the top scores.";
  const TCase Cases[] = {
      {"no top score, continue", 500, false, false, TMsgResult::No, Plain},
      {"a top score, continue", 2300, false, false, TMsgResult::No, TopTen},
      {"Back asks as well", 2300, false, true, TMsgResult::No, TopTen},
      {"asked while paused, continue stays paused", 2300, true, false, TMsgResult::No, TopTen},
      {"a top score, end", 2300, false, false, TMsgResult::Yes, TopTen},
  };
  KeyAt(2000, VK_RETURN);
  uint32_t T = 4000;
  for (const TCase& C : Cases) {
    At(T, [this, C] {
      GameLogicForm->Player().SetScore(C.Score);
      Headless.ClearMessageBoxes();
      Headless.QueueAnswer(C.Answer);
    });
    if (C.Paused) KeyAt(T + 10, 'P');
    if (C.Pad)
      Pad.QueueButton(TPadButton::Back, Now() + T + 20);
    else
      KeyAt(T + 20, VK_ESCAPE);
    Expect(T + 30, [this, C] {
      ASSERT_EQ(Headless.MessageBoxes().size(), 1u) << C.What;
      EXPECT_EQ(Headless.MessageBoxes()[0].Text, C.Text) << C.What;
      EXPECT_EQ(Headless.MessageBoxes()[0].Buttons, host::TMsgButtons::YesNo);
      const bool Running = GameForm->GamePanel->FramesPerSec() != 0;
      if (C.Answer == TMsgResult::Yes) return;
      EXPECT_TRUE(GameLogicForm->TheGame->Playing()) << C.What;
      EXPECT_EQ(Running, !C.Paused) << C.What;
      EXPECT_EQ(GameForm->GameOverLabel->Visible(), C.Paused) << C.What;
    });
    if (C.Paused) KeyAt(T + 40, 'P');
    T += 200;
  }
  Expect(T + 2000, [] {
    EXPECT_FALSE(MainForm->Runs().InProgress()) << "the last answer ended the game";
    EXPECT_FALSE(MainForm->Runs().TextScreenShown()) << "an aborted game enters no score";
  });
  // A demonstration never asks: Escape ends it at once.
  At(T + 2100, [this] {
    Headless.ClearMessageBoxes();
    Headless.QueueMenu("DemoItem");
  });
  Expect(T + 4900, [] { EXPECT_TRUE(GameLogicForm->TheGame->Replaying()); });
  KeyAt(T + 5000, VK_ESCAPE);
  Expect(T + 7000, [this] {
    EXPECT_FALSE(MainForm->Runs().InProgress());
    for (const auto& Box : Headless.MessageBoxes()) ADD_FAILURE() << Box.Text;
  });
  CloseAt(T + 7100);
  Run();
  EXPECT_EQ(Checks, static_cast<int>(std::size(Cases)) + 3);
}

}  // namespace
