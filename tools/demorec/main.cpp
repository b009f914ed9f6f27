// kubelio-demorec: records the built-in demonstration. It runs the program's windows on
// the headless backend, lets the autoplayer play a Speed game at level index 4, turning
// clockwise, at the "Turbo" speed setting (the settings the demonstration is always
// played with), saves the recording as the demo file, and plays that file back through
// the main window's "Demo" to make sure it ends exactly as the game did. A game that is
// too short or too plain, or does not replay from the file, is replaced by the next
// one (another time of day, so other bricks).
//   kubelio-demorec OUTPUT.DAT
// Exit code 0 with the file written, 1 when no game qualified, 64 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "AutoPlayer.h"
#include "EmbeddedResources.h"
#include "app/PlayerSettings.h"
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
#include "gfx/Sprite.h"
#include "gfx/Wiper.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScoreListItem.h"

namespace fs = std::filesystem;

namespace {

// What a good demonstration shows: a minute of play at least, rows cleared now and
// then, some of them several at once, and the end of the game.
constexpr uint32_t MinGameMs = 60000;
constexpr int MinClears = 8;
constexpr int MinMultiClears = 2;
// The autoplayer aims this many bricks and then lets the stack grow to the top.
constexpr int AimedBricks = 70;
constexpr int Tries = 40;

struct TGame {
  int Score = 0;
  std::string Well;
  bool GameOver = false;
  uint32_t Milliseconds = 0;
  int Bricks = 0;
  int Clears = 0;       // settlings that cleared rows
  int MultiClears = 0;  // of those, the ones that cleared two rows or more
  int Rows = 0;
};

std::string WellText() {
  std::string Text;
  for (int Row = 0; Row < 20; ++Row)
    for (int Col = 0; Col < 10; ++Col) Text += static_cast<char>('0' + GameForm->Model().Field().CellValue(Col, Row));
  return Text;
}

class TRecorder {
 public:
  explicit TRecorder(THeadlessBackend& Backend, const std::string& Folder) : FBackend(Backend) {
    Main = Application->CreateForm<TMainForm>();
    auto* Show = new TShowForm(Application);
    Rules = new TGameLogicForm(Application);
    Board = new TGameForm(Application);
    Rules->SetBoard(Board);
    Demo = new TDemoForm(Application);
    JoinForms({Main, Show, Rules, Board, Demo});
    // Scores no game reaches: the games end without asking for a name.
    const std::string Scores = Folder + "/Kubelio";
    std::string Bytes;
    for (int K = 0; K < 10; ++K) {
      TScoreListItem Item;
      Item.SetName("TOP");
      Item.SetScore(90000000 - K);
      Bytes.append(reinterpret_cast<const char*>(Item.Record().data()), Item.Record().size());
    }
    if (FILE* F = std::fopen((Scores + ".DAT").c_str(), "wb")) {
      std::fwrite(Bytes.data(), 1, Bytes.size(), F);
      std::fclose(F);
    }
    Main->ScoreList->FilePath = Scores;
    Main->Show();
    FBackend.ProcessMessages();
    WaitForWipes();
    // Each settling that clears rows flashes them together; the flashes are counted
    // per brick.
    for (TSprite* Zap : {Board->ZapSprite1, Board->ZapSprite2, Board->ZapSprite3, Board->ZapSprite4}) {
      Zap->OnAnimFinished = [this, Done = Zap->OnAnimFinished](TObject* Sender) {
        ++FFlashes[Board->Model().BrickCount()];
        Done(Sender);
      };
    }
  }

