#pragma once
// Pausing the player's game from the main window, and the question that may come
// before Escape ends it.
class TGameForm;
class TGameLogicForm;
class TRunController;
class TScoreList;

// Pauses the board's game when it runs, else lets it go on.
void ToggleGamePause(TGameForm& Board);
// Pauses the game and asks the player whether to end it, saying when its score would
// enter Scores; Yes ends it, No lets it go on if it ran before. A game ended while the
// question is open (the window closed) is left alone.
void AskAbortGame(TGameForm& Board, TGameLogicForm& Rules, TScoreList& Scores, const TRunController& Runs);
