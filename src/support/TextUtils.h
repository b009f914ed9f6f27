#pragma once
// Number, date and time text shared by the screens and the score list.
#include <cstdint>
#include <string>

// Decimal text of Value with "0" put in front until it is at least Width long.
std::string ZeroPad(int Value, int Width);

// Today's local date as dd/mm/yy.
std::string TodayString();

// Seconds as hh:mm:ss; the hours grow beyond two digits when needed.
std::string SecondsToHMS(int Seconds);

// Seconds as m:ss; the minutes grow as needed.
std::string MinutesAndSeconds(int64_t Seconds);

// The characters of S in reverse order. Multi-byte UTF-8 characters stay whole.
std::string ReverseString(const std::string& S);

// The part of S before the last C, or S itself when C does not occur.
std::string CutAtLastChar(const std::string& S, char C);
