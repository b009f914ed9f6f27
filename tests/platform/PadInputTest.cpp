// A game controller's raw state turned into presses: one per push, held directions
// repeating like a held key, the stick with a margin against chatter.
#include <gtest/gtest.h>

#include <vector>

#include "platform/PadInput.h"

namespace {

struct PadInputTest : testing::Test {
  std::vector<TPadButton> Presses;
  TPadInput Pad{[this](TPadButton B) { Presses.push_back(B); }};
};

TEST_F(PadInputTest, ButtonsPressOnceAndHeldDirectionsRepeat) {
  Pad.Button(TPadButton::A, true, 0);
  Pad.Tick(5000);
  Pad.Button(TPadButton::A, false, 5000);
  EXPECT_EQ(Presses, std::vector<TPadButton>{TPadButton::A}) << "face buttons never repeat";
  Presses.clear();
  Pad.Button(TPadButton::Left, true, 1000);
  EXPECT_EQ(Presses.size(), 1u) << "at once";
  Pad.Tick(1000 + TPadInput::RepeatDelay - 1);
  EXPECT_EQ(Presses.size(), 1u) << "not before the delay";
  for (uint32_t T = 1000 + TPadInput::RepeatDelay; T < 1000 + TPadInput::RepeatDelay + 3 * TPadInput::RepeatInterval;
       T += 10)
    Pad.Tick(T);
  EXPECT_EQ(Presses.size(), 4u) << "then one per interval";
  Pad.Tick(60000);
  EXPECT_EQ(Presses.size(), 5u) << "a late tick makes one press, not a burst";
  Pad.Button(TPadButton::Left, false, 60000);
  Pad.Tick(70000);
  EXPECT_EQ(Presses.size(), 5u);
  EXPECT_FALSE(Pad.Holding());
}

TEST_F(PadInputTest, TheStickActsAsTheDirectionsWithAMargin) {
  const std::pair<int, size_t> Moves[] = {
      {TPadInput::StickPress - 1, 0},  // not far enough
      {TPadInput::StickPress + 1, 1},  // right
      {TPadInput::StickRelease + 1, 1},  // still held: no new press
      {TPadInput::StickPress + 1, 1},
      {TPadInput::StickRelease - 1, 1},  // let go
      {32767, 2},                        // right again
      {-32768, 3},                       // straight over to the left
  };
  for (const auto& [Value, Expected] : Moves) {
    Pad.Stick(true, Value, 0);
    EXPECT_EQ(Presses.size(), Expected) << Value;
  }
  EXPECT_EQ(Presses.back(), TPadButton::Left);
  Pad.Stick(false, 32767, 0);
  EXPECT_EQ(Presses.back(), TPadButton::Down);
  Pad.Reset();
  EXPECT_FALSE(Pad.Holding());
}

// The player's own repeat sets every controller's pace, and losing the window's focus
// lets go of every held direction without a press.
TEST_F(PadInputTest, ThePlayersPaceAndLettingGoOfEveryController) {
  struct TPace {
    ~TPace() { TPadInput::SetRepeat(TPadInput::RepeatDelay, TPadInput::RepeatInterval); }
  } Restore;
  TPadInput::SetRepeat(150, 30);
  Pad.Button(TPadButton::Left, true, 0);
  const std::pair<uint32_t, size_t> Ticks[] = {{149, 1}, {150, 2}, {179, 2}, {180, 3}, {210, 4}};
  for (const auto& [At, Presses] : Ticks) {
    Pad.Tick(At);
    EXPECT_EQ(this->Presses.size(), Presses) << At;
  }

  std::vector<TPadButton> Others;
  TPadInput Other([&Others](TPadButton B) { Others.push_back(B); });
  Other.Stick(false, 32767, 0);
  ASSERT_EQ(Others.size(), 1u);
  TPadInput::ReleaseAll();
  EXPECT_FALSE(Pad.Holding());
  EXPECT_FALSE(Other.Holding());
  Pad.Tick(5000);
  Other.Tick(5000);
  EXPECT_EQ(Presses.size(), 4u) << "no press on letting go, no repeat after";
  EXPECT_EQ(Others.size(), 1u);
  // The button still down comes up unheard of; pushed again, it acts again.
  Pad.Button(TPadButton::Left, false, 5000);
  Pad.Button(TPadButton::Left, true, 5010);
  EXPECT_EQ(Presses.size(), 5u);
}

}  // namespace
