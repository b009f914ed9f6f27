#include "app/JoinForms.h"

#include "app/KeptGames.h"
#include "app/PlaybackView.h"
#include "app/ReplayFiles.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/DemoRecorder.h"
#include "game/GameSettings.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "platform/Backend.h"
#include "support/Host.h"
#include "support/ScoreList.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace {

void TellNotWatchable(const Exception& E) {
  host::Host().MessageBox("Kubelio", std::string(_("This game cannot be watched.")) + "\n" + E.what(),
                          host::TMsgButtons::OK, host::TMsgIcon::Information);
}

// The recorder's part of the runs: the demo recorder and the games kept with the
// top-score entries.
class TRecorderRuns : public IRunRecorder {
 public:
  TRecorderRuns(TDemoForm& Recorder, TScoreList& Scores, TRecorderLinks Links)
      : FRecorder(Recorder), FScores(Scores), FLinks(std::move(Links)) {}

  void StartRecording(uint8_t GameType, int Level) override {
    FRecorder.SelectLastGame();
    FRecorder.StartRecording(GameType, Level, GameSettings().RotationDirectionClockwise, GameSettings().Speed);
  }
  void StopRecording() override {
    FRecorder.StopRecording();
    NoteLastGame();
  }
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
    BeginPlayback(_("Demonstration"), false);
    return true;
  }
  bool PrepareReplay() override {
    if (!FRecorder.HasLastGame()) return false;
    FRecorder.SelectLastGame();
    FRecorder.BeginReplay();
    BeginPlayback(_("Replay"), true);
    return true;
  }
  bool PrepareWatch(int Row) override;
  bool PrepareWatchFile(const std::string& Path) override;
  bool SaveReplay(int Row) override;
  void EndReplay() override {
    FRecorder.EndReplay();
    if (FLinks.Playback) FLinks.Playback->End();
  }
  void SaveDemoData() override { FRecorder.SaveActions("DemoData"); }

 private:
  TDemoForm& FRecorder;
  TScoreList& FScores;
  TRecorderLinks FLinks;
  // Who played the last game, with its score and day, for its replay file.
  TReplayFile FLastGame;

  void BeginPlayback(const std::string& Caption, bool Controls) {
    if (FLinks.Playback) FLinks.Playback->Begin(Caption, Controls);
  }
  void NoteLastGame();
  // The top-score entry at Row and the file of its kept game ("" when it has none).
  std::string KeptEntry(int Row, TReplayFile& Entry);
};

void TRecorderRuns::NoteLastGame() {
  if (!FRecorder.HasLastGame()) return;
  FLastGame.Name = FLinks.PlayerName ? FLinks.PlayerName() : std::string();
  FLastGame.Score = FLinks.Rules ? FLinks.Rules->Player().Score : 0;
  FLastGame.Date = TodayString();
  FLastGame.GameType = FLinks.Rules ? FLinks.Rules->GameType() : 0;
}

std::string TRecorderRuns::KeptEntry(int Row, TReplayFile& Entry) {
  std::string File;
  FScores.Open();
  if (Row >= 0 && Row < FScores.Count()) {
    const TScoreListItem& Item = FScores.Items(Row);
    Entry.Name = Item.Name();
    Entry.Score = Item.Score();
    Entry.Date = Item.Date();
    File = KeptGameFile(FScores, Row);
  }
  FScores.Close();
  return File;
}

bool TRecorderRuns::PrepareWatchFile(const std::string& Path) {
  const std::optional<TReplayFile> Replay = ReadReplayFile(Path);
  if (!Replay) return false;
  try {
    FRecorder.LoadWatched(Replay->KeptGame, Path);
  } catch (const Exception& E) {
    TellReplayRefused(Path, E.what());
    return false;
  }
  FRecorder.CancelRecording();
  FRecorder.BeginReplay();
  BeginPlayback(KeptGameCaption(Replay->Name, Replay->Score, Replay->Date), true);
  return true;
}

