#include "app/PlaybackView.h"

#include "game/BoardForm.h"
#include "game/GameState.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "platform/FormBuilder.h"
#include "support/TextUtils.h"
#include "support/Translation.h"

namespace {

const char* const ViewName = "PlaybackView";
constexpr int CaptionHeight = 14;

TLabel* MakeLine(TComponent* Owner, TGfxPanel* Panel, const char* Name, int Left, int Top, TColor Color) {
  auto* Label = Place<TLabel>(Owner, Panel, Name, Left, Top, BoardWidth - 4, CaptionHeight);
  Label->AutoSize = false;
  Label->Alignment = TAlignment::Center;
  Label->Transparent = true;
  Label->SetFont(MakeFont("MS Sans Serif", 11, true, Color));
  Label->SetVisible(false);
  Label->Loaded();
  return Label;
}

void SetLine(TLabel* Text, TLabel* Shadow, const std::string& Caption, bool Visible) {
  // The shadow first: the text is drawn over it.
  for (TLabel* Label : {Shadow, Text}) {
    if (Label->Caption() != Caption) Label->SetCaption(Caption);
    Label->SetVisible(Visible);
  }
}

std::string GameTime(int Frames) { return MinutesAndSeconds(Frames / GameFrameRate); }

}  // namespace

std::string KeptGameCaption(const std::string& Name, int Score, const std::string& Date) {
  // TRANSLATORS: the caption over a kept game while it plays: the player's name, the
  // score and the date of the game.
  return FillIn(_("%1 · %2 · %3"), {Name, std::to_string(Score), Date});
}

TPlaybackView& TPlaybackView::For(TGameForm& Board, TGameLogicForm* Rules) {
  if (auto* View = dynamic_cast<TPlaybackView*>(Board.FindComponent(ViewName))) {
    View->FRules = Rules;
    return *View;
  }
  return *new TPlaybackView(Board, Rules);
}

TPlaybackView::TPlaybackView(TGameForm& Board, TGameLogicForm* Rules)
    : TComponent(&Board), FBoard(Board), FRules(Rules) {
  Name = ViewName;
  TGfxPanel* Panel = Board.GamePanel;
  FCaptionShadow = MakeLine(this, Panel, "PlaybackCaptionShadow", 3, 3, clBlack);
  FCaption = MakeLine(this, Panel, "PlaybackCaption", 2, 2, clWhite);
  // The pace goes under the caption: the top of the well is empty for most of a game,
  // where the bottom holds the stack.
  const int Below = 2 + CaptionHeight;
  FStatusShadow = MakeLine(this, Panel, "PlaybackStatusShadow", 3, Below + 1, clBlack);
  FStatus = MakeLine(this, Panel, "PlaybackStatus", 2, Below, clYellow);
  // The board's frames count the recording's time and carry out a step's end.
  FBoardPerform = Panel->OnPerform;
  Panel->OnPerform = [this](TObject* Sender) {
    if (FBoardPerform) FBoardPerform(Sender);
    BoardFrame();
  };
  Loaded();
}

TPlaybackView::~TPlaybackView() {
  if (!FBoard.Destroying() && FBoard.GamePanel) FBoard.GamePanel->OnPerform = FBoardPerform;
}

void TPlaybackView::Begin(const std::string& Caption, bool Controls) {
  FPlaying = true;
  FControls = Controls;
  FPaused = false;
  FRate = 1;
  FFrames = 0;
  FStepTo = -1;
  FStoppedHere = false;
  FBrickBase = FBoard.Model().BrickCount();
  SetLine(FCaption, FCaptionShadow, Caption, true);
  ShowStatus();
}

void TPlaybackView::End() {
  if (!FPlaying) return;
  FPaused = false;
  FRate = 1;
  FStepTo = -1;
  if (FRules) FRules->TimeTicksPerTick = 1;
  FPlaying = false;
  SetLine(FCaption, FCaptionShadow, "", false);
  ShowStatus();
}

int TPlaybackView::Bricks() const { return FBoard.Model().BrickCount() - FBrickBase; }

void TPlaybackView::Carry(TPlaybackCommand Command) {
  if (!HasControls()) return;
  switch (Command) {
    case TPlaybackCommand::TogglePause:
      FPaused = !FPaused;
      FStepTo = -1;
      break;
    case TPlaybackCommand::Rate1: FRate = 1; break;
    case TPlaybackCommand::Rate2: FRate = 2; break;
    case TPlaybackCommand::Rate4: FRate = 4; break;
    case TPlaybackCommand::Step:
      if (!FPaused) {
        FPaused = true;
      } else {
        // On to the brick after the one that falls now (or the next one between two).
        FStepTo = FBoard.Model().BrickCount() + 1;
        FPaused = false;
      }
      break;
  }
  ApplyPace();
  ShowStatus();
}

void TPlaybackView::ApplyPace() {
  if (!FPlaying) return;
  // A step runs at the fastest pace: it only brings the next brick.
  const int Rate = FStepTo >= 0 ? 4 : FRate;
  if (FRules) FRules->TimeTicksPerTick = Rate;
  TGfxPanel* Panel = FBoard.GamePanel;
  if (FPaused) {
    if (Panel->FramesPerSec() != 0) {
      Panel->SetFramesPerSec(0);
      FStoppedHere = true;
    }
    return;
  }
  // The game stops the frames itself at its end: only a pause of the player's is undone.
  if (Panel->FramesPerSec() == 0 && !FStoppedHere) return;
  FStoppedHere = false;
  if (Panel->FramesPerSec() != GameFrameRate * Rate) Panel->SetFramesPerSec(GameFrameRate * Rate);
}

void TPlaybackView::BoardFrame() {
  if (!FPlaying) return;
  ++FFrames;
  if (FStepTo >= 0 && FBoard.Model().BrickCount() >= FStepTo) {
    FStepTo = -1;
    FPaused = true;
  }
  // A new round sets the board's own pace: the one asked for comes back at once.
  if (FControls) ApplyPace();
  // Only a changed text is drawn again.
  ShowStatus();
}

std::string TPlaybackView::CaptionText() const { return FCaption->Visible() ? FCaption->Caption() : ""; }

std::string TPlaybackView::StatusText() const { return FStatus->Visible() ? FStatus->Caption() : ""; }

void TPlaybackView::ShowStatus() {
  std::string Text;
  if (HasControls()) {
    // TRANSLATORS: the pace of a recording watched again: 1x, 2x or 4x.
    // xgettext:no-c-format
    const char* const Times = _("%1x");
    const std::string Pace = FPaused ? _("Paused") : FillIn(Times, {std::to_string(FRate)});
    // TRANSLATORS: under a recording: its pace, the brick reached and the game time.
    Text = FillIn(_("%1 · brick %2 · %3"), {Pace, std::to_string(Bricks()), GameTime(FFrames)});
  }
  SetLine(FStatus, FStatusShadow, Text, !Text.empty());
}
