// kubelio-soak: plays many whole games on the headless backend with the program's own
// windows, each of a random type, level and settings, steered by the autoplayer, and
// replays every one of them: from the recording kept in memory ("Replay"), through the
// file layout kept with top-score entries, and, where its layout can hold the game,
// through the demo file (as the demonstration is played). Every replay must end with the
// score, the well and the number of bricks the game ended with.
//
// Half of the games are long (hundreds of bricks, thousands of points, many levels);
// during the games the player's side types brick codes, switches "Disable levelincrease"
// on and off, pauses, and sometimes ends the game with Escape, also while it is paused
// or clearing rows.
//   kubelio-soak [GAMES [SEED]]
// Prints one line per game that did not replay and the figures at the end; exit code 0
// when every replay matched, 1 otherwise.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "AutoPlayer.h"
#include "EmbeddedResources.h"
#include "app/AppState.h"
#include "app/MainF.h"
#include "app/JoinForms.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/Playfield.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreListItem.h"

namespace fs = std::filesystem;

namespace {

struct TOutcome {
  int Score = 0;
  std::string Well;
  bool Aborted = false;
  int Bricks = 0;
  bool operator==(const TOutcome&) const = default;
};

struct TFigures {
  int Games = 0;
  int PerType[3] = {0, 0, 0};
  int MemoryMismatches = 0;
  int FileMismatches = 0;
  int FileReplays = 0;
  int KeptMismatches = 0;
  long long Actions = 0;
  long long VirtualMs = 0;
  int Rounds = 0;  // rounds completed in all games
  int LongGames = 0;
  int CodesTyped = 0;
  int MarkToggles = 0;
  int Pauses = 0;
  int Escapes = 0;
  int MaxScore = 0;
};

// Brick codes the player can type (three letters each).
const char* const Codes[] = {"WHB", "XLK", "BBL", "BLB", "IFG", "YJA", "QNU"};

// What of a replay's outcome differs from the game's ("score, well"), or "".
std::string Differences(const TOutcome& Played, const TOutcome& Replayed) {
  std::string Text;
  const auto Add = [&Text](bool Differs, const char* What) {
    if (Differs) Text += (Text.empty() ? "" : ", ") + std::string(What);
  };
  Add(Replayed.Score != Played.Score, "score");
  Add(Replayed.Bricks != Played.Bricks, "bricks");
  Add(Replayed.Well != Played.Well, "well");
  Add(Replayed.Aborted != Played.Aborted, "abort mark");
  return Text;
}

const char* TypeName(int Type) { return Type == 0 ? "Speed" : Type == 1 ? "Time" : "Clean"; }

class TRig {
 public:
  TRig(THeadlessBackend& Backend, const std::string& Folder) : FBackend(Backend), FFolder(Folder) {
    Main = Application->CreateForm<TMainForm>();
    auto* Show = new TShowForm(Application);
    Rules = new TGameLogicForm(Application);
    Board = new TGameForm(Application);
    Rules->SetBoard(Board);
    Demo = new TDemoForm(Application);
    JoinForms({Main, Show, Rules, Board, Demo});
    // Scores no game reaches: the games end without asking for a name.
    std::string Bytes;
    for (int K = 0; K < 10; ++K) {
      TScoreListItem Item;
      Item.SetName("TOP");
      Item.SetScore(90000000 - K);
      Bytes.append(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
    }
    if (FILE* F = std::fopen((Folder + "/Kubelio.DAT").c_str(), "wb")) {
      std::fwrite(Bytes.data(), 1, Bytes.size(), F);
      std::fclose(F);
    }
    Main->ScoreList->FilePath = Folder + "/Kubelio";
    Main->Show();
    FBackend.ProcessMessages();
    WaitForWipes();
    Rules->TheGame->OnRoundCompleted = [this, Done = Rules->TheGame->OnRoundCompleted](TObject* Sender) {
      ++Rounds;
      Done(Sender);
    };
  }

  TOutcome Outcome() const {
    TOutcome O;
    O.Score = Rules->Player().Score;
    for (int Row = 0; Row < 20; ++Row)
      for (int Col = 0; Col < 10; ++Col) O.Well += static_cast<char>('0' + GameForm->Model().Field().CellValue(Col, Row));
    O.Aborted = Rules->TheGame->Aborted();
    O.Bricks = Board->Model().BrickCount() - FBricksBefore;
    return O;
  }

  // The board's brick count before the game (or replay) that follows.
  void NoteStart() { FBricksBefore = Board->Model().BrickCount(); }

  void Choose(const std::string& Item) {
    FBackend.QueueMenu(Item);
    FBackend.ProcessMessages();
  }

  // The last game's recording, through a file into the demonstration's slot, with the
  // last game's own header, played as the demonstration is played.
  TOutcome ReplayFromFile() {
    const std::string File = FFolder + "/Soak.DAT";
    Demo->SelectLastGame();
    const uint8_t Type = Demo->HeaderGameType();
    const int Level = Demo->HeaderStartLevel();
    const bool Clockwise = Demo->HeaderRotationClockwise();
    const uint8_t SpeedSetting = Demo->HeaderSpeed();
    Demo->SaveActionsToFile(File);
    Demo->SelectDemo();
    Demo->StartRecording(Type, Level, Clockwise, SpeedSetting);
    Demo->LoadActionsFromFile(File);
    Recording = false;
    Demo->BeginReplay();
    NoteStart();
    Main->Runs().PlayRecording();
    return Outcome();
  }

  // The last game's recording through a file of the layout kept with top-score entries,
  // which holds everything a replay needs.
  TOutcome ReplayFromKeptFile() {
    const std::string File = FFolder + "/Soak.REC";
    Demo->SelectLastGame();
    if (!Demo->SaveLastGameToFile(File)) return {};
    Demo->LoadWatchedFromFile(File);
    Recording = false;
    Demo->BeginReplay();
    NoteStart();
    Main->Runs().PlayRecording();
    return Outcome();
  }

  // The demo file's layout cannot say which brick an action belongs to; the recorder
  // knows which recordings a replay from it gets wrong (a command after a drop in the
  // same frame, a brick's first command where the brick before got its last).
  bool DemoFileCanHold() const {
    Demo->SelectLastGame();
    return Demo->FileCanHoldSelected();
  }

  TMainForm* Main = nullptr;
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;
  TDemoForm* Demo = nullptr;
  int Rounds = 0;

 private:
  THeadlessBackend& FBackend;
  std::string FFolder;
  int FBricksBefore = 0;
};

// The player's side of a game besides the steering: at random moments it types a brick
// code, switches the level-increase mark, pauses for a while, or ends the game.
class TMischief {
 public:
  TMischief(THeadlessBackend& Backend, TRig& Rig, std::mt19937& Dice, TFigures& Figures, bool MayEscape)
      : FBackend(Backend), FRig(Rig), FDice(Dice), FFigures(Figures), FMayEscape(MayEscape) {
    FTimer = FBackend.AddTimer(50, [this] { Tick(); });
  }
  ~TMischief() { FBackend.RemoveTimer(FTimer); }

