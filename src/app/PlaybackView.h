#pragma once
// What the board shows while a recording plays, and the player's hold on its pace.
//
// A caption at the top of the board says what plays (the demonstration, the replay of
// the last game, or a kept game with its player's name, score and date), so that a
// recording is never mistaken for the player's own game. A recording the player chose
// to watch again (not the demonstration) can also be paused, played at 1x, 2x or 4x,
// and stepped brick by brick; a line under the caption gives the pace, the brick and
// the game time reached. A replay carries out each recorded command where
// the falling brick reaches its recorded place, so the pace changes only how fast the
// board frames come, never what they show or how the game ends.
#include <string>

#include "platform/Controls.h"

class TGameForm;
class TGameLogicForm;

// What a key or a menu item asks of the playback.
enum class TPlaybackCommand { TogglePause, Rate1, Rate2, Rate4, Step };

class TPlaybackView : public TComponent {
 public:
  // The view of Board's recordings, owned by Board: made on first use, and one for
  // the board's whole life however often the program's parts are joined.
  static TPlaybackView& For(TGameForm& Board, TGameLogicForm* Rules);
  ~TPlaybackView() override;

  // A recording begins: Caption names it; with Controls the player can pause, speed
  // and step it. It plays at 1x, not paused.
  void Begin(const std::string& Caption, bool Controls);
  // The recording has ended: the captions go and the board's pace is its own again.
  void End();
  bool Playing() const { return FPlaying; }
  bool HasControls() const { return FPlaying && FControls; }

  // Carries out Command (nothing unless the recording has controls). A step plays on
  // to the next brick and pauses there; from a running recording it pauses first.
  void Carry(TPlaybackCommand Command);
  bool Paused() const { return FPaused; }
  // 1, 2 or 4.
  int Rate() const { return FRate; }
  // The bricks of the recording so far and its game time in board frames (each
  // 1/GameFrameRate s of the game as it was played).
  int Bricks() const;
  int Frames() const { return FFrames; }

  // What the captions say now (for tests and screen readers).
  std::string CaptionText() const;
  std::string StatusText() const;

 private:
  TPlaybackView(TGameForm& Board, TGameLogicForm* Rules);
  void BoardFrame();
  // Sets the board's frame rate (and the Time round's clock) to the pace asked for.
  void ApplyPace();
  void ShowStatus();

  TGameForm& FBoard;
  TGameLogicForm* FRules;
  TNotifyEvent FBoardPerform;
  // Each caption is drawn twice, a shadow under the text, readable over any brick.
  TLabel* FCaption = nullptr;
  TLabel* FCaptionShadow = nullptr;
  TLabel* FStatus = nullptr;
  TLabel* FStatusShadow = nullptr;
  bool FPlaying = false;
  bool FControls = false;
  bool FPaused = false;
  int FRate = 1;
  int FFrames = 0;
  int FBrickBase = 0;
  // A step pauses again when the board's brick count reaches this (-1: no step).
  int FStepTo = -1;
  // The board's frames stand because the player paused them here.
  bool FStoppedHere = false;
};

// The caption of a kept game: its player's name, score and date.
std::string KeptGameCaption(const std::string& Name, int Score, const std::string& Date);
