/*
 * Keeps the steering commands of a game in one of three slots (last game, demonstration, kept
 * top-score game) and hands them back to the falling brick during replays. FActions points at the
 * selected slot, and every recording, replay and file call works on that slot. Recording runs from
 * StartRecording to StopRecording: RecordAction and RecordEvent append actions numbered by the
 * board's brick count, counted from FBrickBase. A replay starts with BeginReplay, which reseeds
 * GameSeed and puts the slot's settings in place; ActionDue, EventDue and NextAction then walk
 * FPosition through the slot until EndReplay restores what was put aside. Slots are read and
 * written either as the demo file (seed, then 9-byte records) or in the kept-game format.
 */
#include "game/DemoRecorder.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "game/BoardForm.h"
#include "game/BoardSettings.h"
#include "game/GameSettings.h"
#include "game/RulesForm.h"
#include "support/ErrorReports.h"
#include "support/FileUtils.h"
#include "support/LittleEndian.h"
#include "support/PathUtils.h"
#include "support/Translation.h"

// Set by the constructor; the destructor clears it only while it still points at this form.
TDemoForm* DemoForm = nullptr;

namespace {

// Four bytes, lowest first, matching the ReadLe32 reads in LoadFromStream; a negative value is
// stored as its two's-complement bit pattern.
void PutInt32(std::ostream& Stream, int32_t Value) {
  uint8_t Bytes[4];
  WriteLe32(Bytes, static_cast<uint32_t>(Value));
  Stream.write(reinterpret_cast<const char*>(Bytes), 4);
}

// A recording is read from where the program writes its files when it saved one
// there, else from its data files; it is saved where the program writes its files
// (see support/PathUtils.h).
std::string DemoFileToRead(const std::string& Name) {
  const std::string Own = WritableFolder() + Name + ".DAT";
  return FileExists(Own) ? Own : DataFilePath(Name + ".DAT");
}

std::string DemoFileToWrite(const std::string& Name) {
  const std::string Folder = WritableFolder();
  // The folder is made only when files go to the user's folder; otherwise no folder is created.
  if (WritesToUserFolder()) MakeFolders(Folder);
  return Folder + Name + ".DAT";
}

}  // namespace

// ---- TDemoAction ------------------------------------------------------------------------

TDemoAction::TDemoAction(TComponent* AOwner) : TComponent(AOwner) {}

void TDemoAction::LoadFromStream(std::istream& Stream) {
  unsigned char Bytes[RecordSize];
  Stream.read(reinterpret_cast<char*>(Bytes), RecordSize);
  // A short read throws before any field is assigned, so the action keeps its earlier values.
  if (Stream.gcount() != RecordSize) throw EReadError(_("Read error: the recording ends inside an action."));
  BrickLeft = static_cast<int32_t>(ReadLe32(Bytes));
  BrickTop = static_cast<int32_t>(ReadLe32(Bytes + 4));
  // Brick is not in the record, so actions read from a file keep Brick 0, which ActionDue and
  // FileCanHoldSelected treat as unknown.
  Command = Bytes[8];
}

void TDemoAction::SaveToStream(std::ostream& Stream) const {
  PutInt32(Stream, BrickLeft);
  PutInt32(Stream, BrickTop);
  // Exactly RecordSize bytes: 4 + 4 + 1.
  Stream.put(static_cast<char>(Command));
}

// ---- TDemoForm --------------------------------------------------------------------------

TDemoForm::TDemoForm(TComponent* AOwner) : TForm(AOwner) {
  DemoForm = this;
  Name = "DemoForm";
  Loaded();
  FormCreate(this);
}

TDemoForm::~TDemoForm() {
  FormDestroy(this);
  if (DemoForm == this) DemoForm = nullptr;
}

void TDemoForm::FormCreate(TObject*) {
  FActions = &FLastGameActions;
  FDemoSelected = 0;
  // The falling brick hands its commands to the recorder and asks it during replays.
  SetDemoRecorder(this);
}

void TDemoForm::FormDestroy(TObject*) {
  // Unregisters only if the registered recorder is still this form.
  if (&DemoRecorder() == this) SetDemoRecorder(nullptr);
  FLastGameActions.Actions.clear();
  FDemoActions.Actions.clear();
  FWatchedActions.Actions.clear();
}

