/*
 * Loads, stores and applies the player's input options, builds the question asked before a game is
 * ended, and tracks held keys for the game's own repeat. Loading reads each value from the "Keys"
 * or "Settings" section of the store, and falls back to the value of a default-built
 * TInputOptions. The window calls TKeyRepeat::Press on key down and Release on key up, and calls
 * Due and UntilNext from a timer. Times are wrapping 32-bit millisecond counts, compared through
 * their signed difference.
 */
#include "app/InputOptions.h"

#include <algorithm>

#include "app/Config.h"
#include "platform/PadInput.h"
#include "platform/SettingsStore.h"
#include "support/ScoreList.h"
#include "support/Translation.h"

namespace {

// A stored time outside [MinRepeatMs, MaxRepeatMs] falls back: a stored 5 gives the default 200
// for RepeatDelay, while 2000 is kept.
int ReadRepeatMs(const TSettingsStore& Store, const char* Name, int Default) {
  const int Ms = ReadStoredInteger(Store.ReadString("Keys", Name), Default);
  return Ms >= MinRepeatMs && Ms <= MaxRepeatMs ? Ms : Default;
}

}  // namespace

std::string GroupedNumber(int Value) {
  // The separator follows the game's language, not the desktop's number format, so
  // that the question reads alike in one language everywhere.
  const std::string Separator = C_("thousands separator", ",");
  // The value is widened before it is negated so that the lowest int does not overflow. Separators
  // are inserted from the right, so the positions still to come stay valid: "1234567" becomes
  // "1234,567" at 4, then "1,234,567" at 1, and -2300 gives "-2,300".
  std::string Digits = std::to_string(Value < 0 ? -static_cast<int64_t>(Value) : Value);
  for (int At = static_cast<int>(Digits.size()) - 3; At > 0; At -= 3) Digits.insert(static_cast<size_t>(At), Separator);
  return Value < 0 ? "-" + Digits : Digits;
}

std::vector<int> RepeatDelayChoices() { return {100, 150, 200, 250, 300, 400, 500, 700}; }
std::vector<int> RepeatIntervalChoices() { return {20, 30, 40, 50, 60, 80, 100, 150}; }

TInputOptions LoadInputOptions(const TSettingsStore& Store) {
  const TInputOptions Defaults;
  TInputOptions Options;
  Options.OwnRepeat = ReadStoredBoolean(Store.ReadString("Keys", "OwnRepeat"), Defaults.OwnRepeat);
  Options.RepeatDelay = ReadRepeatMs(Store, "RepeatDelay", Defaults.RepeatDelay);
  Options.RepeatInterval = ReadRepeatMs(Store, "RepeatInterval", Defaults.RepeatInterval);
  Options.AskBeforeAbort = ReadStoredBoolean(Store.ReadString("Settings", "AskBeforeAbort"), Defaults.AskBeforeAbort);
  return Options;
}

void SaveInputOptions(TSettingsStore& Store, const TInputOptions& Options) {
  Store.WriteString("Keys", "OwnRepeat", WriteStoredBoolean(Options.OwnRepeat));
  Store.WriteString("Keys", "RepeatDelay", WriteStoredInteger(Options.RepeatDelay));
  Store.WriteString("Keys", "RepeatInterval", WriteStoredInteger(Options.RepeatInterval));
  Store.WriteString("Settings", "AskBeforeAbort", WriteStoredBoolean(Options.AskBeforeAbort));
}

void ApplyInputOptions(const TInputOptions& Options) {
  // With the own repeat off, the controllers go back to TPadInput's own delay and interval.
  if (Options.OwnRepeat)
    TPadInput::SetRepeat(static_cast<uint32_t>(Options.RepeatDelay), static_cast<uint32_t>(Options.RepeatInterval));
  else
    TPadInput::SetRepeat(TPadInput::RepeatDelay, TPadInput::RepeatInterval);
}

std::string AbortQuestion(int Score, int Position) {
  std::string Text = _("End this game?");
  // The score's line is added only for a real place; -1 leaves the bare question.
  if (Position >= 0) Text += "\n\n" + FillIn(_("Your %1 points would enter the top scores."), {GroupedNumber(Score)});
  return Text;
}

int TopScorePosition(TScoreList& List, int Score) {
  // A score of zero or less returns -1 without opening the list.
  if (Score <= 0) return -1;
  try {
    List.Open();
    const int Position = List.ScorePosition(Score);
    List.Close();
    return Position;
  } catch (const std::exception&) {
    // A list that cannot be read or closed now says so when the game ends; the
    // question goes without the score's place.
    return -1;
  }
}

void TKeyRepeat::SetTiming(bool Own, uint32_t Delay, uint32_t Interval) {
  // An interval of 0 would make a key due again at the moment it fired and keep UntilNext
  // answering 0, so the interval is at least 1.
  Interval = std::max<uint32_t>(Interval, 1);
  // Setting the same timing again keeps the held keys, and any change forgets them.
  if (Own == FOwn && Delay == FDelay && Interval == FInterval) return;
  FOwn = Own;
  FDelay = Delay;
  FInterval = Interval;
  FHeld.clear();
}

bool TKeyRepeat::Press(uint16_t Key, bool Repeats, uint32_t Now) {
  // With the own repeat off nothing is tracked, and every press is carried out.
  if (!FOwn) return true;
  for (const THeld& H : FHeld)
    if (H.Key == Key) return false;  // the desktop's repeat of a key held already
  // The first repeat falls FDelay after the press: a press at 1000 with a delay of 200 is due at
  // 1200.
  FHeld.push_back({Key, Repeats, Now + FDelay});
  return true;
}

void TKeyRepeat::Release(uint16_t Key) {
  std::erase_if(FHeld, [Key](const THeld& H) { return H.Key == Key; });
}

std::vector<uint16_t> TKeyRepeat::Due(uint32_t Now) {
  std::vector<uint16_t> Keys;
  for (THeld& H : FHeld) {
    // The signed difference survives the counter wrapping: with Now at 5 and NextRepeat at
    // 0xFFFFFFF0 the difference is 21, so the repeat is due.
    if (!H.Repeats || static_cast<int32_t>(Now - H.NextRepeat) < 0) continue;
    // The next repeat counts from Now, not from the missed time: a repeat due at 1200 that is
    // checked at 1330 with interval 50 gives one press, and the next falls at 1380.
    H.NextRepeat = Now + FInterval;
    Keys.push_back(H.Key);
  }
  return Keys;
}

std::optional<uint32_t> TKeyRepeat::UntilNext(uint32_t Now) const {
  std::optional<uint32_t> Next;
  for (const THeld& H : FHeld) {
    if (!H.Repeats) continue;
    const int32_t Left = static_cast<int32_t>(H.NextRepeat - Now);
    // An overdue repeat waits 0; one due at 1200 checked at 1180 waits 20.
    const uint32_t Wait = Left > 0 ? static_cast<uint32_t>(Left) : 0;
    // The result is the shortest wait over the keys that repeat, and nothing when no held key
    // repeats.
    if (!Next || Wait < *Next) Next = Wait;
  }
  return Next;
}
