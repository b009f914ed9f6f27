// The player's own keys: how they are stored and read back, and what the main window
// does with them.
#include <gtest/gtest.h>

#include "app/KeyBindings.h"

namespace {

using TStored = std::array<std::optional<std::string>, BoardActionCount>;

TEST(KeyBindings, StoredKeysReadBackOrFallBackToTheGamesOwnMap) {
  const TKeyBindings Defaults = TKeyBindings::Defaults();
  TKeyBindings Custom = Defaults;
  // Each binding has three key slots, with 0 as an empty slot; 'Z' is code 90, so this set is
  // stored as "90,38", as checked at the end of the test.
  Custom.Keys[static_cast<int>(TBoardAction::Rotate)] = {'Z', 38, 0};
  // Pause keeps no key at all: it is stored as the empty text "", which differs from std::nullopt,
  // where nothing is stored and the default key stays.
  Custom.Keys[static_cast<int>(TBoardAction::Pause)] = {};
  // Every key the menus need, on commands that act only on the board.
  TKeyBindings BoardOnly = Defaults;
  // The five keys the menus need (Up, Escape, Down, Enter, Space) go to Rotate, Drop and Abort,
  // which act only on a showing board, so this set is accepted.
  BoardOnly.Keys[static_cast<int>(TBoardAction::Rotate)] = {38, 27, 0};
  BoardOnly.Keys[static_cast<int>(TBoardAction::Drop)] = {40, 13, 0};
  BoardOnly.Keys[static_cast<int>(TBoardAction::Abort)] = {32, 0, 0};
  struct TCase {
    TStored Stored;
    TKeyBindings Expected;
    const char* Why;
  };
  // The stored array is indexed in action order MoveLeft, MoveRight, Rotate, Drop, Pause, Abort.
  // Where one case moves a key away from its default command (Drop to "90", Abort to "81"), it
  // does so that the only thing left to refuse is the key the case names.
  const TCase Cases[] = {
      {{}, Defaults, "nothing stored"},
      {{std::nullopt, std::nullopt, "90,38", std::nullopt, "", std::nullopt}, Custom, "own keys, pause without a key"},
      {{std::nullopt, std::nullopt, "37", std::nullopt, std::nullopt, std::nullopt}, Defaults, "Left on two commands"},
      {{"37,x", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Defaults, "not a key code"},
      {{"1,2,3,4", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Defaults, "four keys"},
      {{"121", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Defaults, "F10 is the menu's"},
      {{std::nullopt, std::nullopt, "38,32", std::nullopt, "13", std::nullopt}, Defaults, "Enter would pause on the menu"},
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt, "80,27", "81"}, Defaults, "Escape would pause on Credits"},
      {{"40", std::nullopt, std::nullopt, "90", std::nullopt, std::nullopt}, Defaults, "Down would move left on the menu"},
      {{std::nullopt, std::nullopt, "38,27", "40,13", std::nullopt, "32"}, BoardOnly, "screen keys on board commands"},
  };
  // One refused entry makes the whole result Defaults, not just that action: "37,x" on MoveLeft
  // gives no partial set.
  for (const TCase& C : Cases) EXPECT_EQ(ReadStoredBindings(C.Stored), C.Expected) << C.Why;
  // What is written reads back the same.
  TStored Written;
  // WriteStoredKeys joins the non-zero slots as decimal codes with commas; Pause's empty slots
  // must come out as "", since std::nullopt would read back as the default 'P' and the comparison
  // below would fail.
  for (int A = 0; A < BoardActionCount; ++A) Written[A] = WriteStoredKeys(Custom.Keys[A]);
  EXPECT_EQ(ReadStoredBindings(Written), Custom);
  EXPECT_EQ(*Written[static_cast<int>(TBoardAction::Rotate)], "90,38");
}

// Key 0 is the empty-slot marker, so it must match no action even though every binding holds zero
// slots.
TEST(KeyBindings, TheDefaultsAreTheGamesKeyMapAndKeysHaveNames) {
  const TKeyBindings D = TKeyBindings::Defaults();
  const std::pair<uint16_t, std::optional<TBoardAction>> Cases[] = {
      {37, TBoardAction::MoveLeft}, {39, TBoardAction::MoveRight}, {38, TBoardAction::Rotate},
      {13, TBoardAction::Rotate},   {32, TBoardAction::Rotate},    {40, TBoardAction::Drop},
      {'P', TBoardAction::Pause},   {27, TBoardAction::Abort},     {'W', std::nullopt},
      {46, std::nullopt},           {0, std::nullopt}};
  // In the defaults, Rotate alone owns three keys (Up, Enter, Space); 'W' and the other unbound
  // code give no action.
  for (const auto& [Key, Action] : Cases) EXPECT_EQ(D.ActionFor(Key), Action) << Key;
  EXPECT_EQ(KeyName(37), "Left");
  EXPECT_EQ(KeyName('Q'), "Q");
  EXPECT_EQ(KeyName(116), "F5");
  EXPECT_EQ(KeyName(100), "Num 4");
  EXPECT_EQ(KeyName(0), "");
}

// The keys the menus, the name entry and the text screens need go only to the commands
// that leave them to those screens: the ones acting on a showing board alone.
TEST(KeyBindings, KeysTheMenusNeedAreRefusedToCommandsThatActEverywhere) {
  // The keys the menus, the name entry and the text screens react to.
  const uint16_t ScreenKeys[] = {13, 32, 27, 38, 40};
  for (int A = 0; A < BoardActionCount; ++A) {
    const auto Action = static_cast<TBoardAction>(A);
    // MoveLeft, MoveRight and Pause act on every screen, so a screen key on them would act twice;
    // the other three commands act only on a board and may take it.
    const bool Everywhere =
        Action == TBoardAction::MoveLeft || Action == TBoardAction::MoveRight || Action == TBoardAction::Pause;
    for (uint16_t Key : ScreenKeys) {
      const std::string Refusal = KeyRefusal(Action, Key);
      EXPECT_EQ(Refusal.empty(), !Everywhere) << ActionCaption(Action) << " " << KeyName(Key);
      if (Everywhere) {
        EXPECT_EQ(Refusal, "Refused: the menus need " + KeyName(Key) + "; only Rotate, Drop or Abort may have it.");
      }
    }
    EXPECT_EQ(KeyRefusal(Action, 'Q'), "");
    // F10 is refused for every action with its own message, ahead of the screen-key rule.
    EXPECT_EQ(KeyRefusal(Action, 121), "F10 cannot be used: the window keeps it for itself.");
  }
}

}  // namespace
