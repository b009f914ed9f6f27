#pragma once
// What the game needs from the parts above it, as interfaces they implement and
// install at start-up. The game library may not include the application's headers, so
// the main window, the text screens and the demo recorder are reached only through
// these two interfaces.
//
// Agreed split with the application (src/app):
// - The sound effects (PlayWave, the sound switch and the five game
//   sounds) live in the game: src/game/Sounds.h. The application does not write its
//   own sounds unit.
// - ApplyBoardSettings lives in the game as well (src/game/BoardSettings.h): it only
//   touches the board's pictures and the sound switch. The options dialog and the main
//   window call it; so does the demo recorder.
// - The settings the game reads are the game's part of the player's settings value,
//   which the application owns, loads and saves and installs for the game
//   (src/game/GameSettings.h). The application's run state is its run controller's.
// - The main window implements IShell and calls SetShell(&itself) before the game
//   board form is created (the board moves its panel into FramePanel() while it is
//   built). Until a shell is installed, Shell() answers with one that shows nothing.
// - The demo recorder implements IDemoRecorder and installs itself with
//   SetDemoRecorder; until then DemoRecorder() records nothing and replays nothing.
#include <cstdint>
#include <string>

#include "game/GameRules.h"

class TGfxPanel;
class TSImage;
class TSprite;

class IShell {
 public:
  virtual ~IShell() = default;

  // The main window's frame panel: the board panel lives inside it, and the row
  // collapse sets its frame rate (25 while rows collapse, 72 afterwards).
  virtual TGfxPanel* FramePanel() = 0;
  // The next-brick preview on the main window.
  virtual TSImage* NextBrickImage() = 0;
  // The Time round's gauges on the main window.
  virtual TSprite* RowsSprite() = 0;
  virtual TSprite* TimeSprite() = 0;

  // Moves the level mark to Level (0-based; the "+" mark from 5 on).
  virtual void ShowLevel(int Level) = 0;
  // Shows Score in the score label.
  virtual void ShowScore(int Score) = 0;
  // The "Disable levelincrease" menu item is checked.
  virtual bool DisableLevelIncrease() = 0;
  // Shakes the screen as a collapsing block lands, Kind 1..4 by the rows it fell.
  virtual void Shake(int Kind) = 0;

  // The text screens: the messages between Time and Clean rounds. Each returns when the
  // screen has gone.
  virtual void ShowTimeRoundText() = 0;
  virtual void ShowCleanRoundText() = 0;
  // The player's own game is over (and the player did not leave its end with Escape):
  // the shell enters the result in the top scores. Returns when the name entry and
  // the table have gone (or at once when the score makes no place).
  virtual void GameOver(const TGameResult& Result) = 0;
};

// The installed shell, or one that shows nothing when none is installed.
IShell& Shell();
// Installs Shell (nullptr puts the nothing-to-show shell back).
void SetShell(IShell* NewShell);

// The demo recorder's side of the falling brick. The brick's per-frame step hands
// every command it carries out from the command queue to RecordAction, with the
// brick's pixel position at that moment; during a replay it asks ActionDue at the
// brick's present position and carries out CurrentCommand, then NextAction, as long as
// an action is due.
class IDemoRecorder {
 public:
  virtual ~IDemoRecorder() = default;
  virtual void RecordAction(int BrickLeft, int BrickTop, uint8_t Command) {
    (void)BrickLeft, (void)BrickTop, (void)Command;
  }
  virtual bool ActionDue(int BrickLeft, int BrickTop) {
    (void)BrickLeft, (void)BrickTop;
    return false;
  }
  virtual uint8_t CurrentCommand() { return 0; }
  virtual void NextAction() {}
  // Game events: what happens while no brick takes commands, or what the rules decide
  // from the clock. They are kept with the number of the game's brick and the moment of
  // that brick's life (EventPhase) instead of a position, in the order they happened.
  // EventDue answers the command of the next action when it is an event of this
  // moment of the brick now in play; the caller carries it out and calls NextAction.
  virtual void RecordEvent(uint8_t Command, int Phase) { (void)Command, (void)Phase; }
  virtual bool EventDue(int Phase, uint8_t& Command) {
    (void)Phase, (void)Command;
    return false;
  }
  // During a replay: whether the game being replayed was played with level increase
  // switched off (the player's own setting is not used then).
  virtual bool ReplayLevelIncreaseDisabled() { return false; }
  // The last game's recording as the file kept with its top-score entry holds it
  // (empty when nothing is recorded).
  virtual std::string KeptGame() const { return {}; }

  // The random generator's seed at the start of the game last started, or of the
  // recording to be replayed next: a game's start leaves its seed here, the recorder
  // keeps it with the recording, and a replay's start reseeds the generator from it.
  uint32_t GameSeed() const { return FGameSeed; }
  void SetGameSeed(uint32_t Value) { FGameSeed = Value; }

 private:
  uint32_t FGameSeed = 0;
};

// The moments of a brick's life at which game events are recorded and replayed: when
// it has just been placed (before it is seen), and after it (from its landing until the
// next brick is placed, also between rounds; before the first brick of a game the
// brick number is 0).
enum : int { epAtSpawn = 0, epAfterBrick = 1 };

// Whether a completed round keeps the level: the main window's "Disable levelincrease"
// mark, or during a demo or replay (Replaying) the mark of the game being replayed.
bool LevelIncreaseDisabled(bool Replaying);

// The installed recorder, or one that records and replays nothing.
IDemoRecorder& DemoRecorder();
void SetDemoRecorder(IDemoRecorder* NewRecorder);