bool TDemoForm::HasLastGame() const { return !FLastGameActions.Actions.empty(); }

void TDemoForm::SelectLastGame() {
  FActions = &FLastGameActions;
  FDemoSelected = 0;
}

void TDemoForm::SelectDemo() {
  FActions = &FDemoActions;
  FDemoSelected = 1;
}

void TDemoForm::SelectWatched() {
  FActions = &FWatchedActions;
  FDemoSelected = 2;
}

void TDemoForm::StartRecording(uint8_t GameType, int StartLevel, bool RotationClockwise, uint8_t Speed) {
  TSlot& Slot = Selected();
  Slot.GameType = GameType;
  Slot.StartLevel = StartLevel;
  Slot.RotationClockwise = RotationClockwise;
  Slot.Speed = Speed;
  // Only the last-game slot takes the shell's level-increase setting; the other two slots record
  // false.
  Slot.LevelIncreaseDisabled = FDemoSelected == 0 && Shell().DisableLevelIncrease();
  FRecording = true;
  ClearActions();
  // Brick numbers count from here: with 37 bricks already made, the next brick started gives
  // BrickCount() - FBrickBase = 1.
  FBrickBase = BrickCount();
}

int TDemoForm::BrickCount() const { return FRules ? FRules->Board().Model().BrickCount() : 0; }

int TDemoForm::CurrentBrick() const { return FRules ? BrickCount() - FBrickBase : 0; }

void TDemoForm::StopRecording() {
  // The game that was recorded seeded the generator at its start and left the seed in
  // GameSeed; it belongs to this recording from now on.
  if (FRecording) Selected().Seed = GameSeed();
  // The seed is taken only when a recording was running, so a second StopRecording leaves the slot
  // alone.
  FRecording = false;
}

void TDemoForm::RecordAction(int BrickLeft, int BrickTop, uint8_t Command) {
  if (!FRecording) return;
  // The action has no owner component; the slot's unique_ptr owns it.
  auto Action = std::make_unique<TDemoAction>(nullptr);
  Action->BrickLeft = BrickLeft;
  Action->BrickTop = BrickTop;
  Action->Command = Command;
  Action->Brick = CurrentBrick();
  Selected().Actions.push_back(std::move(Action));
}

// Phase 2 gives BrickTop -1000002, at most EventTopBase, so IsEvent recognizes it and no brick
// position can match it.
void TDemoForm::RecordEvent(uint8_t Command, int Phase) { RecordAction(CurrentBrick(), EventTopBase - Phase, Command); }

bool TDemoForm::EventDue(int Phase, uint8_t& Command) {
  if (FPosition < 0 || FPosition >= ActionCount()) return false;
  const TDemoAction& Due = *Selected().Actions[static_cast<size_t>(FPosition)];
  // An event matches only for the same brick and phase; FPosition is left as it is here.
  if (Due.BrickLeft != CurrentBrick() || Due.BrickTop != EventTopBase - Phase) return false;
  Command = Due.Command;
  return true;
}

int TDemoForm::ActionCount() const { return static_cast<int>(Selected().Actions.size()); }

TDemoAction& TDemoForm::CurrentAction() const {
  Precondition(FPosition >= 0 && FPosition < ActionCount(), "TDemoForm.CurrentAction");
  if (FPosition < 0 || FPosition >= ActionCount()) ProgramError("There is no demo action at this position.");
  return *Selected().Actions[static_cast<size_t>(FPosition)];
}

bool TDemoForm::FileCanHoldSelected() const {
  const auto& Actions = Selected().Actions;
  // Neighbouring pairs are checked; events and actions with Brick 0 are skipped, so a slot read
  // from a file always passes.
  for (size_t I = 0; I + 1 < Actions.size(); ++I) {
    const TDemoAction& A = *Actions[I];
    const TDemoAction& B = *Actions[I + 1];
    if (IsEvent(A) || IsEvent(B) || A.Brick == 0 || B.Brick == 0) continue;
    if (A.Command == cmdDrop) {
      // After a drop the next brick's commands wait, wherever they were given.
      if (B.Brick == A.Brick) return false;
    } else if (B.Brick != A.Brick && B.BrickLeft == A.BrickLeft && B.BrickTop == A.BrickTop) {
      return false;
    }
  }
  return true;
}

