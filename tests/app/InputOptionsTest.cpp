// The game's own key repeat (which presses count, when held keys repeat, letting go),
// the settings it is stored as, and the question before Escape ends a game.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "InLanguage.h"
#include "app/Config.h"
#include "app/InputOptions.h"
#include "app/PlayerSettings.h"
#include "platform/PadInput.h"

namespace {

// One step of a key script on the virtual clock: a key goes down (the desktop's own
// repeats are further downs of a key held), comes up, every key is lost with the focus,
// or the repeats due are asked for.
enum class TStep { Down, Up, Lost, Tick };

// One step of a script, stamped with its time in virtual milliseconds. For Down only whether Out
// is empty matters: empty means the press is expected to be left out, and Counts ({1}) means it
// counts. For Tick, Out is the exact list Due must return.
struct TEvent {
  TStep Step;
  uint32_t At;
  uint16_t Key = 0;
  // What comes out: for Down whether the press counts; for Tick the keys pressed again.
  std::vector<uint16_t> Out = {};
};

// Turn is the one key Play presses as a key that does not repeat; Left and Right repeat.
constexpr uint16_t Left = 37, Right = 39, Turn = 38;

// Runs the steps in order on one TKeyRepeat, so a case's later steps see what earlier ones held.
// Every failure names the case, the key and the time. Times need not rise: the case "on" ticks at
// 199 before a down at 150, and that down still counts as a repeat of the held key.
void Play(TKeyRepeat& Repeat, const char* What, const std::vector<TEvent>& Script) {
  for (const TEvent& E : Script) {
    switch (E.Step) {
      case TStep::Down: {
        // The second argument says whether a held key may repeat: every key but Turn, so a held
        // turn acts only once.
        const bool Counts = Repeat.Press(E.Key, E.Key != Turn, E.At);
        EXPECT_EQ(Counts, !E.Out.empty()) << What << ": key " << E.Key << " down at " << E.At;
        break;
      }
      case TStep::Up: Repeat.Release(E.Key); break;
      case TStep::Lost: Repeat.ReleaseAll(); break;
      // Due's list is compared whole, order included: two keys due together must come out as
      // {Left, Right}.
      case TStep::Tick: EXPECT_EQ(Repeat.Due(E.At), E.Out) << What << ": at " << E.At; break;
    }
  }
}

// With delay 200 and interval 50, a key pressed at 0 is due at 200, then 250, 300 and so on. The
// late-tick case shows the interval restarting from the tick: one Right at 2000, none on a second
// tick at 2000, the next at 2050.
TEST(KeyRepeatTest, HeldKeysRepeatAtTheGamesOwnPaceOrAsTheDesktopSendsThem) {
  const std::vector<uint16_t> Counts = {1};
  struct TCase {
    const char* What;
    bool Own;
    std::vector<TEvent> Script;
  };
  const TCase Cases[] = {
      {"off: every press of the desktop counts, nothing repeats of its own",
       false,
       {{TStep::Down, 0, Left, Counts}, {TStep::Down, 500, Left, Counts}, {TStep::Down, 533, Left, Counts},
        {TStep::Tick, 5000, 0, {}}}},
      {"on: the desktop's repeats are left out, the game repeats after the delay, then per interval",
       true,
       {{TStep::Down, 0, Left, Counts},
        {TStep::Tick, 199, 0, {}},
        {TStep::Down, 150, Left, {}},
        {TStep::Tick, 200, 0, {Left}},
        {TStep::Tick, 249, 0, {}},
        {TStep::Tick, 250, 0, {Left}},
        {TStep::Tick, 300, 0, {Left}}}},
      {"a late tick gives one press, not a burst",
       true,
       {{TStep::Down, 0, Right, Counts}, {TStep::Tick, 2000, 0, {Right}}, {TStep::Tick, 2000, 0, {}},
        {TStep::Tick, 2050, 0, {Right}}}},
      {"letting go stops the repeat, a new press starts it afresh",
       true,
       {{TStep::Down, 0, Left, Counts},
        {TStep::Up, 100, Left},
        {TStep::Tick, 300, 0, {}},
        {TStep::Down, 400, Left, Counts},
        {TStep::Tick, 550, 0, {}},
        {TStep::Tick, 600, 0, {Left}}}},
      {"two keys held repeat each on its own clock",
       true,
       {{TStep::Down, 0, Left, Counts},
        {TStep::Down, 100, Right, Counts},
        {TStep::Tick, 200, 0, {Left}},
        {TStep::Tick, 300, 0, {Left, Right}}}},
      {"a held turn acts once",
       true,
       {{TStep::Down, 0, Turn, Counts}, {TStep::Down, 500, Turn, {}}, {TStep::Tick, 5000, 0, {}},
        {TStep::Up, 5000, Turn}, {TStep::Down, 5100, Turn, Counts}}},
      {"losing the focus lets go of every key: no repeat, and the next press counts",
       true,
       {{TStep::Down, 0, Left, Counts},
        {TStep::Down, 10, Right, Counts},
        {TStep::Lost, 50},
        {TStep::Tick, 1000, 0, {}},
        {TStep::Down, 1000, Left, Counts}}},
  };
  // A fresh repeat for each case, so no key held in one case is still held in the next.
  for (const TCase& C : Cases) {
    TKeyRepeat Repeat;
    Repeat.SetTiming(C.Own, 200, 50);
    Play(Repeat, C.What, C.Script);
  }
}

// Left is pressed at 10, so its first repeat is due at 210. At 60 that leaves 150; at 500 it is
// overdue, and the wait is 0 rather than a negative value. An empty result means no timer is
// needed.
TEST(KeyRepeatTest, TheTimerWaitsExactlyForTheNextRepeatAndATimingChangeLetsGo) {
  TKeyRepeat Repeat;
  Repeat.SetTiming(true, 200, 50);
  EXPECT_FALSE(Repeat.UntilNext(0)) << "nothing held";
  Repeat.Press(Turn, false, 0);
  EXPECT_FALSE(Repeat.UntilNext(0)) << "a held turn never repeats";
  Repeat.Press(Left, true, 10);
  EXPECT_EQ(Repeat.UntilNext(60), 150u);
  EXPECT_EQ(Repeat.UntilNext(500), 0u) << "overdue: at once";
  // The same timing again keeps what is held; another lets go.
  Repeat.SetTiming(true, 200, 50);
  // The same timing keeps Left held, so this press is a desktop repeat and does not count; the
  // delay of 300 then lets go, so the same press counts.
  EXPECT_FALSE(Repeat.Press(Left, true, 20));
  Repeat.SetTiming(true, 300, 50);
  EXPECT_FALSE(Repeat.UntilNext(20));
  EXPECT_TRUE(Repeat.Press(Left, true, 20));
}

class InputOptionsTest : public AppTest {};

TEST_F(InputOptionsTest, StoredWithTheOtherSettingsAndTheControllersFollow) {
  TPlayerSettings S = LoadSettings();
  EXPECT_EQ(S.Input, TInputOptions{}) << "a first run has the defaults";
  EXPECT_FALSE(S.Input.OwnRepeat);
  EXPECT_FALSE(S.Input.AskBeforeAbort);
  ApplyInputOptions(S.Input);
  EXPECT_EQ(TPadInput::Delay(), TPadInput::RepeatDelay);

  // The values in order: own repeat on, delay 150, interval 30, ask before abort; the stored keys
  // below confirm this order.
  S.Input = {true, 150, 30, true};
  SaveSettings(S);
  S = LoadSettings();
  EXPECT_EQ(S.Input, (TInputOptions{true, 150, 30, true}));
  ApplyInputOptions(S.Input);
  EXPECT_EQ(TPadInput::Delay(), 150u) << "the controllers repeat at the player's pace";
  EXPECT_EQ(TPadInput::Interval(), 30u);

  EXPECT_EQ(StoredValue("Keys", "OwnRepeat"), "1");
  EXPECT_EQ(StoredValue("Keys", "RepeatDelay"), "150");
  EXPECT_EQ(StoredValue("Keys", "RepeatInterval"), "30");
  EXPECT_EQ(StoredValue("Settings", "AskBeforeAbort"), "1");

  // Out of range or not a number: that value's default.
  WriteSettingsFile("[Keys]\nOwnRepeat=0\nRepeatDelay=5\nRepeatInterval=soon\n[Settings]\nAskBeforeAbort=1\n");
  // RepeatDelay=5 is out of range and RepeatInterval=soon is no number, so both fall back to 200
  // and 50; OwnRepeat=0 and AskBeforeAbort=1 are read as written.
  S = LoadSettings();
  EXPECT_EQ(S.Input, (TInputOptions{false, 200, 50, true}));
  // With own repeat off, the loaded 200 and 50 do not reach the controllers: they keep TPadInput's
  // own delay and interval.
  ApplyInputOptions(S.Input);
  EXPECT_EQ(TPadInput::Delay(), TPadInput::RepeatDelay) << "own repeat off: the controllers' usual pace";
  EXPECT_EQ(TPadInput::Interval(), TPadInput::RepeatInterval);
}

TEST_F(InputOptionsTest, TheQuestionSaysWhenTheScoreWouldEnterTheTopScores) {
  const struct {
    int Score, Position;
    const char* Text;
  } Cases[] = {
      {2300, 3, "End this game?\n\nYour 2,300 points would enter the top scores."},
      {1234567, 0, "End this game?\n\nYour 1,234,567 points would enter the top scores."},
      {999, 9, "End this game?\n\nYour 999 points would enter the top scores."},
      {2300, -1, "End this game?"},
  };
  // A position of -1 means the score enters no place and only the plain question is asked;
  // positions 0 and 9 both add the sentence with the score grouped in thousands.
  for (const auto& C : Cases) EXPECT_EQ(AbortQuestion(C.Score, C.Position), C.Text) << C.Score;
  EXPECT_EQ(GroupedNumber(1000), "1,000");
  EXPECT_EQ(GroupedNumber(100), "100");
  EXPECT_EQ(GroupedNumber(0), "0");
  // German stays in force until the end of the test; under it the thousands are grouped with dots,
  // both in GroupedNumber and inside the question.
  TInLanguage German("de");
  EXPECT_EQ(GroupedNumber(2300), "2.300");
  EXPECT_NE(AbortQuestion(2300, 0).find("2.300"), std::string::npos) << AbortQuestion(2300, 0);
}

}  // namespace