 private:
  THeadlessBackend& FBackend;
  TRig& FRig;
  std::mt19937& FDice;
  TFigures& FFigures;
  bool FMayEscape;
  uintptr_t FTimer = 0;
  uint32_t FPausedUntil = 0;
  bool FEscaped = false;

  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FDice); }

  void Tick() {
    if (!GameInProgress || FEscaped || !FRig.Board->GamePanel->Visible()) return;
    const bool Paused = FRig.Board->GamePanel->FramesPerSec() == 0;
    // The board says "Paused" when the pause key stopped it; its other stops (between
    // rounds, at the end) are the game's own and no player would press P in them.
    const TLabel* Notice = FRig.Board->GameOverLabel;
    const bool PausedByKey = Paused && Notice->Visible() && Notice->Caption() == "Paused";
    if (FPausedUntil != 0) {
      if (static_cast<int32_t>(FBackend.GetTickCount() - FPausedUntil) < 0) {
        // Now and then the game ends while it is paused.
        if (FMayEscape && Pick(0, 199) == 0) Escape();
        return;
      }
      FPausedUntil = 0;
      if (PausedByKey) FBackend.QueueKey('P');
      return;
    }
    if (PausedByKey) {
      // A pause this player is not timing (it lost track of it): resumed now, as a
      // player who sees "Paused" would.
      FBackend.QueueKey('P');
      return;
    }
    const int Roll = Pick(0, 999);
    if (Roll < 8) {
      for (const char* C = Codes[Pick(0, 6)]; *C; ++C) FBackend.QueueKey(static_cast<uint16_t>(*C));
      ++FFigures.CodesTyped;
    } else if (Roll < 12) {
      FRig.Main->DisablelevelincreaseMenuItemClick(nullptr);
      ++FFigures.MarkToggles;
    } else if (Roll < 14 && !Paused) {
      FBackend.QueueKey('P');
      FPausedUntil = FBackend.GetTickCount() + static_cast<uint32_t>(Pick(100, 3000));
      ++FFigures.Pauses;
    } else if (Roll < 15 && FMayEscape) {
      Escape();
    } else if (FMayEscape && FRig.Board->Settling && Pick(0, 49) == 0) {
      // Escape while rows are being cleared.
      Escape();
    }
  }