// at() throws std::out_of_range for an index outside the slot.
const TDemoAction& TDemoForm::Action(int Index) const { return *Selected().Actions.at(static_cast<size_t>(Index)); }

bool TDemoForm::ActionDue(int BrickLeft, int BrickTop) {
  // Cleared on every call, so the after-drop rule holds for the first question after NextAction
  // has passed a drop.
  const bool AfterDrop = FJustDropped;
  FJustDropped = false;
  if (FPosition < 0 || FPosition >= ActionCount()) return false;
  const TDemoAction& Due = *Selected().Actions[static_cast<size_t>(FPosition)];
  // Actions recorded here must belong to the falling brick; file actions (Brick 0) are refused
  // right after a drop, so the next brick's commands wait for a later frame.
  if (Due.Brick > 0) {
    if (Due.Brick != CurrentBrick()) return false;
  } else if (AfterDrop) {
    return false;
  }
  return Due.BrickLeft == BrickLeft && Due.BrickTop == BrickTop;
}

void TDemoForm::NextAction() {
  // Read before the position moves on, because afterwards CurrentAction would be the next action.
  FJustDropped = FPosition >= 0 && FPosition < ActionCount() && CurrentAction().Command == cmdDrop;
  ++FPosition;
}

void TDemoForm::ClearActions() {
  Selected().Actions.clear();
  FPosition = 0;
}

// ---- Replays ----------------------------------------------------------------------------

void TDemoForm::BeginReplay() {
  const TSlot& Slot = Selected();
  FPosition = 0;
  FJustDropped = false;
  // The replayed game counts its bricks from here, as the recording did from StartRecording.
  FBrickBase = BrickCount();
  // The game start takes its seed from GameSeed while a replay runs.
  SetGameSeed(Slot.Seed);
  TGameSettings& Settings = GameSettings();
  // Only the first BeginReplay puts the user's values aside; a second one during a replay keeps
  // them instead of saving the replay's own.
  if (!FReplaying) {
    FSavedRotationClockwise = Settings.RotationDirectionClockwise;
    FSavedSpeed = Settings.Speed;
    FSavedSoundEffectEnabled = Settings.SoundEffectEnabled;
  }
  Settings.RotationDirectionClockwise = Slot.RotationClockwise;
  Settings.Speed = Slot.Speed;
  // A replay plays without sound effects.
  Settings.SoundEffectEnabled = false;
  ApplyBoardSettings();
  if (FRules) {
    if (!FReplaying) {
      FSavedLevel = FRules->Level();
      FSavedGameType = FRules->GameType();
    }
    FRules->SelectLevel(Slot.StartLevel);
    FRules->SetGameType(Slot.GameType);
  }
  FReplaying = true;
}

void TDemoForm::EndReplay() {
  // Without a running replay there is nothing put aside to restore.
  if (!FReplaying) return;
  FReplaying = false;
  if (FRules) {
    FRules->SetGameType(FSavedGameType);
    FRules->SelectLevel(FSavedLevel);
    Shell().ShowLevel(FSavedLevel);
  }
  TGameSettings& Settings = GameSettings();
  Settings.RotationDirectionClockwise = FSavedRotationClockwise;
  Settings.Speed = FSavedSpeed;
  Settings.SoundEffectEnabled = FSavedSoundEffectEnabled;
  ApplyBoardSettings();
}

// ---- Files ------------------------------------------------------------------------------

void TDemoForm::LoadActions(const std::string& Name) { LoadActionsFromFile(DemoFileToRead(Name)); }

void TDemoForm::SaveActions(const std::string& Name) { SaveActionsToFile(DemoFileToWrite(Name)); }

