#pragma once
// The run controller: what runs in the main window (a game, the demonstration, a
// replay, a kept game, a text screen), what the player asked for, and the run that
// waits for the screen on show to go. It owns the run state and starts every run; the
// main window's menu items and start entries only ask it. The game, the text screens
// and the recorder are handed to it when the program's forms are joined.
#include <cstdint>
#include <functional>
#include <string>

class TGameLogicForm;
class TGameForm;

// What the player asked the main window to run.
enum class TRunRequest { None, Game, Demo, Replay, TopScores, Credits, Watch, Statistics, WatchFile };

// What a run needs of the main window: its menus and its sparkles.
class IRunView {
 public:
  virtual ~IRunView() = default;
  // Enables the menu items that the run state allows.
  virtual void UpdateMenus() = 0;
  // The start menu's sparkles stop while a run shows and come back after it.
  virtual void StopSparkles() = 0;
  virtual void RestartSparkles() = 0;
};

// The text screens the runs show. Each returns when its screen has gone.
class IRunScreens {
 public:
  virtual ~IRunScreens() = default;
  virtual void ShowTopScores() = 0;
  virtual void ShowCredits() = 0;
  // The statistics of the game kept with the top-score entry Row, or of the last game
  // (Row -1).
  virtual void ShowStatistics(int Row) = 0;
  // A screen is up; the name entry is up.
  virtual bool ScreenShown() const = 0;
  virtual bool NameEntryShown() const = 0;
  // Ends the name entry with the name as it stands.
  virtual void HideNameEdit() = 0;
};

// The recorder's part of the runs.
class IRunRecorder {
 public:
  virtual ~IRunRecorder() = default;
  // Selects the last-game slot and records the game about to start.
  virtual void StartRecording(uint8_t GameType, int Level) = 0;
  virtual void StopRecording() = 0;
  // A last game is there to replay.
  virtual bool HasLastGame() = 0;
  // Prepares the built-in demonstration, the last game, or the game kept with the
  // top-score entry at Row for a replay (false: nothing to play; the player has been
  // told why), putting the player's settings aside; EndReplay puts them back.
  virtual bool PrepareDemo() = 0;
  virtual bool PrepareReplay() = 0;
  virtual bool PrepareWatch(int Row) = 0;
  virtual void EndReplay() = 0;
  // Prepares the replay file at Path as PrepareWatch does a kept game (false: nothing
  // to play; the player has been told why, and nothing else changed).
  virtual bool PrepareWatchFile(const std::string& Path) {
    (void)Path;
    return false;
  }
  // Asks where to save the game kept with the top-score entry at Row (the last game
  // with Row -1) as a replay file, and saves it there. False when nothing was saved.
  virtual bool SaveReplay(int Row) {
    (void)Row;
    return false;
  }
  // Saves the selected recording as the demonstration file "DemoData".
  virtual void SaveDemoData() = 0;
};

class TRunController {
 public:
  TRunController(IRunView& View, TGameLogicForm& Rules, TGameForm& Board, IRunScreens* Screens,
                 IRunRecorder* Recorder);

  // After each game the player played (not a recording), once it has ended.
  std::function<void()> OnGamePlayed;
  // A game, the demonstration, the replay or a text screen, as the menu and the start
  // entries ask for it: at once from the start menu, or after the text screen on show
  // has gone. With Restart (the menu's New), a new game also during a game, demo or
  // replay, which then ends first; a game that is only starting is that new game.
  void RequestRun(TRunRequest What, bool Restart = false);
  // The kept game of the top-score entry at Row, as the table asks for it.
  void RequestWatch(int Row);
  // The statistics of the game kept with the top-score entry at Row, as the table asks
  // for them; the table comes back after them.
  void RequestStatistics(int Row);
  // The replay file at Path, as the Game menu, the command line or the desktop ask
  // for it: it replaces a recording or a text screen on show; a game of the player's
  // own is never ended for it (false: it is not played).
  bool RequestWatchFile(const std::string& Path);
  // The game run: records and plays games until no restart is asked for. Does nothing
  // while a game runs.
  void RunGame();
  // The frame of a demo or a replay, once the recorder has been prepared. True when a
  // new game was asked for during it and has been played after it.
  bool PlayRecording();
  // A text screen of the start menu (or, with DuringGame, the table after a name
  // entry): the screen's run, with the menus and sparkles it needs.
  void ShowTextScreen(const std::function<void()>& Screen, bool DuringGame = false);

  // A game, the demonstration or a replay runs (also while its screens show).
  bool InProgress() const { return FInProgress; }
  // The player's own game runs (not a recording), which nothing but the player ends.
  bool PlayersGameRuns() const;
  // The top scores or the credits show on the start menu (or the table after a name
  // entry).
  bool TextScreenShown() const { return FTextScreenShown; }
  // For tests of the menus: what the run state would be.
  void SetStateForTests(bool InProgress, bool TextScreenShown) {
    FInProgress = InProgress;
    FTextScreenShown = TextScreenShown;
  }
  // A new game was asked for while this one runs: it is ending.
  bool NewGameAsked() const;
  // What can be asked for now, for the menus.
  bool HasScreens() const { return FScreens != nullptr; }
  bool HasRecorder() const { return FRecorder != nullptr; }
  bool CanReplay() const { return FRecorder && FRecorder->HasLastGame(); }

 private:
  void StartRun(TRunRequest What);
  void WatchKeptGame();
  void WatchReplayFile();
  void RunPendingRequest();
  // The run in progress ends: the menus and the sparkles come back.
  void RunEnded();

  IRunView& FView;
  TGameLogicForm& FRules;
  TGameForm& FBoard;
  IRunScreens* FScreens;
  IRunRecorder* FRecorder;
  bool FInProgress = false;
  bool FTextScreenShown = false;
  // "New" was chosen during a run; the run that ends next starts a new game.
  bool FRestartRequested = false;
  // A run asked for while a text screen was up.
  TRunRequest FPendingRun = TRunRequest::None;
  // The top-score entry whose kept game a Watch request plays, or whose statistics a
  // Statistics request shows (-1: the last game's).
  int FWatchRow = -1;
  void ShowStatistics();
  // The replay file a WatchFile request plays.
  std::string FWatchFile;
};
