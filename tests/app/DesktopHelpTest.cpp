// The Help menu's windows and the game area's description for screen readers: their
// content as data, and the program showing them.
#include "InLanguage.h"
#include "ProgramFixture.h"
#include "app/CommandLine.h"
#include "app/DesktopHelp.h"
#include "app/HelpContent.h"
#include "game/BoardForm.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

// Returns the first line in any group whose title matches and whose kind matches. Buttons true
// asks for a controller-button line, one with non-empty Buttons; false asks for a keyboard line.
// It returns null when nothing matches, so callers assert before dereferencing.
const TShortcutLine* FindLine(const std::vector<TShortcutGroup>& Groups, const std::string& Title, bool Buttons) {
  for (const TShortcutGroup& Group : Groups)
    for (const TShortcutLine& Line : Group.Lines)
      if (Line.Title == Title && Buttons == !Line.Buttons.empty()) return &Line;
  return nullptr;
}

// Collects only the key codes of a keyboard line, in their order, so that a line can be compared
// with a plain list.
std::vector<uint16_t> KeysOf(const TShortcutLine& Line) {
  std::vector<uint16_t> Keys;
  for (const TShortcutKey& Key : Line.Keys) Keys.push_back(Key.Key);
  return Keys;
}

TEST(ShortcutGroupsTest, ShowThePlayersOwnKeysTheControllerAndTheShortcutsKey) {
  TKeyBindings Own = TKeyBindings::Defaults();
  // The third slot is 0, and the expected list below holds only 'A' and the left arrow, so a zero
  // slot adds no key to the line.
  Own.Keys[static_cast<int>(TBoardAction::MoveLeft)] = {'A', VK_LEFT, 0};
  Own.Keys[static_cast<int>(TBoardAction::Drop)] = {'S', 0, 0};
  const auto Groups = ShortcutGroups(Own);

  const TShortcutLine* Left = FindLine(Groups, "Move left", false);
  ASSERT_NE(Left, nullptr);
  EXPECT_EQ(KeysOf(*Left), (std::vector<uint16_t>{'A', VK_LEFT}));
  const TShortcutLine* Drop = FindLine(Groups, "Drop", false);
  ASSERT_NE(Drop, nullptr);
  EXPECT_EQ(KeysOf(*Drop), (std::vector<uint16_t>{'S'}));  // Down is no longer a drop key
  const TShortcutLine* Rotate = FindLine(Groups, "Rotate", false);
  ASSERT_NE(Rotate, nullptr);
  // Rotate is left at its defaults, so its line shows the up arrow, Return and Space.
  EXPECT_EQ(KeysOf(*Rotate), (std::vector<uint16_t>{VK_UP, VK_RETURN, VK_SPACE}));

  const TShortcutLine* Shortcuts = FindLine(Groups, "Keyboard shortcuts", false);
  ASSERT_NE(Shortcuts, nullptr);
  // The shortcuts key is given as a character: Key is 0, the character is '?', and Ctrl is held.
  EXPECT_EQ(Shortcuts->Keys, (std::vector<TShortcutKey>{{0, U'?', ssCtrl}}));

  // Every command has a controller button too, and a button line carries no keys.
  for (int A = 0; A < BoardActionCount; ++A) {
    const std::string Command = ActionCaption(static_cast<TBoardAction>(A));
    // MoveLeft and MoveRight share one button line, "Move left and right", which is checked after
    // the loop. That is why they are skipped here.
    if (A == static_cast<int>(TBoardAction::MoveLeft) || A == static_cast<int>(TBoardAction::MoveRight)) continue;
    const TShortcutLine* Button = FindLine(Groups, Command, true);
    ASSERT_NE(Button, nullptr) << Command;
    EXPECT_TRUE(Button->Keys.empty()) << Command;
  }
  ASSERT_NE(FindLine(Groups, "Move left and right", true), nullptr);
  EXPECT_EQ(FindLine(Groups, "Rotate", true)->Buttons, "A");
}

TEST(AboutFactsTest, NameTheVersionTheLicenceAndTheTranslators) {
  TAboutFacts English = AboutFacts();
  EXPECT_EQ(English.ProgramName, "Kubelio");
  EXPECT_EQ(English.Version, ProgramVersion());
  EXPECT_EQ(English.Licence, "GPL-3.0-or-later");
  EXPECT_EQ(English.Website.rfind("https://", 0), 0u);
  EXPECT_FALSE(English.Authors.empty());
  EXPECT_EQ(English.TranslatorCredits, "");  // nobody translated the English
  for (const char* Language : {"de", "fr", "es"}) {
    // Each pass builds a new TInLanguage, so AboutFacts is asked afresh in each language while it
    // lives.
    TInLanguage In(Language);
    const TAboutFacts Translated = AboutFacts();
    EXPECT_NE(Translated.TranslatorCredits, "") << Language;
    EXPECT_NE(Translated.Comments, English.Comments) << Language;
    EXPECT_EQ(Translated.Version, English.Version) << Language;
  }
}

