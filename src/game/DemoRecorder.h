#pragma once
// The demo recorder: it records every steering command of a game together with the
// pixel position of the falling brick at which the command was carried out, and plays
// such a recording back. A replay does not depend on timing: the random generator is
// reseeded with the recorded game's seed, and each command is carried out when the
// brick reaches exactly the position it was recorded at.
//
// Two slots: the last game played (memory only, offered by "Replay") and the built-in
// demonstration (read from "DemoData.DAT" beside the executable, played by "Demo").
// Each slot keeps its own header (game type, start level, rotation direction, speed
// setting) and seed, so "Replay" always reproduces the last game, also after the
// demonstration has run in between.
//
// The demo file, little-endian, no other header:
//   0        4  seed of the recorded game
//   4 + 9i   4  BrickLeft of action i (signed)
//   8 + 9i   4  BrickTop of action i (signed)
//   12 + 9i  1  Command of action i
// Bytes after the last whole record are ignored.
//
// Most actions are the player's commands, kept with the brick's position. Game events
// (a forced brick kind typed while no brick falls, an abort while rows are cleared, the
// Time round's clock running out) have no position: they keep the number of the game's
// brick (1 is the first, 0 before it) in BrickLeft and EventTopBase - phase in BrickTop,
// far above any place a brick can be.
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/KeptGameFormat.h"
#include "game/ShellLink.h"
#include "platform/Controls.h"
#include "support/SysUtils.h"

class TGameLogicForm;

// A file of the recorder could not be opened or created. The message names the file.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
// A record stream ended in the middle of an action.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// One recorded command and where the falling brick was when it was carried out.
class TDemoAction : public TComponent {
 public:
  static constexpr int RecordSize = 9;

  explicit TDemoAction(TComponent* AOwner);
  // BrickLeft, BrickTop (4 bytes each) and Command (1 byte), in that order. Loading
  // raises EReadError when the stream ends before the whole record.
  virtual void LoadFromStream(std::istream& Stream);
  virtual void SaveToStream(std::ostream& Stream) const;

  int32_t BrickLeft = 0;
  int32_t BrickTop = 0;
  uint8_t Command = 0;
  // Which brick of its game the action was given to (1 is the first), or 0 when that
  // is not known (actions read from a file). Not part of the file.
  int Brick = 0;
};

class TDemoForm : public TForm, public IDemoRecorder {
 public:
  explicit TDemoForm(TComponent* AOwner);
  ~TDemoForm() override;

  // The rules form whose games are recorded and replayed: a replay sets its level and
  // game type (and puts them back after), and actions are counted by the bricks of its
  // board. Set once when the program's forms are joined; without it the recorder
  // counts no bricks and leaves level and type alone.
  void SetGame(TGameLogicForm* Rules) { FRules = Rules; }

  // The last-game slot holds at least one action.
  bool HasLastGame() const;
  void SelectLastGame();
  void SelectDemo();
  // The third slot: a game kept with a top-score entry, read from its file to be
  // watched again.
  void SelectWatched();
  // 0 with the last-game slot selected, 1 with the demonstration, 2 with a kept game.
  uint8_t DemoSelected() const { return FDemoSelected; }

  // Actions are recorded only while this holds: from StartRecording until the game has
  // ended (StopRecording).
  bool Recording() const { return FRecording; }
  // Stores the header of the selected slot, starts recording and empties the slot. The
  // last-game slot also notes whether level increase is switched off for the game
  // (the demonstration is always played with it).
  void StartRecording(uint8_t GameType, int StartLevel, bool RotationClockwise, uint8_t Speed);
  // Stops recording; the selected slot keeps the seed of the game just played
  // (GameSeed, set when that game started).
  void StopRecording();
  // Stops recording without giving the slot the last game's seed: the slot holds a
  // recording just read, with its own header and seed.
  void CancelRecording() { FRecording = false; }
  // Appends an action to the selected slot while recording.
  void RecordAction(int BrickLeft, int BrickTop, uint8_t Command) override;

  int ActionCount() const;
  TDemoAction& CurrentAction() const;
  // The action at FPosition has exactly this position (and there is one).
  //
  // A position alone does not say which brick an action was given to: a drop moves
  // the brick down to a whole cell, and the next brick often starts exactly there, its
  // first commands recorded at that place. So an action recorded in this run must also
  // belong to the brick that falls now; and for actions read from a file, which do not
  // know their brick, the frame's matching ends with a drop: the commands at the place
  // the drop moved the brick to are the next brick's.
  bool ActionDue(int BrickLeft, int BrickTop) override;
  uint8_t CurrentCommand() override { return CurrentAction().Command; }
  void NextAction() override;
  void RecordEvent(uint8_t Command, int Phase) override;
  bool EventDue(int Phase, uint8_t& Command) override;
  // BrickTop of the game events of Phase.
  static constexpr int32_t EventTopBase = -1000000;
  static bool IsEvent(const TDemoAction& Action) { return Action.BrickTop <= EventTopBase; }
  // Whether the demo file's layout holds everything a replay of the selected slot needs.
  // The file does not say which brick an action was given to, so a replay from it
  // carries out every action due at the place the falling brick has reached, and two
  // kinds of recording come out otherwise:
  //  - a command given after a drop in the same frame: after a drop, actions at the place
  //    the drop moved the brick to are taken as the next brick's;
  //  - a brick's first command given where the brick before it got its last one, unless
  //    that was a drop (a brick that landed where it was steered, the next one steered
  //    at once at the same place): the brick before is still there in that frame and
  //    takes it.
  // Game events between two commands keep them apart. Answers true for actions read
  // from a file, which know no bricks.
  bool FileCanHoldSelected() const;
  bool ReplayLevelIncreaseDisabled() override { return FReplaying && Selected().LevelIncreaseDisabled; }
  int Position() const { return FPosition; }
  // The action at Index of the selected slot.
  const TDemoAction& Action(int Index) const;
  void ClearActions();

