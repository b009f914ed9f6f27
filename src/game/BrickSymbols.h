#pragma once
// Distinguishable bricks: every cell of each of the seven brick kinds can carry a
// simple symbol of its own (a ring, a cross, a square, ...; pictures "BrickSymbol0" to
// "BrickSymbol6"), so that the kinds are told apart without their colours. The symbols
// go into the brick pictures and the settled-cell pictures themselves, so the falling
// brick, the preview and the settled cells all show them, and the shapes read from the
// pictures stay as they are.
class TGameForm;

// Gives the brick sprites and the settled-cell images of Form their plain pictures, or
// the pictures with the symbols when WithSymbols.
void ApplyBrickSymbols(TGameForm& Form, bool WithSymbols);
