#pragma once
// The player's input comforts: the game's own repeat of held moves, for the keyboard
// and the game controllers alike, and a question before Escape throws a game away.
// Stored with the other settings; each default is the game as it always played.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TSettingsStore;
class TScoreList;

struct TInputOptions {
  // Held move keys repeat with the timing below instead of the desktop's key repeat;
  // the controllers' held directions follow the same timing.
  bool OwnRepeat = false;
  // Milliseconds from the press to the first repeat, and between repeats.
  int RepeatDelay = 200;
  int RepeatInterval = 50;
  // Escape, the abort key and the controller's Back pause the player's game and ask
  // before ending it.
  bool AskBeforeAbort = false;
  bool operator==(const TInputOptions&) const = default;
};

// The choices the options dialog offers (milliseconds); a stored value between them is
// kept and offered as well.
std::vector<int> RepeatDelayChoices();
std::vector<int> RepeatIntervalChoices();
// The range a stored value must lie in; outside it the default is kept.
constexpr int MinRepeatMs = 10, MaxRepeatMs = 2000;

// The options as stored with the other settings (part of the player's settings,
// app/PlayerSettings.h).
TInputOptions LoadInputOptions(const TSettingsStore& Store);
void SaveInputOptions(TSettingsStore& Store, const TInputOptions& Options);
// The controllers take the repeat timing: the player's own when it is on, else their
// usual one.
void ApplyInputOptions(const TInputOptions& Options);

// Value with its thousands grouped as the player's language writes them ("2,300").
std::string GroupedNumber(int Value);
// The question asked before Escape ends a game with Score points: it says when the
// score would enter List's top scores (Position is where, -1 when it would not).
std::string AbortQuestion(int Score, int Position);
// Where Score would enter List (opened and closed for it); -1 when it would not, has no
// points, or the list cannot be read.
int TopScorePosition(TScoreList& List, int Score);

// Tracks the keys held down for the game's own repeat. With the own repeat off every
// press counts, as the desktop sends them. With it on, only a key's first press
// counts (the desktop's repeats of a held key are left out) and held keys that repeat
// are pressed again by Due. A key whose release the window will not hear (the focus
// went elsewhere) is let go by ReleaseAll.
class TKeyRepeat {
 public:
  // A timing other than the present one lets go of every key held.
  void SetTiming(bool Own, uint32_t Delay, uint32_t Interval);
  bool Own() const { return FOwn; }
  // Key went down at Now; Repeats when holding it repeats it. True when the press is to
  // be carried out.
  bool Press(uint16_t Key, bool Repeats, uint32_t Now);
  void Release(uint16_t Key);
  void ReleaseAll() { FHeld.clear(); }
  // The held keys whose repeat is due by Now, each once: a late call gives one press,
  // not a burst.
  std::vector<uint16_t> Due(uint32_t Now);
  // Milliseconds from Now to the next repeat; nothing when no held key repeats.
  std::optional<uint32_t> UntilNext(uint32_t Now) const;

 private:
  struct THeld {
    uint16_t Key;
    bool Repeats;
    uint32_t NextRepeat;
  };
  bool FOwn = false;
  uint32_t FDelay = 200, FInterval = 50;
  std::vector<THeld> FHeld;
};
