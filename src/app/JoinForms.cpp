#include "app/JoinForms.h"

#include "app/KeptGames.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameSettings.h"
#include "game/RulesForm.h"
#include "support/Host.h"
#include "support/ScoreList.h"
#include "support/Translation.h"

namespace {

// The recorder's part of the runs: the demo recorder and the games kept with the
// top-score entries.
class TRecorderRuns : public IRunRecorder {
 public:
  TRecorderRuns(TDemoForm& Recorder, TScoreList& Scores) : FRecorder(Recorder), FScores(Scores) {}

  void StartRecording(uint8_t GameType, int Level) override {
    FRecorder.SelectLastGame();
    FRecorder.StartRecording(GameType, Level, GameSettings().RotationDirectionClockwise, GameSettings().Speed);
  }
  void StopRecording() override { FRecorder.StopRecording(); }
  bool HasLastGame() override { return FRecorder.HasLastGame(); }
  bool PrepareDemo() override {
    // The built-in demonstration is a Speed game at level index 4, turning clockwise,
    // at the "Turbo" speed setting. A missing file raises the file error, which the
    // application shows; the demonstration then does not start.
    FRecorder.SelectDemo();
    FRecorder.StartRecording(0, 4, true, 1);
    FRecorder.LoadActions("DemoData");
    FRecorder.CancelRecording();
    FRecorder.BeginReplay();
    return true;
  }
  bool PrepareReplay() override {
    if (!FRecorder.HasLastGame()) return false;
    FRecorder.SelectLastGame();
    FRecorder.BeginReplay();
    return true;
  }
  bool PrepareWatch(int Row) override;
  void EndReplay() override { FRecorder.EndReplay(); }
  void SaveDemoData() override { FRecorder.SaveActions("DemoData"); }

 private:
  TDemoForm& FRecorder;
  TScoreList& FScores;
};

// Reads the game kept with the entry at Row into the recorder and puts the player's
// settings aside for it. A missing or damaged file is told in a message box; the list
// itself is only read.
bool TRecorderRuns::PrepareWatch(int Row) {
  std::string File;
  {
    FScores.Open();
    if (Row >= 0 && Row < FScores.Count()) File = KeptGameFile(FScores, Row);
    FScores.Close();
  }
  if (File.empty()) return false;
  try {
    FRecorder.LoadWatchedFromFile(File);
  } catch (const Exception& E) {
    host::Host().MessageBox("Kubelio", std::string(_("This game cannot be watched.")) + "\n" + E.what(), host::TMsgButtons::OK,
                            host::TMsgIcon::Information);
    return false;
  }
  FRecorder.CancelRecording();
  FRecorder.BeginReplay();
  return true;
}

}  // namespace

std::unique_ptr<IRunRecorder> MakeRecorderRuns(TDemoForm& Recorder, TScoreList& Scores) {
  return std::make_unique<TRecorderRuns>(Recorder, Scores);
}

void JoinForms(const TProgramForms& Forms) {
  TMainForm& Main = *Forms.Main;
  TMainParts Parts;
  Parts.Rules = Forms.Rules;
  Parts.Board = Forms.Board;
  Parts.Screens = Forms.Screens;
  if (Forms.Recorder) {
    Forms.Recorder->SetGame(Forms.Rules);
    Parts.Recorder = MakeRecorderRuns(*Forms.Recorder, *Main.ScoreList);
  }
  Main.Join(std::move(Parts));
  if (TShowForm* Screens = Forms.Screens) {
    // Through the main window: its runs may be joined anew.
    Screens->ScoreList = Main.ScoreList.get();
    Screens->BoardPanel = Forms.Board->GamePanel;
    Screens->OnTopScoresEntry = [&Main, Screens](TObject*) {
      Main.Runs().ShowTextScreen([Screens] { Screens->ShowTopScores(); }, true);
    };
    Screens->OnWatchEntry = [&Main](int Row) { Main.Runs().RequestWatch(Row); };
    Screens->NewGameAsked = [&Main] { return Main.Runs().NewGameAsked(); };
    Screens->GameInProgress = [&Main] { return Main.Runs().InProgress(); };
  }
}