  void Escape() {
    FEscaped = true;
    FBackend.QueueKey(VK_ESCAPE);
    ++FFigures.Escapes;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int Games = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned Seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261212u;
  if (Games <= 0) {
    std::fprintf(stderr, "usage: kubelio-soak [GAMES [SEED]]\n");
    return 64;
  }
  char Template[] = "/tmp/kubelio-soak-XXXXXX";
  const char* Work = mkdtemp(Template);
  if (!Work) {
    std::perror("kubelio-soak");
    return 1;
  }
  const auto Began = std::chrono::steady_clock::now();
  TFigures F;
  {
    THeadlessBackend Backend;
    Backend.Install();
    RegisterEmbeddedResources();
    Backend.SetExecutablePath(std::string(Work) + "/kubelio");
    TRig Rig(Backend, Work);
    std::mt19937 Dice(Seed);
    auto Pick = [&Dice](int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Dice); };
    for (int Game = 0; Game < Games; ++Game) {
      const int Type = Game % 3;
      const int Level = Pick(0, 4);
      Rig.Rules->SetGameType(Type);
      Rig.Rules->SelectLevel(Level);
      Speed = static_cast<uint8_t>(Pick(0, 2));
      RotationDirectionClockwise = Pick(0, 1) == 1;
      ShowGridLines = Pick(0, 1) == 1;
      SoundEffectEnabled = Pick(0, 1) == 1;
      const bool KeepLevel = Pick(0, 3) == 0;
      Rig.Main->DisablelevelincreaseMenuItem->SetChecked(KeepLevel);
      Backend.SetTimeOfDay({Pick(0, 23), Pick(0, 59), Pick(0, 59), Pick(0, 999)});
      const uint32_t Start = Backend.GetTickCount();
      TAutoPlayer Auto;
      const bool Long = Game % 2 == 0;
      Auto.GiveUpAfterBricks = Long ? Pick(150, 600) : Pick(3, 60);
      F.LongGames += Long;
      Auto.Start();
      Rig.NoteStart();
      {
        TMischief Player(Backend, Rig, Dice, F, Pick(0, 4) == 0);
        Rig.Choose("Game/New");
      }
      Auto.Stop();
      const TOutcome Played = Rig.Outcome();
      F.MaxScore = std::max(F.MaxScore, Played.Score);
      F.VirtualMs += Backend.GetTickCount() - Start;
      Rig.Demo->SelectLastGame();
      F.Actions += Rig.Demo->ActionCount();
      ++F.Games;
      ++F.PerType[Type];

      TOutcome FromMemory = Played;
      if (Rig.Demo->HasLastGame()) {
        Rig.NoteStart();
        Rig.Choose("Game/Replay");
        FromMemory = Rig.Outcome();
      }
      // A file does not say whether level increase was switched off at the game's start:
      // it is always played with it, as the demonstration is. Games begun without it
      // replay from memory only.
      TOutcome FromFile = Played;
      if (!KeepLevel && Rig.DemoFileCanHold()) {
        FromFile = Rig.ReplayFromFile();
        ++F.FileReplays;
      }
      const TOutcome FromKept = Rig.ReplayFromKeptFile();
      const bool MemoryOk = FromMemory == Played, FileOk = FromFile == Played, KeptOk = FromKept == Played;
      F.MemoryMismatches += !MemoryOk;
      F.FileMismatches += !FileOk;
      F.KeptMismatches += !KeptOk;
      if (!MemoryOk || !FileOk || !KeptOk)
        std::printf("game %d (%s, level %d, speed %d, %s, seed %u): played %d (%d bricks), replayed %d (%d) from "
                    "memory, %d (%d) from the demo file, %d (%d) from the kept-game file\n",
                    Game, TypeName(Type), Level, Speed, RotationDirectionClockwise ? "clockwise" : "counter-clockwise",
                    GameSeed, Played.Score, Played.Bricks, FromMemory.Score, FromMemory.Bricks, FromFile.Score,
                    FromFile.Bricks, FromKept.Score, FromKept.Bricks);
      for (const auto& [Name, Replayed] : {std::pair<const char*, const TOutcome&>{"memory", FromMemory},
                                          {"demo file", FromFile}, {"kept-game file", FromKept}})
        if (!(Replayed == Played)) std::printf("  from the %s, these differ: %s\n", Name, Differences(Played, Replayed).c_str());
      if ((Game + 1) % 100 == 0) {
        std::printf("%d games, %d, %d and %d mismatches so far\n", Game + 1, F.MemoryMismatches, F.FileMismatches,
                    F.KeptMismatches);
        std::fflush(stdout);
      }
    }
    F.Rounds = Rig.Rounds;
  }
  std::error_code Ignored;
  fs::remove_all(Work, Ignored);
  const double Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Began).count();
  std::printf("kubelio-soak: %d games (%d Speed, %d Time, %d Clean), %lld commands, %.0f minutes of play, %d rounds "
              "completed (counting the replays), in %.0f s\n",
              F.Games, F.PerType[0], F.PerType[1], F.PerType[2], F.Actions, F.VirtualMs / 60000.0, F.Rounds, Seconds);
  std::printf("kubelio-soak: %d long games, best score %d; %d codes typed, %d level-increase switches, %d pauses, "
              "%d Escapes during games\n",
              F.LongGames, F.MaxScore, F.CodesTyped, F.MarkToggles, F.Pauses, F.Escapes);
  std::printf("kubelio-soak: replays that matched: %d of %d from memory, %d of %d from the kept-game file, %d of %d "
              "from the demo file (games whose demo file can hold them)\n",
              F.Games - F.MemoryMismatches, F.Games, F.Games - F.KeptMismatches, F.Games,
              F.FileReplays - F.FileMismatches, F.FileReplays);
  return F.MemoryMismatches == 0 && F.FileMismatches == 0 && F.KeptMismatches == 0 ? 0 : 1;
}
