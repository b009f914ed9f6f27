// The main window's keys, game controllers and focus: the screen's state goes to the
// input router, and what it answers is carried out here; and the start-menu highlight.
#include "app/GamePause.h"
#include "app/PlayerSettings.h"
#include "app/MainF.h"
#include "app/PlaybackView.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Wiper.h"
#include "support/SkipAndEscape.h"

// A fresh snapshot is built on every call, and any part that is missing (no runs before Join, no
// rules, playback or board) reads as false, so the router can be asked at any time.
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

// When the key repeat refuses the press, the key does nothing. Otherwise the router's answer is
// carried out first, and the repeat is scheduled only after that.
void TMainForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  if (!FKeyRepeat->Press(Key)) return;
  Carry(RouteKey(Key, ScreenState(), PlayerSettings().Keys), Key);
  FKeyRepeat->Schedule();
}

void TMainForm::FormKeyUp(TObject*, uint16_t& Key, TShiftState) { FKeyRepeat->Release(Key); }

void TMainForm::FormKeysLost(TObject*) { FKeyRepeat->ReleaseAll(); }

// A pad button brings no key of its own, so it passes 0 as the key.
void TMainForm::FormPadButton(TObject*, TPadButton Button) { Carry(RoutePadButton(Button, ScreenState()), 0); }

// Only losing the focus goes to the router. Coming back carries nothing out here.
void TMainForm::FormFocusChanged(bool Active) {
  if (!Active) Carry(RouteFocusLost(ScreenState(), PlayerSettings().PauseWhenLeft), 0);
}

void TMainForm::Carry(const TInputAction& Action, uint16_t Key) {
  TGameForm* Board = FParts.Board;
  // This is done before any action runs, whatever its kind, whenever the router sets the flag.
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
      // The player's setting decides whether the game ends at once or only after asking.
      if (PlayerSettings().Input.AskBeforeAbort)
        AskAbortGame();
      else
        Board->AbortGame();
      break;
    case TInputKind::TextScreenKey:
      // The key the screen refuses does what it does on any screen.
      if (!FParts.Screens || !FParts.Screens->TableKey(Key)) {
        // The router is asked again with AskTextScreen cleared, so it answers as though no text
        // screen wanted the key.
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
      // FTypedCodes gives a negative kind until a code is complete, and then nothing is forced.
      if (const int Kind = FTypedCodes.Typed(Key); Kind >= 0 && Board) Board->ForceNextKind(Kind);
      break;
  }
}

void TMainForm::TogglePause() {
  if (FParts.Board) ToggleGamePause(*FParts.Board);
}

void TMainForm::AskAbortGame() { ::AskAbortGame(*FParts.Board, *FParts.Rules, *ScoreList, *FRuns); }

int TMainForm::Highlighted() const {
  // The images are checked in order, so if several show at once the lowest entry wins. For
  // example, Start and Credits both visible gives 0.
  if (StartImage->Visible()) return 0;
  if (TopScoreImage->Visible()) return 1;
  if (CreditsImage->Visible()) return 2;
  return -1;
}

void TMainForm::Highlight(int Entry) {
  // Exactly one image shows for 0 to 2. Any other value, such as -1, hides all three.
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

// Moving the mouse over each paint box highlights its own entry.
void TMainForm::PaintBox1MouseMove(TObject*, TShiftState, int, int) { Highlight(0); }
void TMainForm::PaintBox2MouseMove(TObject*, TShiftState, int, int) { Highlight(1); }
void TMainForm::PaintBox3MouseMove(TObject*, TShiftState, int, int) { Highlight(2); }
// This shows only StartImage and leaves the other two images as they are.
void TMainForm::StartImageMouseMove(TObject*, TShiftState, int, int) { StartImage->Show(); }
