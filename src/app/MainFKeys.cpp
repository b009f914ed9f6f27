// The main window's keys, game controllers and focus: the screen's state goes to the
// input router, and what it answers is carried out here; and the start-menu highlight.
#include "app/AppState.h"
#include "app/KeyBindings.h"
#include "app/MainF.h"
#include "app/TextScreenForm.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Wiper.h"
#include "support/SkipAndEscape.h"

TScreenState TMainForm::ScreenState() const {
  TScreenState S;
  S.WipeActive = AnyWipeActive();
  S.FullScreen = FullScreen();
  S.TextScreen = TextScreenVisible();
  S.Board = BoardVisible();
  S.GameInProgress = GameInProgress;
  S.Replay = DemoPlaying;
  S.GamePlaying = FParts.Rules && FParts.Rules->TheGame->Playing();
  S.BoardRunning = FParts.Board && FParts.Board->GamePanel->FramesPerSec() != 0;
  S.Highlighted = Highlighted();
  return S;
}

void TMainForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  Carry(RouteKey(Key, ScreenState(), KeyBindings), Key);
}

void TMainForm::FormPadButton(TObject*, TPadButton Button) { Carry(RoutePadButton(Button, ScreenState()), 0); }

void TMainForm::FormFocusChanged(bool Active) {
  if (!Active) Carry(RouteFocusLost(ScreenState(), PauseWhenLeft), 0);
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
    case TInputKind::AbortGame: Board->AbortGame(); break;
    case TInputKind::TextScreenKey:
      // The key the screen refuses does what it does on any screen.
      if (!FParts.Screens || !FParts.Screens->TableKey(Key)) {
        TScreenState S = ScreenState();
        S.AskTextScreen = false;
        Carry(RouteKey(Key, S, KeyBindings), Key);
      }
      break;
    case TInputKind::ActivateHighlighted: ActivateHighlighted(); break;
    case TInputKind::Highlight: Highlight(Action.Arg); break;
    case TInputKind::TypedKey:
      if (const int Kind = FTypedCodes.Typed(Key); Kind >= 0 && Board) Board->ForceNextKind(Kind);
      break;
  }
}

void TMainForm::TogglePause() {
  if (!FParts.Board) return;
  TGfxPanel* Panel = FParts.Board->GamePanel;
  Panel->SetFramesPerSec(Panel->FramesPerSec() != 0 ? 0 : GameFrameRate);
  FParts.Board->ShowPaused(Panel->FramesPerSec() == 0);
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
