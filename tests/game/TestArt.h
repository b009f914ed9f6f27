#pragma once
// The board's pictures for tests. The program's own art is registered when the test
// program carries it; any picture still missing is drawn here from the brick shapes
// below, so that the board can be built either way.
#include <array>
#include <string>

// The brick shapes the board must read from its pictures, frame by frame, rows from
// top to bottom separated by blanks: '#' solid, '.' empty.
extern const std::array<std::array<std::string, 4>, 7> BrickShapeTable;

// Registers the embedded art (when linked) and draws whatever is missing. Idempotent.
void RegisterBoardArt();
