// kubelio-soak: plays many whole games on the headless backend with the program's own
// windows, each of a random type, level and settings, steered by the autoplayer, and
// replays every one of them twice: from the recording kept in memory ("Replay"), and
// from the recording saved to a file and read back (as the demonstration is). Every
// replay must end with the score and the well the game ended with.
//   kubelio-soak [GAMES [SEED]]
// Prints one line per game that did not replay and the figures at the end; exit code 0
// when every replay matched, 1 otherwise.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "AutoPlayer.h"
#include "EmbeddedResources.h"
#include "app/MainF.h"
#include "app/ScreensLink.h"
#include "app/ShowF.h"
#include "game/DemoF.h"
#include "game/GameF.h"
#include "game/GameLogicF.h"
#include "game/Global.h"
#include "game/KubelioPlayer.h"
#include "game/PlayfieldUnit.h"
#include "game/vorlapGameCtrl.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreListItem.h"

namespace fs = std::filesystem;

namespace {

struct TOutcome {
  int Score = 0;
  std::string Well;
  bool Aborted = false;
  bool operator==(const TOutcome&) const = default;
};

struct TFigures {
  int Games = 0;
  int PerType[3] = {0, 0, 0};
  int MemoryMismatches = 0;
  int FileMismatches = 0;
  int FileReplays = 0;
  long long Actions = 0;
  long long VirtualMs = 0;
  int Rounds = 0;  // rounds completed in all games
};

const char* TypeName(int Type) { return Type == 0 ? "Speed" : Type == 1 ? "Time" : "Clean"; }

class TRig {
 public:
  TRig(THeadlessBackend& Backend, const std::string& Folder) : FBackend(Backend), FFolder(Folder) {
    Main = Application->CreateForm<TMainForm>();
    new TShowForm(Application);
    Rules = new TGameLogicForm(Application);
    Board = new TGameForm(Application);
    Demo = new TDemoForm(Application);
    LinkScreens(*Main);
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
      for (int Col = 0; Col < 10; ++Col) O.Well += static_cast<char>('0' + Playfield->CellValue(Col, Row));
    O.Aborted = Rules->TheGame->Aborted();
    return O;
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
    Recording = false;
    Demo->BeginReplay();
    Main->PlayRecording();
    return Outcome();
  }

  TMainForm* Main = nullptr;
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;
  TDemoForm* Demo = nullptr;
  int Rounds = 0;

 private:
  THeadlessBackend& FBackend;
  std::string FFolder;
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
      Rig.Rules->Level = Level;
      Speed = static_cast<uint8_t>(Pick(0, 2));
      RotationDirectionClockwise = Pick(0, 1) == 1;
      ShowGridLines = Pick(0, 1) == 1;
      SoundEffectEnabled = Pick(0, 1) == 1;
      const bool KeepLevel = Pick(0, 3) == 0;
      Rig.Main->DisablelevelincreaseMenuItem->SetChecked(KeepLevel);
      Backend.SetTimeOfDay({Pick(0, 23), Pick(0, 59), Pick(0, 59), Pick(0, 999)});
      const uint32_t Start = Backend.GetTickCount();
      TAutoPlayer Auto;
      Auto.GiveUpAfterBricks = Pick(3, 60);
      Auto.Start();
      Rig.Choose("Game/New");
      Auto.Stop();
      const TOutcome Played = Rig.Outcome();
      F.VirtualMs += Backend.GetTickCount() - Start;
      Rig.Demo->SelectLastGame();
      F.Actions += Rig.Demo->ActionCount();
      ++F.Games;
      ++F.PerType[Type];

      TOutcome FromMemory = Played;
      if (Rig.Demo->HasLastGame()) {
        Rig.Choose("Game/Replay");
        FromMemory = Rig.Outcome();
      }
      // A file does not say whether level increase was switched off: it is always
      // played with it, as the demonstration is. Games without it replay from memory only.
      TOutcome FromFile = Played;
      if (!KeepLevel) {
        FromFile = Rig.ReplayFromFile();
        ++F.FileReplays;
      }
      const bool MemoryOk = FromMemory == Played, FileOk = FromFile == Played;
      F.MemoryMismatches += !MemoryOk;
      F.FileMismatches += !FileOk;
      if (!MemoryOk || !FileOk)
        std::printf("game %d (%s, level %d, speed %d, %s, seed %u): played %d, replayed %d from memory, %d from the "
                    "file\n",
                    Game, TypeName(Type), Level, Speed, RotationDirectionClockwise ? "clockwise" : "counter-clockwise",
                    GameSeed, Played.Score, FromMemory.Score, FromFile.Score);
      if ((Game + 1) % 100 == 0) {
        std::printf("%d games, %d and %d mismatches so far\n", Game + 1, F.MemoryMismatches, F.FileMismatches);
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
  std::printf("kubelio-soak: replays that ended otherwise: %d of %d from memory, %d of %d from the file\n",
              F.MemoryMismatches, F.Games, F.FileMismatches, F.FileReplays);
  return F.MemoryMismatches == 0 && F.FileMismatches == 0 ? 0 : 1;
}
