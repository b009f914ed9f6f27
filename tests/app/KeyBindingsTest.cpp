// The player's own keys: how they are stored and read back, and what the main window
// does with them.
#include <gtest/gtest.h>

#include "app/KeyBindings.h"

namespace {

using TStored = std::array<std::optional<std::string>, BoardActionCount>;

TEST(KeyBindings, StoredKeysReadBackOrFallBackToTheGamesOwnMap) {
  const TKeyBindings Defaults = TKeyBindings::Defaults();
  TKeyBindings Custom = Defaults;
  Custom.Keys[static_cast<int>(TBoardAction::Rotate)] = {'Z', 38, 0};
  Custom.Keys[static_cast<int>(TBoardAction::Pause)] = {};
  struct TCase {
    TStored Stored;
    TKeyBindings Expected;
    const char* Why;
  };
  const TCase Cases[] = {
      {{}, Defaults, "nothing stored"},
      {{std::nullopt, std::nullopt, "90,38", std::nullopt, "", std::nullopt}, Custom, "own keys, pause without a key"},
      {{std::nullopt, std::nullopt, "37", std::nullopt, std::nullopt, std::nullopt}, Defaults, "Left on two commands"},
      {{"37,x", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Defaults, "not a key code"},
      {{"1,2,3,4", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Defaults, "four keys"},
      {{"121", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, Defaults, "F10 is the menu's"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ReadStoredBindings(C.Stored), C.Expected) << C.Why;
  // What is written reads back the same.
  TStored Written;
  for (int A = 0; A < BoardActionCount; ++A) Written[A] = WriteStoredKeys(Custom.Keys[A]);
  EXPECT_EQ(ReadStoredBindings(Written), Custom);
  EXPECT_EQ(*Written[static_cast<int>(TBoardAction::Rotate)], "90,38");
}

TEST(KeyBindings, TheDefaultsAreTheGamesKeyMapAndKeysHaveNames) {
  const TKeyBindings D = TKeyBindings::Defaults();
  const std::pair<uint16_t, std::optional<TBoardAction>> Cases[] = {
      {37, TBoardAction::MoveLeft}, {39, TBoardAction::MoveRight}, {38, TBoardAction::Rotate},
      {13, TBoardAction::Rotate},   {32, TBoardAction::Rotate},    {40, TBoardAction::Drop},
      {'P', TBoardAction::Pause},   {27, TBoardAction::Abort},     {'W', std::nullopt},
      {46, std::nullopt},           {0, std::nullopt}};
  for (const auto& [Key, Action] : Cases) EXPECT_EQ(D.ActionFor(Key), Action) << Key;
  EXPECT_EQ(KeyName(37), "Left");
  EXPECT_EQ(KeyName('Q'), "Q");
  EXPECT_EQ(KeyName(116), "F5");
  EXPECT_EQ(KeyName(100), "Num 4");
  EXPECT_EQ(KeyName(0), "");
}

}  // namespace
