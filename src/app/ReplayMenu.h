#pragma once
// The main window's replay files: the Game menu's "Open Replay..." and "Save Replay
// As...", and the files the command line and the desktop hand to the game.
#include <string>

class TMainForm;
class TMenuItem;
class TReplayOpener;

class TReplayMenu {
 public:
  // Adds the two items to Menu (at its end) and the timer that opens the files handed
  // over; all of them belong to Main.
  TReplayMenu(TMainForm& Main, TMenuItem* Menu);

  TMenuItem* OpenReplayItem = nullptr;
  TMenuItem* SaveReplayItem = nullptr;

  // Enables the items that the run state allows.
  void Update();
  // A replay file to watch, chosen by the player.
  void OpenReplayItemClick();
  // The game picked on the top-score table (the last game when the table is not up or
  // no entry is picked) saved as a replay file.
  void SaveReplayItemClick();
  // Saves the game kept with the top-score entry at Row (the last game with -1) as a
  // replay file where the player chooses.
  void SaveReplayOf(int Row);
  // Plays the replay file at Path (the command line, the desktop), in place of a
  // recording or a screen on show; the player's own game is never ended for it.
  void OpenReplayFile(const std::string& Path);
  // The same once the main window shows and the message that asks has been handled.
  void OpenReplayFileSoon(const std::string& Path);

 private:
  TMainForm& FMain;
  TReplayOpener* FOpener = nullptr;
};