TEST(GameAreaDescriptionTest, SaysTheScreenScoreLevelPauseAndEnd) {
  using S = TGameAreaScreen;
  // Each case pairs a state with its expected sentence. The fourth field counts levels from zero,
  // so 2 reads "Level 3". A score of -1 leaves the score out. With a score, the start menu says
  // "Past level" with the field as it stands, so 5 reads "Past level 5".
  const struct {
    TGameAreaState State;
    const char* Expected;
  } Cases[] = {
      {{S::StartMenu, "", 0, 2, -1, false, false}, "Start menu. Start is chosen. Level 3."},
      {{S::StartMenu, "", 2, 5, 1200, false, false}, "Start menu. Credits is chosen. Past level 5. Score 1200."},
      {{S::Game, "", -1, 0, 40, false, false}, "Game. Level 1. Score 40."},
      {{S::Game, "", -1, 1, 40, true, false}, "Game. Level 2. Score 40. Paused."},
      {{S::Game, "", -1, 1, 350, false, true}, "Game. Level 2. Score 350. Game over."},
      {{S::Recording, "", -1, 4, 10, false, false}, "A recorded game plays. Level 5. Score 10."},
      {{S::TextScreen, "TopScores", -1, 0, -1, false, false}, "Top scores."},
      {{S::TextScreen, "Oh la'la'", -1, 0, 900, false, false},
       "A new top score: type your name and press Enter. Score 900."},
  };
  for (const auto& C : Cases) EXPECT_EQ(GameAreaDescription(C.State), C.Expected);
  TInLanguage German("de");
  // With German active, the game-over sentence must differ from the English one.
  EXPECT_NE(GameAreaDescription(Cases[4].State), Cases[4].Expected);
}

class DesktopHelpProgramTest : public ProgramTest {
 protected:
  // dynamic_cast to a reference throws std::bad_cast if the main form's native window is not a
  // THeadlessWindow.
  THeadlessWindow& MainWindow() { return dynamic_cast<THeadlessWindow&>(*MainForm->NativeWindow()); }
};

TEST_F(DesktopHelpProgramTest, HelpMenuShowsTheWindowsAndTheGameAreaTellsWhatItShows) {
  // Every checking callback increments Steps. The final count of 4 shows that none was skipped
  // because the program closed before its time.
  int Steps = 0;
  At(1500, [&] {
    // Both menu commands are queued in one step, and the check that follows expects each window to
    // have been shown exactly once.
    Headless.QueueMenu("Help/Keyboard Shortcuts");
    Headless.QueueMenu("Help/About Kubelio");
  });
  At(1700, [&] {
    ++Steps;
    EXPECT_EQ(Headless.ShortcutsShown(), 1);
    EXPECT_EQ(Headless.AboutShown(), 1);
    EXPECT_EQ(Headless.ShownAbout().Licence, "GPL-3.0-or-later");
    EXPECT_FALSE(Headless.ShownShortcuts().empty());
    EXPECT_EQ(MainWindow().AccessibleName, "Kubelio game area");
    EXPECT_EQ(MainWindow().AccessibleDescription().rfind("Start menu.", 0), 0u) << MainWindow().AccessibleDescription();
  });
  KeyAt(2000, VK_RETURN);  // Start is highlighted: a game begins
  At(4000, [&] {
    ++Steps;
    EXPECT_EQ(MainWindow().AccessibleDescription(), "Game. Level 1. Score 0.");
  });
  // The first P pauses the game and the second resumes it. Escape then leaves the game, after
  // which the description starts with the start menu again.
  KeyAt(4100, 'P');
  At(4200, [&] {
    ++Steps;
    EXPECT_EQ(MainWindow().AccessibleDescription(), "Game. Level 1. Score 0. Paused.");
  });
  KeyAt(4300, 'P');
  KeyAt(5000, VK_ESCAPE);
  At(7000, [&] {
    ++Steps;
    EXPECT_EQ(MainWindow().AccessibleDescription().rfind("Start menu.", 0), 0u) << MainWindow().AccessibleDescription();
  });
  CloseAt(7100);
  // Run drives the program until CloseAt ends it, running the scheduled steps in the meantime.
  Run();
  EXPECT_EQ(Steps, 4);
}

}  // namespace
