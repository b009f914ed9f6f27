#pragma once
// Replay files on the player's disk: saving a game as one where the player chooses,
// and reading one back, with a word to the player whenever either cannot be done.
// The layout is in game/ReplayFile.h.
#include <optional>
#include <string>

#include "game/ReplayFile.h"

// Asks where to save Replay (a name made of the player's name and score is offered)
// and writes it there in one step, adding the extension to a name without one. False
// when the player cancelled or the file could not be written (the player was told).
bool SaveReplayAs(const TReplayFile& Replay);
// Asks which replay file to open: its path, or "" when the player cancelled.
std::string ChooseReplayToOpen();
// The replay file at Path, or nothing when it cannot be read or is not a whole replay
// of a version this program knows; the player is told why, and nothing else changes.
std::optional<TReplayFile> ReadReplayFile(const std::string& Path);
// Tells the player that the replay file at Path cannot be watched, and Why.
void TellReplayRefused(const std::string& Path, const std::string& Why);
