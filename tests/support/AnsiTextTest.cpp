#include <gtest/gtest.h>

#include "support/AnsiText.h"

namespace {

TEST(AnsiText, EveryByteSurvivesTheRoundTrip) {
  for (int Byte = 0; Byte < 256; ++Byte) {
    const std::string Ansi(1, static_cast<char>(Byte));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(Ansi)), Ansi) << Byte;
  }
}

TEST(AnsiText, TheCodePagesOwnCharacters) {
  EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");        // euro sign
  EXPECT_EQ(AnsiToUtf8("\x9F"), "\xC5\xB8");            // Y with diaeresis
  EXPECT_EQ(AnsiToUtf8("\xE9"), "\xC3\xA9");            // e acute
  EXPECT_EQ(AnsiToUtf8("ZKR"), "ZKR");
  EXPECT_EQ(Utf8ToAnsi("\xE2\x80\x9C" "A" "\xE2\x80\x9D"), "\x93" "A" "\x94");  // curly quotes
}

TEST(AnsiText, WhatDoesNotFitBecomesOneQuestionMarkEach) {
  struct Case {
    const char* Utf8;
    const char* Ansi;
  };
  for (const Case& C : {Case{"\xE2\x98\x83", "?"},                  // a snowman
                        Case{"\xF0\x9F\x98\x80" "x", "?x"},          // an emoji
                        Case{"\xC4\x8C" "ech", "?ech"},              // C with caron
                        Case{"\xC2\x85", "?"},                       // a control character
                        Case{"a\xFF" "b", "a?b"},                    // not UTF-8 at all
                        Case{"\xC3", "?"},                           // cut short
                        Case{"\xC0\xAF", "??"},                      // over-long form
                        Case{"\xED\xA0\x80", "???"}})                // a surrogate
    EXPECT_EQ(Utf8ToAnsi(C.Utf8), C.Ansi) << C.Utf8;
}

}  // namespace
