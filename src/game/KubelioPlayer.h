#pragma once
// The player of this game: its score is shown on the main window whenever it changes.
#include "game/PlayerUnit.h"

class TKubelioPlayer : public TPlayer {
 public:
  TKubelioPlayer();
  // Stores the score, then shows it in the main window's score label.
  void SetScore(int Value) override;
};
