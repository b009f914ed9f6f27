#include "app/GamePause.h"

#include <string>

#include "app/InputOptions.h"
#include "app/RunController.h"
#include "game/BoardForm.h"
#include "game/GameController.h"
#include "game/GameState.h"
#include "game/KubelioPlayer.h"
#include "game/RulesForm.h"
#include "gfx/GfxPanel.h"
#include "support/Host.h"

void ToggleGamePause(TGameForm& Board) {
  TGfxPanel* Panel = Board.GamePanel;
  const bool Pausing = Panel->FramesPerSec() != 0;
  // Moves typed a moment before the pause and not yet shown are not carried out when it
  // ends: the player comes back to the brick as it was left.
  if (Pausing) Board.Model().DropQueuedMoves();
  Panel->SetFramesPerSec(Pausing ? 0 : GameFrameRate);
  Board.ShowPaused(Pausing);
}

void AskAbortGame(TGameForm& Board, TGameLogicForm& Rules, TScoreList& Scores, const TRunController& Runs) {
  TGfxPanel* Panel = Board.GamePanel;
  const bool WasRunning = Panel->FramesPerSec() != 0;
  if (WasRunning) ToggleGamePause(Board);
  const int Score = Rules.Player().Score;
  const std::string Question = AbortQuestion(Score, TopScorePosition(Scores, Score));
  const host::TMsgResult Answer =
      host::Host().MessageBox(host::Host().ApplicationTitle(), Question, host::TMsgButtons::YesNo, host::TMsgIcon::Question);
  // The game may have been ended while the question was open (the window closed).
  if (!Runs.InProgress() || !Rules.TheGame->Playing()) return;
  if (Answer == host::TMsgResult::Yes)
    Board.AbortGame();
  else if (WasRunning && Panel->FramesPerSec() == 0)
    ToggleGamePause(Board);
}
