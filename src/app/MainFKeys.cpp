// The main window's keys, game controllers and focus: the screen's state goes to the
// input router, and what it answers is carried out here; and the start-menu highlight.
#include <algorithm>

#include "app/PlayerSettings.h"
#include "app/MainF.h"
#include "app/PlaybackView.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Wiper.h"
#include "support/Host.h"
#include "support/SkipAndEscape.h"

TScreenState TMainForm::ScreenState() const {
  TScreenState S;
  S.WipeActive = AnyWipeActive();
  S.FullScreen = FullScreen();
  S.TextScreen = TextScreenVisible();
  S.Board = BoardVisible();
  S.GameInProgress = FRuns && FRuns->InProgress();
  S.Replay = FParts.Rules && FParts.Rules->TheGame->Replaying();
  S.PlaybackControls = FParts.Playback && FParts.Playback->HasControls();
  S.GamePlaying = FParts.Rules && FParts.Rules->TheGame->Playing();
  S.BoardRunning = FParts.Board && FParts.Board->GamePanel->FramesPerSec() != 0;
  S.Highlighted = Highlighted();
  return S;
}

namespace {

// The keys that repeat while held with the game's own repeat: the sideways moves. A
// held turn, drop or pause acts once.
bool RepeatsWhenHeld(uint16_t Key) {
  const std::optional<TBoardAction> Action = PlayerSettings().Keys.ActionFor(Key);
  return Action == TBoardAction::MoveLeft || Action == TBoardAction::MoveRight;
}

}  // namespace

void TMainForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  FollowKeyRepeat();
  if (!FKeyRepeat.Press(Key, RepeatsWhenHeld(Key), host::Host().GetTickCount())) return;
  Carry(RouteKey(Key, ScreenState(), PlayerSettings().Keys), Key);
  ScheduleKeyRepeat();
}

void TMainForm::FormKeyUp(TObject*, uint16_t& Key, TShiftState) {
  FKeyRepeat.Release(Key);
  ScheduleKeyRepeat();
}

void TMainForm::FormKeysLost(TObject*) {
  FKeyRepeat.ReleaseAll();
  ScheduleKeyRepeat();
}

void TMainForm::KeyRepeatTimerTimer(TObject*) {
  for (uint16_t Key : FKeyRepeat.Due(host::Host().GetTickCount())) Carry(RouteKey(Key, ScreenState(), PlayerSettings().Keys), Key);
  ScheduleKeyRepeat();
}

void TMainForm::FollowKeyRepeat() {
  FKeyRepeat.SetTiming(PlayerSettings().Input.OwnRepeat, static_cast<uint32_t>(PlayerSettings().Input.RepeatDelay),
                       static_cast<uint32_t>(PlayerSettings().Input.RepeatInterval));
}

void TMainForm::ScheduleKeyRepeat() {
  const std::optional<uint32_t> Wait = FKeyRepeat.UntilNext(host::Host().GetTickCount());
  if (Wait) KeyRepeatTimer->SetInterval(std::max<uint32_t>(*Wait, 1));
  KeyRepeatTimer->SetEnabled(Wait.has_value());
}

void TMainForm::FormPadButton(TObject*, TPadButton Button) { Carry(RoutePadButton(Button, ScreenState()), 0); }

void TMainForm::FormFocusChanged(bool Active) {
  if (!Active) Carry(RouteFocusLost(ScreenState(), PlayerSettings().PauseWhenLeft), 0);
}

