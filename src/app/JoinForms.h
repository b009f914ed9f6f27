#pragma once
// Joins the program's forms once they all exist: the main window takes the rules, the
// board, the text screens and the recorder (behind the run controller's small
// interfaces), and the text screens take the main window's score list and the runs.
// Start-up calls it once; the tests and tools that build the whole program do too.
#include <functional>
#include <memory>
#include <string>

#include "app/RunController.h"

class TDemoForm;
class TGameForm;
class TGameLogicForm;
class TMainForm;
class TPlaybackView;
class TScoreList;
class TShowForm;

// The parts of the program the main window drives.
struct TMainParts {
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;
  TShowForm* Screens = nullptr;
  // The text screens as the runs see them (Screens when none is given).
  IRunScreens* RunScreens = nullptr;
  std::unique_ptr<IRunRecorder> Recorder;
  // The captions and the pace of the recordings on the board (owned by the board).
  TPlaybackView* Playback = nullptr;
};

struct TProgramForms {
  TMainForm* Main = nullptr;
  TShowForm* Screens = nullptr;
  TGameLogicForm* Rules = nullptr;
  TGameForm* Board = nullptr;
  TDemoForm* Recorder = nullptr;
};

void JoinForms(const TProgramForms& Forms);

// What the recorder's part of the runs reaches besides the recorder and the list: the
// board's captions of the recordings, and the name the player entered last.
struct TRecorderLinks {
  TPlaybackView* Playback = nullptr;
  std::function<std::string()> PlayerName;
  // The rules whose last game's score and type name its replay file.
  TGameLogicForm* Rules = nullptr;
};

// The recorder's part of the runs, over the demo recorder and the games kept with the
// entries of Scores.
std::unique_ptr<IRunRecorder> MakeRecorderRuns(TDemoForm& Recorder, TScoreList& Scores, TRecorderLinks Links = {});
