#pragma once
// The window size the player chose (the WindowZoom setting), handed to the window
// system: at start-up, once the settings are loaded, and when the options change it.
void ApplyWindowZoom();
// The largest whole zoom the screen can show the main window at (at least 1).
int LargestWindowZoom();
