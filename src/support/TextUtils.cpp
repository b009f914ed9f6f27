#include "support/TextUtils.h"

#include "support/Host.h"

std::string ZeroPad(int Value, int Width) {
  std::string Result = std::to_string(Value);
  if (static_cast<int>(Result.size()) < Width) Result.insert(0, Width - Result.size(), '0');
  return Result;
}

std::string TodayString() {
  const host::TDate Today = host::Host().LocalDate();
  return ZeroPad(Today.Day, 2) + "/" + ZeroPad(Today.Month, 2) + "/" + ZeroPad(Today.Year % 100, 2);
}

std::string SecondsToHMS(int Seconds) {
  return ZeroPad(Seconds / 3600, 2) + ":" + ZeroPad((Seconds / 60) % 60, 2) + ":" +
         ZeroPad(Seconds % 60, 2);
}

std::string MinutesAndSeconds(int64_t Seconds) {
  return std::to_string(Seconds / 60) + ":" + ZeroPad(static_cast<int>(Seconds % 60), 2);
}

std::string ReverseString(const std::string& S) {
  // Walks the characters from the back; a character is a lead byte with the
  // continuation bytes (10xxxxxx) that follow it. Stray continuation bytes without a
  // lead byte before them are moved one by one.
  std::string Result;
  Result.reserve(S.size());
  size_t End = S.size();
  while (End > 0) {
    size_t Begin = End - 1;
    while (Begin > 0 && End - Begin < 4 && (static_cast<unsigned char>(S[Begin]) & 0xC0) == 0x80)
      --Begin;
    // Only a lead byte (11xxxxxx) starts a character of several bytes.
    if (End - Begin > 1 && static_cast<unsigned char>(S[Begin]) < 0xC0) Begin = End - 1;
    Result.append(S, Begin, End - Begin);
    End = Begin;
  }
  return Result;
}

std::string CutAtLastChar(const std::string& S, char C) {
  const size_t Pos = S.rfind(C);
  return Pos == std::string::npos ? S : S.substr(0, Pos);
}
