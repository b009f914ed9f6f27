// The main window's keyboard: the key map of play, the start-menu highlight and the
// typed brick codes.
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/MaskedImage.h"
#include "gfx/Wiper.h"
#include "support/SkipAndEscape.h"

int TMainForm::TypedCodeKind(const std::string& Keys) {
  static const struct {
    const char* Code;
    int Kind;
  } Codes[] = {{"WHB", 0}, {"XLK", 1}, {"BBL", 2}, {"BLB", 3}, {"IFG", 4}, {"YJA", 5}, {"QNU", 6}};
  for (const auto& C : Codes)
    if (Keys == C.Code) return C.Kind;
  return -1;
}

void TMainForm::TypedKey(uint16_t Key) {
  TypedKeys += static_cast<char>(Key & 0xFF);
  const int Kind = TypedCodeKind(TypedKeys);
  if (Kind >= 0) {
    if (GameForm) GameForm->ForceNextKind(Kind);
  }
  // Codes are read in groups of three keys counted from program start, so a stray
  // key shifts every later code out of step until the count comes round again.
  TypedKeyCount = (TypedKeyCount + 1) % 3;
  if (TypedKeyCount == 0) TypedKeys.clear();
}

void TMainForm::QueueBoardCommand(int Code) {
  if (GameForm) GameForm->QueueCommand(Code);
}

void TMainForm::TogglePause() {
  if (!GameForm) return;
  TGfxPanel* Board = GameForm->GamePanel;
  Board->SetFramesPerSec(Board->FramesPerSec() != 0 ? 0 : GameFrameRate);
  GameForm->ShowPaused(Board->FramesPerSec() == 0);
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

void TMainForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) { KeyRole(Key, KeyBindings); }

void TMainForm::KeyRole(uint16_t Key, const TKeyBindings& Bindings) {
  if (AnyWipeActive()) {
    RequestSkip();
    // Escape on a text screen that is still wiping in leaves it as well.
    if (Key == VK_ESCAPE && TextScreenVisible()) RequestEscape();
    return;
  }
  if (GameForm) GameForm->MouseSteering = false;
  // Escape always brings the window back from full screen, whatever it is bound to.
  if (Key == VK_ESCAPE && FullScreen()) {
    BackToWindow();
    return;
  }
  const std::optional<TBoardAction> Action = Bindings.ActionFor(Key);
  if (Action && BoardAction(*Action, Key)) return;
  ScreenKey(Key, Action.has_value());
}

bool TMainForm::BoardAction(TBoardAction Action, uint16_t Key) {
  const bool OnBoard = BoardVisible() && !TextScreenVisible();
  switch (Action) {
    case TBoardAction::MoveLeft:
      // Queued even while no board shows: the queue is emptied when a try starts.
      if (!DemoPlaying) QueueBoardCommand(cmdMoveLeft);
      return true;
    case TBoardAction::MoveRight:
      if (!DemoPlaying) QueueBoardCommand(cmdMoveRight);
      return true;
    case TBoardAction::Pause:
      if (!DemoPlaying) TogglePause();
      return true;
    case TBoardAction::Rotate:
      if (!OnBoard) return false;
      if (DemoPlaying) return true;
      if (Key == VK_RETURN || Key == VK_SPACE) {
        // The confirming keys also end the pause after a game, and do not turn a brick
        // that the pause holds.
        if (!GameLogicForm->TheGame->Playing())
          RequestSkip();
        else if (GameForm->GamePanel->FramesPerSec() != 0)
          QueueBoardCommand(cmdRotate);
      } else {
        QueueBoardCommand(cmdRotate);
      }
      return true;
    case TBoardAction::Drop:
      if (!OnBoard) return false;
      if (!DemoPlaying) QueueBoardCommand(cmdDrop);
      return true;
    case TBoardAction::Abort:
      if (!OnBoard) return false;
      // During play the abort ends the game, also while it is paused or clearing rows.
      // Once the game is over it ends the "Game Over" pause as Enter does: a top score
      // is still entered, so a player never loses one to a reflex.
      if (DemoPlaying)
        GameLogicForm->TheGame->Abort();
      else if (GameLogicForm->TheGame->Playing())
        GameForm->AbortGame();
      else
        RequestSkip();
      return true;
  }
  return false;
}

void TMainForm::ScreenKey(uint16_t Key, bool Bound) {
  const bool Board = BoardVisible();
  const bool Text = TextScreenVisible();
  // The top-score table picks an entry to watch with these keys.
  if (Text && Links.TableKey && Links.TableKey(Key)) return;
  switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
      if (DemoPlaying) break;
      if (Text) {
        RequestSkip();
        if (Links.HideNameEdit) Links.HideNameEdit();
      } else if (Board) {
        // A confirming key that no longer rotates still ends the pause after a game.
        if (!GameLogicForm->TheGame->Playing()) RequestSkip();
      } else {
        ActivateHighlighted();
      }
      break;
    case VK_ESCAPE:
      // A text screen lies over the board while it is up (a round message, the name
      // entry after the game): Escape leaves the screen.
      if (Text)
        RequestEscape();
      else if (Board && !DemoPlaying && !GameLogicForm->TheGame->Playing())
        RequestSkip();
      break;
    case VK_UP:
    case VK_DOWN:
      if (DemoPlaying || Text || Board) break;
      if (Highlighted() >= 0) Highlight((Highlighted() + (Key == VK_UP ? 2 : 1)) % 3);
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
      break;
    default:
      // A key that steers the brick is no letter of a brick code.
      if (!Bound) TypedKey(Key);
      break;
  }
}

void TMainForm::PaintBox1MouseMove(TObject*, TShiftState, int, int) { Highlight(0); }
void TMainForm::PaintBox2MouseMove(TObject*, TShiftState, int, int) { Highlight(1); }
void TMainForm::PaintBox3MouseMove(TObject*, TShiftState, int, int) { Highlight(2); }
void TMainForm::StartImageMouseMove(TObject*, TShiftState, int, int) { StartImage->Show(); }
