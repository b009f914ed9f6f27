#pragma once
// Conversion between the program's UTF-8 text and the 8-bit Windows-1252 text of the
// score file, so files written by copies of the game on other systems read the same.
#include <string>
#include <string_view>

std::string AnsiToUtf8(std::string_view Ansi);

// Characters that Windows-1252 cannot hold, and bytes that are not valid UTF-8,
// become "?", one for each.
std::string Utf8ToAnsi(std::string_view Utf8);
