// The main window's keyboard: the key map of play, the start-menu highlight and the
// typed brick codes.
#include "app/AppState.h"
#include "app/MainF.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "gfx/SImage.h"
#include "gfx/Wiper.h"
#include "support/vorlapFlowControl.h"

namespace {
constexpr uint16_t VK_P = 'P';
}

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

void TMainForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  if (AnyWipeActive()) {
    RequestSkip();
    // Escape on a text screen that is still wiping in leaves it as well.
    if (Key == VK_ESCAPE && TextScreenVisible()) RequestEscape();
    return;
  }
  if (GameForm) GameForm->MouseSteering = false;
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
        if (GameLogicForm->TheGame->Playing()) {
          if (GameForm->GamePanel->FramesPerSec() != 0) QueueBoardCommand(cmdRotate);
        } else {
          RequestSkip();
        }
      } else {
        ActivateHighlighted();
      }
      break;
    case VK_ESCAPE:
      // A text screen lies over the board while it is up (a round message, the name
      // entry after the game): Escape leaves the screen. During play Escape ends the
      // game, also while it is paused or clearing rows. Once the game is over, Escape
      // ends the "Game Over" pause as Enter does: a top score is still entered, so a
      // player never loses one to a reflex.
      if (FullScreen()) {
        BackToWindow();
      } else if (Text) {
        RequestEscape();
      } else if (Board) {
        if (DemoPlaying)
          GameLogicForm->TheGame->Abort();
        else if (GameLogicForm->TheGame->Playing())
          GameForm->AbortGame();
        else
          RequestSkip();
      }
      break;
    case VK_LEFT:
      // Queued even while no board shows: the queue is emptied when a try starts.
      if (!DemoPlaying) QueueBoardCommand(cmdMoveLeft);
      break;
    case VK_RIGHT:
      if (!DemoPlaying) QueueBoardCommand(cmdMoveRight);
      break;
    case VK_UP:
      if (DemoPlaying || Text) break;
      if (Board)
        QueueBoardCommand(cmdRotate);
      else if (Highlighted() >= 0)
        Highlight((Highlighted() + 2) % 3);
      break;
    case VK_DOWN:
      if (DemoPlaying || Text) break;
      if (Board)
        QueueBoardCommand(cmdDrop);
      else if (Highlighted() >= 0)
        Highlight((Highlighted() + 1) % 3);
      break;
    case VK_DELETE:
      break;
    case VK_P:
      if (!DemoPlaying) TogglePause();
      break;
    default:
      TypedKey(Key);
      break;
  }
}

void TMainForm::PaintBox1MouseMove(TObject*, TShiftState, int, int) { Highlight(0); }
void TMainForm::PaintBox2MouseMove(TObject*, TShiftState, int, int) { Highlight(1); }
void TMainForm::PaintBox3MouseMove(TObject*, TShiftState, int, int) { Highlight(2); }
void TMainForm::StartImageMouseMove(TObject*, TShiftState, int, int) { StartImage->Show(); }
