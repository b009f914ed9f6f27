#pragma once
// What the engine's tests share: the headless backend with its virtual clock, queued
// message-box answers and the flags of the support units put back before every test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ErrorReports.h"
#include "support/SkipAndEscape.h"

inline THeadlessBackend& Headless() { return static_cast<THeadlessBackend&>(Backend()); }

inline void SetDisplayDepth(int Bits) { Headless().SetDisplayDepth(Bits); }

inline void AnswerNextMessageBoxes(host::TMsgResult Answer, int Count) {
  for (int N = 0; N < Count; ++N) Headless().QueueAnswer(Answer);
}

inline std::vector<std::string> MessageBoxTexts() {
  std::vector<std::string> Texts;
  for (const auto& Box : Headless().MessageBoxes()) Texts.push_back(Box.Text);
  return Texts;
}

inline std::vector<std::string> MessageBoxCaptions() {
  std::vector<std::string> Captions;
  for (const auto& Box : Headless().MessageBoxes()) Captions.push_back(Box.Caption);
  return Captions;
}

// Writes a 1-by-1 8-bit bitmap file with the colour table Colors into the test's
// temporary folder and returns its path.
inline std::string WritePaletteBmp(const std::string& Name, const std::vector<TColor>& Colors) {
  std::vector<uint8_t> B = {'B', 'M'};
  const auto Put16 = [&](uint32_t V) {
    B.push_back(V & 255);
    B.push_back((V >> 8) & 255);
  };
  const auto Put32 = [&](uint32_t V) {
    Put16(V & 0xFFFF);
    Put16(V >> 16);
  };
  const uint32_t Offset = 14 + 40 + 4 * static_cast<uint32_t>(Colors.size());
  Put32(Offset + 4), Put32(0), Put32(Offset);
  Put32(40), Put32(1), Put32(1), Put16(1), Put16(8), Put32(0), Put32(4), Put32(2835), Put32(2835);
  Put32(static_cast<uint32_t>(Colors.size())), Put32(0);
  for (TColor C : Colors) {
    B.push_back(static_cast<uint8_t>(BlueOf(C)));
    B.push_back(static_cast<uint8_t>(GreenOf(C)));
    B.push_back(static_cast<uint8_t>(RedOf(C)));
    B.push_back(0);
  }
  Put32(0);  // the one pixel, padded to four bytes
  const std::string Path = testing::TempDir() + Name;
  std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(B.data()), B.size());
  return Path;
}

inline uint32_t Now() { return host::Host().GetTickCount(); }

// Handles messages on the virtual clock until Milliseconds have passed.
inline void RunFor(uint32_t Milliseconds) {
  const uint32_t Deadline = Now() + Milliseconds;
  while (static_cast<int32_t>(Now() - Deadline) < 0) host::Host().WaitForEvent(Deadline);
}

class GfxTest : public testing::Test {
 protected:
  void SetUp() override { ResetState(); }
  void TearDown() override { ResetState(); }
  static void ResetState() {
    Headless().Reset();
    Headless().SetDisplayDepth(24);
    ResetFlowControlForTests();
    ResetErrorLatchForTests();
  }
};
