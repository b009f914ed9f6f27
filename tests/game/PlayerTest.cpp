#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/PlayerUnit.h"

namespace {

TEST(Player, StartsAsJohnDoeWithNoPoints) {
  TPlayer Player;
  EXPECT_EQ(Player.Name, "John Doe");
  EXPECT_EQ(Player.Score, 0);
  Player.SetScore(405);
  EXPECT_EQ(Player.Score, 405);
  Player.SetScore(0);
  EXPECT_EQ(Player.Score, 0);
}

// A player that shows its score, as the main window's does.
class TShownPlayer : public TPlayer {
 public:
  void SetScore(int Value) override {
    TPlayer::SetScore(Value);
    Shown.push_back(Score);
  }
  std::vector<int> Shown;
};

TEST(Player, EveryChangeReachesTheDisplay) {
  auto Player = std::make_unique<TShownPlayer>();
  TPlayer& AsPlayer = *Player;
  AsPlayer.SetScore(0);
  // One brick clearing four rows: 5 on settling, then 400 for the rows.
  AsPlayer.SetScore(AsPlayer.Score + 5);
  AsPlayer.SetScore(AsPlayer.Score + 400);
  EXPECT_EQ(Player->Shown, (std::vector<int>{0, 5, 405}));
}

}  // namespace