bool TRecorderRuns::SaveReplay(int Row) {
  if (Row < 0) {
    if (!FRecorder.HasLastGame()) return false;
    TReplayFile Replay = FLastGame;
    Replay.KeptGame = FRecorder.KeptGame();
    return SaveReplayAs(Replay);
  }
  TReplayFile Replay;
  const std::string File = KeptEntry(Row, Replay);
  if (File.empty()) return false;
  try {
    Replay.KeptGame = TDemoForm::ReadRecordingFile(File);
    // Only a game that can be watched is shared, and its own header says its type.
    Replay.GameType = TDemoForm::ReadKeptGameOf(Replay.KeptGame, File).GameType;
  } catch (const Exception& E) {
    TellNotWatchable(E);
    return false;
  }
  return SaveReplayAs(Replay);
}

// Reads the game kept with the entry at Row into the recorder and puts the player's
// settings aside for it. A missing or damaged file is told in a message box; the list
// itself is only read.
bool TRecorderRuns::PrepareWatch(int Row) {
  TReplayFile Entry;
  const std::string File = KeptEntry(Row, Entry);
  if (File.empty()) return false;
  try {
    FRecorder.LoadWatchedFromFile(File);
  } catch (const Exception& E) {
    TellNotWatchable(E);
    return false;
  }
  FRecorder.CancelRecording();
  FRecorder.BeginReplay();
  BeginPlayback(KeptGameCaption(Entry.Name, Entry.Score, Entry.Date), true);
  return true;
}

}  // namespace

std::unique_ptr<IRunRecorder> MakeRecorderRuns(TDemoForm& Recorder, TScoreList& Scores, TRecorderLinks Links) {
  return std::make_unique<TRecorderRuns>(Recorder, Scores, std::move(Links));
}

void JoinForms(const TProgramForms& Forms) {
  TMainForm& Main = *Forms.Main;
  TMainParts Parts;
  Parts.Rules = Forms.Rules;
  Parts.Board = Forms.Board;
  Parts.Screens = Forms.Screens;
  if (Forms.Board) Parts.Playback = &TPlaybackView::For(*Forms.Board, Forms.Rules);
  if (Forms.Recorder) {
    Forms.Recorder->SetGame(Forms.Rules);
    TRecorderLinks Links;
    Links.Playback = Parts.Playback;
    Links.Rules = Forms.Rules;
    // The name entered last names the last game in its replay file.
    if (TShowForm* Screens = Forms.Screens) Links.PlayerName = [Screens] { return Screens->NameEdit->Text(); };
    Parts.Recorder = MakeRecorderRuns(*Forms.Recorder, *Main.ScoreList, std::move(Links));
  }
  Main.Join(std::move(Parts));
  // Each game the player played goes into the statistics over all games.
  if (TGameLogicForm* Rules = Forms.Rules)
    Main.Runs().OnGamePlayed = [&Main, Rules] { Main.AllGamesStats.AddGame(Rules->Stats()); };
  // The replay files the desktop hands to the running game (a double click in a file
  // manager, a second start with a file) play in its main window.
  Backend().SetOpenFileHandler([](const std::string& Path) {
    if (MainForm) MainForm->ReplayMenu().OpenReplayFileSoon(Path);
  });
  if (TShowForm* Screens = Forms.Screens) {
    // Through the main window: its runs may be joined anew.
    Screens->ScoreList = Main.ScoreList.get();
    Screens->BoardPanel = Forms.Board->GamePanel;
    Screens->OnTopScoresEntry = [&Main, Screens](TObject*) {
      Main.Runs().ShowTextScreen([Screens] { Screens->ShowTopScores(); }, true);
    };
    Screens->OnWatchEntry = [&Main](int Row) { Main.Runs().RequestWatch(Row); };
    Screens->OnStatsEntry = [&Main](int Row) { Main.Runs().RequestStatistics(Row); };
    Screens->AllGames = &Main.AllGamesStats;
    if (TDemoForm* Recorder = Forms.Recorder)
      Screens->LastGameRecording = [Recorder] { return Recorder->HasLastGame() ? Recorder->KeptGame() : std::string(); };
    Screens->OnSaveEntry = [&Main](int Row) { Main.ReplayMenu().SaveReplayOf(Row); };
    Screens->NewGameAsked = [&Main] { return Main.Runs().NewGameAsked(); };
    Screens->GameInProgress = [&Main] { return Main.Runs().InProgress(); };
  }
}
