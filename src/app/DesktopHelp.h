#pragma once
// The main window's part in the desktop's helps: the Help menu's "Keyboard Shortcuts"
// (also Ctrl+?) and "About Kubelio", and the game area's name and description for
// screen readers.
#include "app/GameAreaText.h"

class TMainForm;

// Adds the two items at the end of the Help menu and gives the game area its
// accessible name and description.
void AddDesktopHelp(TMainForm& Main);

// What the game area shows now, as the description is made from it.
TGameAreaState CurrentGameAreaState(const TMainForm& Main);
