#pragma once
// Loading and saving the player's settings. They are one value while the program runs
// (app/PlayerSettings.h) and live in the per-user settings store between runs; they are
// read once at start-up and written once after the message loop has ended.
#include <optional>
#include <string>

struct TPlayerSettings;

// Reads every setting from the store; a missing or damaged value keeps its default.
TPlayerSettings LoadSettings();
// Writes every setting of Settings back. A store that cannot be written is reported to
// the user.
void SaveSettings(const TPlayerSettings& Settings);

// The title the settings key is named after: the executable's file name without its
// folder and without everything from its first "." on, the first character upper case
// and the rest lower case ("kubelio" and "KUBELIO.EXE" both give "Kubelio").
std::string SettingsTitle(const std::string& ExecutablePath);

// The reading rules of stored numbers: "0x" or "0X" followed by hexadecimal digits (only
// when the text is longer than two characters), a decimal integer with an optional sign,
// or "$" followed by hexadecimal digits; anything else, or nothing at all, gives Default.
int ReadStoredInteger(const std::optional<std::string>& Text, int Default);
// A stored Boolean is a stored integer that is true when not 0.
bool ReadStoredBoolean(const std::optional<std::string>& Text, bool Default);
// The stored score-list folder: one blank stands for "none", as does a missing value.
std::string ReadStoredPath(const std::optional<std::string>& Text);

std::string WriteStoredInteger(int Value);
std::string WriteStoredBoolean(bool Value);
std::string WriteStoredPath(const std::string& Path);