  // Plays the game the menu item starts and reports how it went.
  TGame Play(const std::string& Item) {
    FFlashes.clear();
    const uint32_t Start = FBackend.GetTickCount();
    uint32_t Over = Start;
    const int FirstBrick = Board->Model().BrickCount();
    Rules->TheGame->OnGameOver = [this, &Over, Done = Rules->TheGame->OnGameOver](TObject* Sender) {
      Over = FBackend.GetTickCount();
      Done(Sender);
    };
    FBackend.QueueMenu(Item);
    FBackend.ProcessMessages();
    TGame G;
    G.Score = Rules->Player().Score;
    G.Well = WellText();
    G.GameOver = Rules->TheGame->GameOver() && !Rules->TheGame->Aborted();
    G.Milliseconds = Over - Start;
    G.Bricks = Board->Model().BrickCount() - FirstBrick;
    for (const auto& [Brick, Rows] : FFlashes) {
      ++G.Clears;
      G.Rows += Rows;
      if (Rows >= 2) ++G.MultiClears;
    }
    return G;
  }

  TMainForm* Main = nullptr;
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;
  TDemoForm* Demo = nullptr;

 private:
  THeadlessBackend& FBackend;
  std::map<int, int> FFlashes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kubelio-demorec OUTPUT.DAT\n");
    return 64;
  }
  const fs::path Output = fs::absolute(argv[1]);
  if (Output.filename() != "DemoData.DAT") {
    std::fprintf(stderr, "kubelio-demorec: the demonstration must be named DemoData.DAT\n");
    return 64;
  }
  std::error_code Ignored;
  fs::create_directories(Output.parent_path(), Ignored);
  char Template[] = "/tmp/kubelio-demorec-XXXXXX";
  const char* Work = mkdtemp(Template);
  if (!Work) {
    std::perror("kubelio-demorec");
    return 1;
  }

  int Result = 1;
  {
    THeadlessBackend Backend;
    Backend.Install();
    RegisterEmbeddedResources();
    // The program folder is where the demonstration goes, so that "Demo" reads it back.
    Backend.SetExecutablePath((Output.parent_path() / "kubelio").string());
    TRecorder Recorder(Backend, Work);
    for (int Try = 0; Try < Tries && Result != 0; ++Try) {
      // The game seeds its bricks from the time of day.
      Backend.SetTimeOfDay({9 + Try / 6, (Try * 7) % 60, (Try * 13) % 60, (Try * 137) % 1000});
      Recorder.Rules->SetGameType(gtSpeed);
      Recorder.Rules->SelectLevel(4);
      PlayerSettings().Game.RotationDirectionClockwise = true;
      PlayerSettings().Game.Speed = 1;
      TAutoPlayer Auto;
      Auto.GiveUpAfterBricks = AimedBricks;
      Auto.Start();
      const TGame Played = Recorder.Play("Game/New");
      Auto.Stop();
      std::printf("try %d: seed %u, %d bricks, %.1f s, %d clears (%d of several rows, %d rows), score %d, %s\n", Try,
                  DemoRecorder().GameSeed(), Played.Bricks, Played.Milliseconds / 1000.0, Played.Clears, Played.MultiClears,
                  Played.Rows, Played.Score, Played.GameOver ? "game over" : "not over");
      if (!Played.GameOver || Played.Milliseconds < MinGameMs || Played.Clears < MinClears ||
          Played.MultiClears < MinMultiClears)
        continue;
      Recorder.Demo->SelectLastGame();
      Recorder.Demo->SaveActionsToFile(Output.string());
      const TGame Replayed = Recorder.Play("Game/Demo");
      if (Replayed.Score != Played.Score || Replayed.Well != Played.Well || !Replayed.GameOver) {
        std::printf("try %d: the file replays to %d points instead; trying another game\n", Try, Replayed.Score);
        continue;
      }
      std::printf("kubelio-demorec: %s: %d actions, replayed to the same %d points and well\n", Output.c_str(),
                  Recorder.Demo->ActionCount(), Replayed.Score);
      Result = 0;
    }
  }
  fs::remove_all(Work, Ignored);
  if (Result != 0) {
    fs::remove(Output, Ignored);
    std::fprintf(stderr, "kubelio-demorec: no game made a demonstration that replays as it was played\n");
  }
  return Result;
}
