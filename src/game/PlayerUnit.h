#pragma once
// The player: the running score of the current game. Every change of the score goes
// through SetScore, which the main window's player overrides to show it.
#include <string>

#include "support/Classes.h"

class TPlayer : public TObject {
 public:
  TPlayer();
  virtual void SetScore(int Value);

  // The top-score entry takes its name from its own edit field instead.
  std::string Name = "John Doe";
  // Points in the current game; read it, change it only through SetScore.
  int Score = 0;
};
