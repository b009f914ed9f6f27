// kubelio-soak: plays many whole games on the headless backend with the program's own
// windows, each of a random type, level and settings, steered by the autoplayer, and
// replays every one of them: from the recording kept in memory ("Replay"), through the
// file layout kept with top-score entries, and, where its layout can hold the game,
// through the demo file (as the demonstration is played). Every replay must end with the
// score, the well and the number of bricks the game ended with.
//
// The autoplayer steers by the player's keys, pressed at random moments between two
// frames of the board, so that the first command of a frame is carried out at once and
// the others wait for it; every fourth game it queues its commands for the frame, as
// the demonstration was recorded. Half of the games are long (hundreds of bricks,
// thousands of points, many levels);
// during the games the player's side types brick codes, switches "Disable levelincrease"
// on and off, pauses (in Time rounds also for longer than the round, by the pause key or
// by leaving the window, while the round's clock must stand), and sometimes ends the game
// with Escape, also while it is paused or clearing rows. Every twentieth game is followed
// by games that make equal top-score entries, whose kept games are each watched again.
//   kubelio-soak [GAMES [SEED]]
// Prints one line per game that did not replay and the figures at the end; exit code 0
// when every replay matched and no pause let a Time round's clock run, 1 otherwise.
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
#include "app/PlayerSettings.h"
#include "app/AppState.h"
#include "app/KeptGames.h"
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
#include "platform/headless/HeadlessPad.h"
#include "support/ScoreList.h"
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
  int TimePauses = 0;        // long pauses during Time rounds (by P or the window left)
  int ClockRanInPause = 0;   // of them, pauses during which the round's clock moved
  int EqualEntries = 0;      // top-score entries equal to another one, watched
  int EqualMismatches = 0;   // of them, watched games that were not the entry's own
  int Escapes = 0;
  int MaxScore = 0;
  int KeyedGames = 0;         // games steered by keys
  long long CommandsAtOnce = 0;  // of their commands, those carried out at once
};