  // Put the user's settings, level and game type aside and the selected slot's header
  // in place (and its seed into GameSeed, for the game start); and back. EndReplay
  // does nothing unless a replay was begun.
  void BeginReplay();
  void EndReplay();
  bool Replaying() const { return FReplaying; }

  // Reads Name + ".DAT" into the selected slot (appending) and its seed into
  // GameSeed: the copy the program saved where it writes its files, else the one among
  // its data files (support/PathUtils.h). A file shorter than 4 bytes changes only the
  // seed bytes it has. Raises EFOpenError ("Cannot open file ...") when the file cannot
  // be read.
  void LoadActions(const std::string& Name);
  // Writes the selected slot, with its seed, to Name + ".DAT" where the program writes
  // its files, replacing the file in one step. Raises EFCreateError ("Cannot create
  // file ...").
  void SaveActions(const std::string& Name);
  // The same with a full file name (the tools record into a folder of their choice).
  void LoadActionsFromFile(const std::string& FileName);
  void SaveActionsToFile(const std::string& FileName);

  // A game kept with a top-score entry, in a layout of its own that says everything a
  // replay needs (game/KeptGameFormat.h).
  // The last game's recording as such a file, replacing it in one step. False when it
  // could not be written (a full disk, a folder that takes no new files).
  bool SaveLastGameToFile(const std::string& FileName) const;
  // The contents of that file.
  std::string KeptGame() const override;
  // Reads such a file into the kept-game slot, which it selects. Raises EFOpenError
  // when the file cannot be read and EReadError when it is not a whole recording of
  // this layout; the slots and the selection are then as they were.
  void LoadWatchedFromFile(const std::string& FileName);
  // The same with the file's contents (a replay file carries them); FileName names
  // them in the messages.
  void LoadWatched(const std::string& Data, const std::string& FileName);
  // A kept game's contents read whole. Raises EReadError, with FileName in the player's
  // message, when they are not a whole recording of this layout.
  static TKeptGame ReadKeptGameOf(const std::string& Data, const std::string& FileName);
  // A recording file's whole contents. Raises EFOpenError when it cannot be read.
  static std::string ReadRecordingFile(const std::string& FileName);

  // The header and seed of the selected slot.
  uint8_t HeaderGameType() const { return Selected().GameType; }
  int HeaderStartLevel() const { return Selected().StartLevel; }
  bool HeaderRotationClockwise() const { return Selected().RotationClockwise; }
  uint8_t HeaderSpeed() const { return Selected().Speed; }
  uint32_t SlotSeed() const { return Selected().Seed; }

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);

 private:
  // A recording with what a kept game's header says of it: the game it was made with
  // and its seed. Actions counts the actions; the header's ActionCount is only the
  // file's.
  struct TSlot : TKeptGameHeader {
    std::vector<std::unique_ptr<TDemoAction>> Actions;
  };
  TSlot FLastGameActions;
  TSlot FDemoActions;
  TSlot FWatchedActions;
  TSlot* FActions = &FLastGameActions;
  uint8_t FDemoSelected = 0;
  int FPosition = 0;

  // The board's brick count before the first brick of the game being recorded or
  // replayed: the actions of a recording made here know their brick.
  int FBrickBase = 0;
  int CurrentBrick() const;
  // Bricks the board of the rules has made so far.
  int BrickCount() const;
  // The action just carried out in this frame was a drop.
  bool FJustDropped = false;

  // What BeginReplay put aside.
  bool FReplaying = false;
  bool FRecording = false;
  TGameLogicForm* FRules = nullptr;
  bool FSavedRotationClockwise = true;
  uint8_t FSavedSpeed = 0;
  bool FSavedSoundEffectEnabled = true;
  int FSavedLevel = 0;
  uint8_t FSavedGameType = 0;

  TSlot& Selected() { return *FActions; }
  const TSlot& Selected() const { return *FActions; }
};

// The one recorder form, set while it exists.
// Global because it is one of the program's named forms: start-up, the whole-program
// tools and the tests find the form by this name. Inside the program only its own
// layer reads it; the other layers are handed the form when the forms are joined.
extern TDemoForm* DemoForm;
