#include "support/AnsiText.h"

#include <cstdint>

namespace {

// The characters of the bytes 0x80 to 0x9F. The five bytes the code page leaves
// unassigned stand for the control characters of the same number, as Windows reads them.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t AnsiToChar(unsigned char Byte) {
  if (Byte >= 0x80 && Byte < 0xA0) return HighControls[Byte - 0x80];
  return Byte;
}

// The byte for Char, or '?' when the code page has none.
char CharToAnsi(char32_t Char) {
  if (Char < 0x80 || (Char >= 0xA0 && Char <= 0xFF)) return static_cast<char>(Char);
  for (int Index = 0; Index < 32; ++Index)
    if (HighControls[Index] == Char) return static_cast<char>(0x80 + Index);
  return '?';
}

void AppendUtf8(std::string& Out, char32_t Char) {
  if (Char < 0x80) {
    Out += static_cast<char>(Char);
  } else if (Char < 0x800) {
    Out += static_cast<char>(0xC0 | (Char >> 6));
    Out += static_cast<char>(0x80 | (Char & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Char >> 12));
    Out += static_cast<char>(0x80 | ((Char >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Char & 0x3F));
  }
}

// Decodes one character at Pos and moves Pos past it. Returns false for a byte that
// does not start a valid, shortest-form sequence; Pos then moves past that byte only.
bool NextUtf8(std::string_view Text, size_t& Pos, char32_t& Char) {
  const unsigned char Lead = static_cast<unsigned char>(Text[Pos]);
  int Length = 0;
  char32_t Min = 0;
  if (Lead < 0x80) {
    Char = Lead;
    ++Pos;
    return true;
  } else if ((Lead & 0xE0) == 0xC0) {
    Length = 2, Min = 0x80, Char = Lead & 0x1F;
  } else if ((Lead & 0xF0) == 0xE0) {
    Length = 3, Min = 0x800, Char = Lead & 0x0F;
  } else if ((Lead & 0xF8) == 0xF0) {
    Length = 4, Min = 0x10000, Char = Lead & 0x07;
  } else {
    ++Pos;
    return false;
  }
  if (Pos + Length > Text.size()) {
    ++Pos;
    return false;
  }
  for (int Index = 1; Index < Length; ++Index) {
    const unsigned char Next = static_cast<unsigned char>(Text[Pos + Index]);
    if ((Next & 0xC0) != 0x80) {
      ++Pos;
      return false;
    }
    Char = (Char << 6) | (Next & 0x3F);
  }
  if (Char < Min || Char > 0x10FFFF || (Char >= 0xD800 && Char <= 0xDFFF)) {
    ++Pos;
    return false;
  }
  Pos += Length;
  return true;
}

}  // namespace

std::string AnsiToUtf8(std::string_view Ansi) {
  std::string Result;
  Result.reserve(Ansi.size());
  for (char Byte : Ansi) AppendUtf8(Result, AnsiToChar(static_cast<unsigned char>(Byte)));
  return Result;
}

std::string Utf8ToAnsi(std::string_view Utf8) {
  std::string Result;
  Result.reserve(Utf8.size());
  size_t Pos = 0;
  while (Pos < Utf8.size()) {
    char32_t Char = 0;
    Result += NextUtf8(Utf8, Pos, Char) ? CharToAnsi(Char) : '?';
  }
  return Result;
}
