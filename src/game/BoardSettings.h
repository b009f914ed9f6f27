#pragma once
// Makes the board and the sound follow the settings: the board panel's picture becomes
// the clean board background (with the grid lines when ShowGridLines is set), which is
// also saved as the board's clean background, and the sound effects are switched on
// or off from SoundEffectEnabled. Called when the main window is shown, after the
// options dialog closes with OK, and when a demo or replay starts and ends.
// Does only the sound part while the game board form does not exist.
void ApplyBoardSettings();
