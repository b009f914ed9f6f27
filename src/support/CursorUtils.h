#pragma once
// Moves the pointer to where it already is, so that the window under it gets a mouse
// move and shows a just-changed cursor shape at once.
void RefreshCursor();