// The player's key for a board command (the keys the game has by default).
uint16_t KeyFor(int Code) {
  switch (Code) {
    case cmdMoveLeft: return VK_LEFT;
    case cmdMoveRight: return VK_RIGHT;
    case cmdRotate: return VK_UP;
    default: return VK_DOWN;
  }
}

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
    UnreachableScores();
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

  // A score file of Count entries of Name, the first scored First, each next one less.
  void WriteScores(const char* Name, int First, int Count) {
    std::string Bytes;
    for (int K = 0; K < Count; ++K) {
      TScoreListItem Item;
      Item.SetName(Name);
      Item.SetScore(First - K);
      Bytes.append(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
    }
    if (FILE* F = std::fopen((FFolder + "/Kubelio.DAT").c_str(), "wb")) {
      std::fwrite(Bytes.data(), 1, Bytes.size(), F);
      std::fclose(F);
    }
  }

  // Scores no game reaches: the games end without asking for a name.
  void UnreachableScores() { WriteScores("TOP", 90000000, 10); }

  // Plays Games Time games at level 0 that nobody steers, below Above entries no such
  // game reaches: each ends alike (one brick, on the same day) and its name is
  // confirmed as it stands 35 seconds into the game, so the games make equal entries,
  // the newest on top, the oldest pushed off the list when there is no room. Then
  // watches the game kept with each equal entry left; answers how many were watched
  // and how many of them played another game than the entry's own (or were not equal).
  std::pair<int, int> EqualEntries(int Above, int Games) {
    WriteScores("HIGH", 1000, Above);
    Rules->SetGameType(1);
    // At the lowest nastiness the first brick alone takes the whole round.
    PlayerSettings().Game.Speed = 0;
    std::vector<TOutcome> Played;
    for (int Game = 0; Game < Games; ++Game) {
      Rules->SelectLevel(0);
      bool Entered = false, Left = false;
      const uintptr_t Answer = FBackend.AddTimer(10, [this, &Entered, &Left] {
        const int Seconds = Rules->Model().SecondsPlayed(FBackend.GetTickCount());
        if (!Entered && ShowForm->NameEdit->Visible() && Seconds >= 35) {
          Entered = true;
          FBackend.QueueKey(VK_RETURN);
        }
        if (Entered && !Left && ShowForm->Headline() == "TopScores") {
          Left = true;
          FBackend.QueueKey(VK_ESCAPE);
        }
      });
      NoteStart();
      Choose("Game/New");
      FBackend.RemoveTimer(Answer);
      Played.push_back(Outcome());
    }
    // The equal entries hold the newest games, newest first.
    const TScoreList& List = *Main->ScoreList;
    int Watched = 0, Wrong = 0;
    for (int Row = Above; Row < List.Count() && Watched < Games; ++Row, ++Watched) {
      const TOutcome& Own = Played[static_cast<size_t>(Games - 1 - Watched)];
      TOutcome Seen;
      try {
        Demo->LoadWatchedFromFile(KeptGameFile(List, Row));
        Demo->CancelRecording();
        Demo->BeginReplay();
        NoteStart();
        Main->Runs().PlayRecording();
        Seen = Outcome();
      } catch (const Exception&) {
        // A missing or unreadable kept game is a mismatch too.
      }
      const bool Equal = List.Items(Row).Record() == List.Items(Above).Record();
      if (!(Seen == Own) || !Equal) {
        ++Wrong;
        std::printf("equal entry %d of %d (row %d%s): its kept game played %d (%d bricks), the entry's game %d (%d)\n",
                    Watched + 1, Games, Row, Equal ? "" : ", not equal to the first", Seen.Score, Seen.Bricks,
                    Own.Score, Own.Bricks);
      }
    }
    UnreachableScores();
    return {Watched, Wrong};
  }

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
    Demo->CancelRecording();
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
    Demo->CancelRecording();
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
  // The window was left for the pause; it comes back when the pause is over.
  bool FLeftWindow = false;
  // The Time round's clock when the pause was first seen (-1: not seen yet, or not
  // a long pause of a Time round).
  int FClockAtPause = -1;
  bool FClockMoved = false;
  bool FEscaped = false;

  int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FDice); }

  void Tick() {
    if (!MainForm->Runs().InProgress() || FEscaped || !FRig.Board->GamePanel->Visible()) return;
    const bool Paused = FRig.Board->GamePanel->FramesPerSec() == 0;
    // The board says "Paused" when the pause key stopped it; its other stops (between
    // rounds, at the end) are the game's own and no player would press P in them.
    const TLabel* Notice = FRig.Board->GameOverLabel;
    const bool PausedByKey = Paused && Notice->Visible() && Notice->Caption() == "Paused";
    if (FPausedUntil != 0) {
      if (PausedByKey && FClockAtPause == -2) FClockAtPause = FRig.Rules->Model().TimeTicks();
      if (PausedByKey && FClockAtPause >= 0 && FRig.Rules->Model().TimeTicks() != FClockAtPause && !FClockMoved) {
        FClockMoved = true;
        ++FFigures.ClockRanInPause;
      }
      if (static_cast<int32_t>(FBackend.GetTickCount() - FPausedUntil) < 0) {
        // Now and then the game ends while it is paused.
        if (FMayEscape && Pick(0, 199) == 0) Escape();
        return;
      }
      FPausedUntil = 0;
      FClockAtPause = -1;
      if (FLeftWindow) QueueMainWindowFocus(FBackend, true);
      FLeftWindow = false;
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
    } else if (Roll < 17 && !Paused && FRig.Rules->TimeTicker->Enabled()) {
      // A pause longer than the whole round, by the pause key or by leaving the window:
      // the round's clock must stand all the while.
      FLeftWindow = Pick(0, 1) == 1;
      if (FLeftWindow)
        QueueMainWindowFocus(FBackend, false);
      else
        FBackend.QueueKey('P');
      FPausedUntil = FBackend.GetTickCount() + static_cast<uint32_t>(Pick(5000, 40000));
      FClockAtPause = -2;
      FClockMoved = false;
      ++FFigures.Pauses;
      ++FFigures.TimePauses;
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
      PlayerSettings().Game.Speed = static_cast<uint8_t>(Pick(0, 2));
      PlayerSettings().Game.RotationDirectionClockwise = Pick(0, 1) == 1;
      PlayerSettings().Game.ShowGridLines = Pick(0, 1) == 1;
      PlayerSettings().Game.SoundEffectEnabled = Pick(0, 1) == 1;
      const bool KeepLevel = Pick(0, 3) == 0;
      Rig.Main->DisablelevelincreaseMenuItem->SetChecked(KeepLevel);
      Backend.SetTimeOfDay({Pick(0, 23), Pick(0, 59), Pick(0, 59), Pick(0, 999)});
      const uint32_t Start = Backend.GetTickCount();
      TAutoPlayer Auto;
      const bool Long = Game % 2 == 0;
      Auto.GiveUpAfterBricks = Long ? Pick(150, 600) : Pick(3, 60);
      F.LongGames += Long;
      const bool Keyed = Game % 4 != 3;
      if (Keyed) {
        Auto.Press = [&Rig](int Code) { Rig.Main->HandleKeyDown(KeyFor(Code), 0); };
        Auto.Jitter = 30;
        Auto.JitterSeed = static_cast<uint32_t>(Dice());
        ++F.KeyedGames;
      }
      const int64_t AtOnceBefore = Rig.Board->CommandsCarriedOutAtOnce();
      Auto.Start();
      Rig.NoteStart();
      {
        TMischief Player(Backend, Rig, Dice, F, Pick(0, 4) == 0);
        Rig.Choose("Game/New");
      }
      Auto.Stop();
      F.CommandsAtOnce += Rig.Board->CommandsCarriedOutAtOnce() - AtOnceBefore;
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
                    Game, TypeName(Type), Level, PlayerSettings().Game.Speed, PlayerSettings().Game.RotationDirectionClockwise ? "clockwise" : "counter-clockwise",
                    DemoRecorder().GameSeed(), Played.Score, Played.Bricks, FromMemory.Score, FromMemory.Bricks, FromFile.Score,
                    FromFile.Bricks, FromKept.Score, FromKept.Bricks);
      for (const auto& [Name, Replayed] : {std::pair<const char*, const TOutcome&>{"memory", FromMemory},
                                          {"demo file", FromFile}, {"kept-game file", FromKept}})
        if (!(Replayed == Played)) std::printf("  from the %s, these differ: %s\n", Name, Differences(Played, Replayed).c_str());
      // Now and then games that make equal top-score entries, each watched again.
      if (Game % 20 == 19) {
        const auto [Watched, Wrong] = Rig.EqualEntries(Pick(0, 8), Pick(2, 3));
        F.EqualEntries += Watched;
        F.EqualMismatches += Wrong;
      }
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
  std::printf("kubelio-soak: %d long games, best score %d; %d codes typed, %d level-increase switches, %d pauses "
              "(%d long ones in Time rounds, %d of them with the round's clock moving), %d Escapes during games\n",
              F.LongGames, F.MaxScore, F.CodesTyped, F.MarkToggles, F.Pauses, F.TimePauses, F.ClockRanInPause,
              F.Escapes);
  std::printf("kubelio-soak: %d games steered by keys at random moments between frames, %lld of their commands "
              "carried out at once\n",
              F.KeyedGames, F.CommandsAtOnce);
  std::printf("kubelio-soak: equal top-score entries watched: %d, %d of them playing another game than their own\n",
              F.EqualEntries, F.EqualMismatches);
  std::printf("kubelio-soak: replays that matched: %d of %d from memory, %d of %d from the kept-game file, %d of %d "
              "from the demo file (games whose demo file can hold them)\n",
              F.Games - F.MemoryMismatches, F.Games, F.Games - F.KeptMismatches, F.Games,
              F.FileReplays - F.FileMismatches, F.FileReplays);
  const bool AllMatched = F.MemoryMismatches == 0 && F.FileMismatches == 0 && F.KeptMismatches == 0;
  return AllMatched && F.ClockRanInPause == 0 && F.EqualMismatches == 0 ? 0 : 1;
}
