// The one wait: it lets messages run until its condition holds, sleeps in the host
// between them, and ends with the program.
#include <gtest/gtest.h>

#include <vector>

#include "FakeHost.h"
#include "support/PumpUntil.h"

namespace {

TEST(PumpUntilTest, EndsWhenAMessageMakesTheConditionHold) {
  TFakeHost Host;
  bool Done = false;
  Host.Post(Host.Now + 2500, [&] { Done = true; });
  const uint32_t Started = Host.Now;
  EXPECT_TRUE(host::PumpUntil([&] { return Done; }));
  EXPECT_EQ(Host.Now - Started, 2500u) << "it sleeps until the message, not in steps of its own";
  // A condition that holds already costs no sleep.
  const int Waits = Host.WaitCount;
  EXPECT_TRUE(host::PumpUntil([] { return true; }));
  EXPECT_EQ(Host.WaitCount, Waits);
}

TEST(PumpUntilTest, WakesToAskAConditionNoMessageAnnounces) {
  TFakeHost Host;
  const uint32_t Started = Host.Now;
  std::vector<uint32_t> Asked;
  EXPECT_TRUE(host::PumpUntil(
      [&] {
        Asked.push_back(Host.Now - Started);
        return Host.Now - Started >= 250;
      },
      100));
  EXPECT_EQ(Asked, (std::vector<uint32_t>{0, 100, 200, 300}));
  // Waking at a fixed tick: once, at that tick.
  Asked.clear();
  const uint32_t At = Host.Now + 700;
  EXPECT_TRUE(host::PumpUntilTick([&] { return Host.Now >= At; }, At));
  EXPECT_EQ(Host.Now, At);
}

TEST(PumpUntilTest, EndsWithTheProgram) {
  TFakeHost Host;
  Host.Post(Host.Now + 3000, [&] { Host.Terminate(); });
  int Asked = 0;
  EXPECT_FALSE(host::PumpUntil([&] {
    ++Asked;
    return false;
  }));
  EXPECT_GT(Asked, 1);
  EXPECT_TRUE(Host.Terminated());
}

}  // namespace
