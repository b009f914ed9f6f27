#pragma once
// The application's state as the tests that run many games in one process need it
// put back. The player's settings are one value (app/PlayerSettings.h); the run state
// belongs to the run controller, which each joining of the forms makes anew.

// Puts the player's settings, and the game's state (ResetGlobalsForTests), back to
// their start values.
void ResetAppStateForTests();