void TMainForm::Carry(const TInputAction& Action, uint16_t Key) {
  TGameForm* Board = FParts.Board;
  if (Action.EndsMouseSteering && Board) Board->MouseSteering = false;
  switch (Action.Kind) {
    case TInputKind::None: break;
    case TInputKind::SkipWipe: RequestSkip(); break;
    case TInputKind::SkipWipeAndEscape: RequestSkip(); RequestEscape(); break;
    case TInputKind::LeaveFullScreen: BackToWindow(); break;
    case TInputKind::BoardCommand: if (Board) Board->PlayerCommand(Action.Arg); break;
    case TInputKind::TogglePause: TogglePause(); break;
    case TInputKind::Skip: RequestSkip(); break;
    case TInputKind::Escape: RequestEscape(); break;
    case TInputKind::ConfirmText: RequestSkip(); if (FParts.Screens) FParts.Screens->HideNameEdit(); break;
    case TInputKind::AbortReplay: FParts.Rules->TheGame->Abort(); break;
    case TInputKind::AbortGame:
      if (PlayerSettings().Input.AskBeforeAbort)
        AskAbortGame();
      else
        Board->AbortGame();
      break;
    case TInputKind::TextScreenKey:
      // The key the screen refuses does what it does on any screen.
      if (!FParts.Screens || !FParts.Screens->TableKey(Key)) {
        TScreenState S = ScreenState();
        S.AskTextScreen = false;
        Carry(RouteKey(Key, S, PlayerSettings().Keys), Key);
      }
      break;
    case TInputKind::ActivateHighlighted: ActivateHighlighted(); break;
    case TInputKind::Highlight: Highlight(Action.Arg); break;
    case TInputKind::Playback:
      if (FParts.Playback) FParts.Playback->Carry(static_cast<TPlaybackCommand>(Action.Arg));
      break;
    case TInputKind::TypedKey:
      if (const int Kind = FTypedCodes.Typed(Key); Kind >= 0 && Board) Board->ForceNextKind(Kind);
      break;
  }
}

void TMainForm::TogglePause() {
  if (!FParts.Board) return;
  TGfxPanel* Panel = FParts.Board->GamePanel;
  const bool Pausing = Panel->FramesPerSec() != 0;
  // Moves typed a moment before the pause and not yet shown are not carried out when it
  // ends: the player comes back to the brick as it was left.
  if (Pausing) FParts.Board->Model().DropQueuedMoves();
  Panel->SetFramesPerSec(Pausing ? 0 : GameFrameRate);
  FParts.Board->ShowPaused(Pausing);
}

void TMainForm::AskAbortGame() {
  TGameForm* Board = FParts.Board;
  TGfxPanel* Panel = Board->GamePanel;
  const bool WasRunning = Panel->FramesPerSec() != 0;
  if (WasRunning) TogglePause();
  const int Score = FParts.Rules->Player().Score;
  const std::string Question = AbortQuestion(Score, TopScorePosition(*ScoreList, Score));
  const host::TMsgResult Answer =
      host::Host().MessageBox(host::Host().ApplicationTitle(), Question, host::TMsgButtons::YesNo, host::TMsgIcon::Question);
  // The game may have been ended while the question was open (the window closed).
  if (!FRuns->InProgress() || !FParts.Rules->TheGame->Playing()) return;
  if (Answer == host::TMsgResult::Yes)
    Board->AbortGame();
  else if (WasRunning && Panel->FramesPerSec() == 0)
    TogglePause();
}

int TMainForm::Highlighted() const {
  if (StartImage->Visible()) return 0;
  if (TopScoreImage->Visible()) return 1;
  if (CreditsImage->Visible()) return 2;
  return -1;
}

void TMainForm::Highlight(int Entry) {
  StartImage->SetVisible(Entry == 0);
  TopScoreImage->SetVisible(Entry == 1);
  CreditsImage->SetVisible(Entry == 2);
}

void TMainForm::ActivateHighlighted() {
  switch (Highlighted()) {
    case 0: StartImageClick(this); break;
    case 1: TopScoreImageClick(this); break;
    case 2: CreditsImageClick(this); break;
    default: break;
  }
}

void TMainForm::PaintBox1MouseMove(TObject*, TShiftState, int, int) { Highlight(0); }
void TMainForm::PaintBox2MouseMove(TObject*, TShiftState, int, int) { Highlight(1); }
void TMainForm::PaintBox3MouseMove(TObject*, TShiftState, int, int) { Highlight(2); }
void TMainForm::StartImageMouseMove(TObject*, TShiftState, int, int) { StartImage->Show(); }