std::string TDemoForm::ReadRecordingFile(const std::string& FileName) {
  // The file is read whole and closed at once; a broken file never leaves it open.
  std::ifstream File(FileName, std::ios::binary);
  if (!File) throw EFOpenError(FillIn(_("Cannot open file %1"), {FileName}));
  std::string Data((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  // bad() catches a failure partway through reading; reaching the end sets only eofbit and
  // failbit.
  if (File.bad()) throw EFOpenError(FillIn(_("Cannot open file %1"), {FileName}));
  return Data;
}

void TDemoForm::LoadActionsFromFile(const std::string& FileName) {
  const std::string Data = ReadRecordingFile(FileName);

  // The seed's bytes, lowest first; a file shorter than that changes only the bytes
  // it holds.
  uint32_t NewSeed = GameSeed();
  for (size_t I = 0; I < 4 && I < Data.size(); ++I) {
    const uint32_t Byte = static_cast<unsigned char>(Data[I]);
    NewSeed = (NewSeed & ~(0xFFu << (8 * I))) | (Byte << (8 * I));
  }
  SetGameSeed(NewSeed);
  Selected().Seed = NewSeed;
  FPosition = 0;

  if (Data.size() <= 4) return;
  // Trailing bytes short of a whole record are cut off: 4 + 20 bytes give 2 actions and 2 bytes
  // ignored.
  const size_t Count = (Data.size() - 4) / TDemoAction::RecordSize;
  // The substring holds whole records only, so LoadFromStream cannot run out inside an action
  // here.
  std::istringstream Stream(Data.substr(4, Count * TDemoAction::RecordSize));
  for (size_t I = 0; I < Count; ++I) {
    auto Action = std::make_unique<TDemoAction>(nullptr);
    Action->LoadFromStream(Stream);
    Selected().Actions.push_back(std::move(Action));
  }
}

void TDemoForm::SaveActionsToFile(const std::string& FileName) {
  std::ostringstream Stream;
  PutInt32(Stream, static_cast<int32_t>(Selected().Seed));
  for (const auto& Action : Selected().Actions) Action->SaveToStream(Stream);
  // Written beside the old file and renamed over it, so a failed save never costs the
  // demonstration that was there.
  if (SaveFileContents(FileName, Stream.str()) != 0) throw EFCreateError(FillIn(_("Cannot create file %1"), {FileName}));
  // Saving rewinds the replay position, as loading does.
  FPosition = 0;
}

// ---- Games kept with top-score entries -----------------------------------------------------

bool TDemoForm::SaveLastGameToFile(const std::string& FileName) const {
  return SaveFileContents(FileName, KeptGame()) == 0;
}

std::string TDemoForm::KeptGame() const {
  const TSlot& Slot = FLastGameActions;
  TKeptGame Game;
  // Copies only the header part of the slot; Seed is then set on its own below.
  static_cast<TKeptGameHeader&>(Game) = Slot;
  // At the end of a game that is still being recorded (its name has just been entered)
  // the game's seed is still in GameSeed only.
  Game.Seed = FRecording ? GameSeed() : Slot.Seed;
  for (const auto& Action : Slot.Actions)
    Game.Actions.push_back({Action->Brick, Action->BrickLeft, Action->BrickTop, Action->Command});
  return WriteKeptGame(Game);
}

void TDemoForm::LoadWatchedFromFile(const std::string& FileName) { LoadWatched(ReadRecordingFile(FileName), FileName); }

TKeptGame TDemoForm::ReadKeptGameOf(const std::string& Data, const std::string& FileName) {
  TKeptGame Game;
  // Both NotKeptGame and Damaged give the same message to the player.
  switch (ReadKeptGame(Data, Game)) {
    case TKeptGameFault::None:
      break;
    case TKeptGameFault::OtherVersion:
      throw EReadError(FillIn(_("The recorded game in %1 was made by another version of Kubelio."), {FileName}));
    case TKeptGameFault::NotKeptGame:
    case TKeptGameFault::Damaged:
      throw EReadError(FillIn(_("The recorded game in %1 is damaged."), {FileName}));
  }
  return Game;
}

void TDemoForm::LoadWatched(const std::string& Data, const std::string& FileName) {
  const TKeptGame Game = ReadKeptGameOf(Data, FileName);
  TSlot Loaded;
  static_cast<TKeptGameHeader&>(Loaded) = Game;
  for (const TKeptAction& Kept : Game.Actions) {
    auto Action = std::make_unique<TDemoAction>(nullptr);
    Action->Brick = Kept.Brick;
    Action->BrickLeft = Kept.BrickLeft;
    Action->BrickTop = Kept.BrickTop;
    Action->Command = Kept.Command;
    Loaded.Actions.push_back(std::move(Action));
  }
  // Only a whole recording replaces the slot: a refused file leaves everything as it was.
  FWatchedActions = std::move(Loaded);
  SelectWatched();
  FPosition = 0;
}
