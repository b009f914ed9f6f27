/*
 * Score display hook: the base call must store Value before Score is read.
 */
#include "game/KubelioPlayer.h"

#include "game/ShellLink.h"

TKubelioPlayer::TKubelioPlayer() = default;

void TKubelioPlayer::SetScore(int Value) {
  TPlayer::SetScore(Value);
  Shell().ShowScore(Score);
}
