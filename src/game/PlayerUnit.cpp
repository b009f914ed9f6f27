/*
 * Base player whose SetScore only stores the value; overrides add display.
 */
#include "game/PlayerUnit.h"

TPlayer::TPlayer() = default;

void TPlayer::SetScore(int Value) { Score = Value; }
