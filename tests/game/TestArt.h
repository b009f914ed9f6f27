#pragma once
// The board's pictures for tests. The program's own art is registered when the test
// program carries it; any picture still missing is drawn here from the board model's
// brick shapes, so that the board can be built either way.

// Registers the embedded art (when linked) and draws whatever is missing. Idempotent.
void RegisterBoardArt();
