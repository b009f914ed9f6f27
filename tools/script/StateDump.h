#pragma once
// The program's state as one line of JSON, for the script's "dump" command.
#include <string>

class THeadlessBackend;

// The state now; message boxes and sounds are those since the last call (the call
// clears them from the backend's records).
std::string DumpState(THeadlessBackend& Backend);

// Text as a JSON string literal, quotes included.
std::string JsonString(const std::string& Text);
