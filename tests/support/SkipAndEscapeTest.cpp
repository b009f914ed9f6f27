/*
 * Tests the skip and escape flow control against a fake host that keeps a tick clock, a queue of
 * posted messages, and counts of processing passes, waits and sleeps. A request only counts once
 * its kind is enabled, and setting or reading one lets queued messages run. Wait takes seconds and
 * ends early on a request or on termination, handling other messages meanwhile. Delay takes
 * milliseconds, handles no messages and is never cut short.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "support/SkipAndEscape.h"

namespace {

class FlowControlTest : public testing::Test {
 protected:
  // The flow state is global, so resetting it on both sides keeps one test's enabled flags or
  // requests out of the next.
  void SetUp() override { ResetFlowControlForTests(); }
  void TearDown() override { ResetFlowControlForTests(); }
  TFakeHost Host;
};

TEST_F(FlowControlTest, RequestsBeforeEnablingAreIgnored) {
  RequestSkip();
  RequestEscape();
  EXPECT_FALSE(SkipRequested());
  EXPECT_FALSE(EscapeRequested());
  EnableSkip();
  RequestEscape();
  EXPECT_FALSE(EscapeRequested()) << "enabling skip must not enable escape";
  RequestSkip();
  EXPECT_TRUE(SkipRequested());
}

TEST_F(FlowControlTest, RequestSkipLetsWaitingMessagesRunOnce) {
  EnableSkip();
  bool Ran = false;
  Host.Post(0, [&] { Ran = true; });
  RequestSkip();
  EXPECT_TRUE(Ran);
  EXPECT_EQ(Host.ProcessCount, 1);
}

TEST_F(FlowControlTest, ClearingEndsOneRequestOrBoth) {
  EnableSkipAndEscape();
  RequestSkip();
  RequestEscape();
  ClearSkip();
  EXPECT_FALSE(SkipRequested());
  EXPECT_TRUE(EscapeRequested());
  EXPECT_TRUE(SkipOrEscapeRequested());
  RequestSkip();
  ClearEscape();
  EXPECT_TRUE(SkipRequested());
  EXPECT_FALSE(EscapeRequested());
  RequestEscape();
  ClearRequests();
  EXPECT_FALSE(SkipOrEscapeRequested());
}

TEST_F(FlowControlTest, ReadingARequestHandlesMessagesBeforeAndAfter) {
  EnableSkip();
  // A click waiting in the queue is seen by the read that handles it.
  Host.Post(0, [] { RequestSkip(); });
  EXPECT_TRUE(SkipRequested());
  // One pass runs the queued click before the read, and at least one more follows it.
  EXPECT_GE(Host.ProcessCount, 2);
}

TEST_F(FlowControlTest, WaitReturnsAtOnceWhenARequestIsSet) {
  EnableSkipAndEscape();
  RequestEscape();
  const uint32_t Start = Host.Now;
  Wait(3);
  EXPECT_EQ(Host.Now, Start);
  EXPECT_TRUE(EscapeRequested()) << "the request stays set";
}

TEST_F(FlowControlTest, WaitWithoutRequestLastsItsTimeAndSleeps) {
  const uint32_t Start = Host.Now;
  Wait(3);
  // Three seconds are 3000 ticks, and the wait ends one tick later, at Start + 3001.
  EXPECT_EQ(Host.Now, Start + 3001);
  // It slept until the end instead of polling.
  EXPECT_EQ(Host.WaitCount, 1);
}

TEST_F(FlowControlTest, WaitEndsOnARequestArrivingMeanwhile) {
  EnableSkip();
  const uint32_t Start = Host.Now;
  Host.Post(Start + 1200, [] { RequestSkip(); });
  Wait(1000);
  EXPECT_EQ(Host.Now, Start + 1200);
  EXPECT_TRUE(SkipRequested());
}

TEST_F(FlowControlTest, WaitEndsWhenTheApplicationTerminates) {
  const uint32_t Start = Host.Now;
  Host.Post(Start + 500, [this] { Host.Terminate(); });
  Wait(10000);
  EXPECT_EQ(Host.Now, Start + 500);
}

TEST_F(FlowControlTest, WaitKeepsHandlingMessagesThatDoNotEndIt) {
  const uint32_t Start = Host.Now;
  int Ticks = 0;
  // Posts at 100, 400, … 1900 make seven ticks, all inside the 2000-tick wait.
  for (uint32_t At = 100; At <= 1900; At += 300) Host.Post(Start + At, [&] { ++Ticks; });
  Wait(2);
  EXPECT_EQ(Ticks, 7);
  EXPECT_EQ(Host.Now, Start + 2001);
}

TEST_F(FlowControlTest, WaitAcrossTheTickCountWrap) {
  // Only 256 ticks remain before the 32-bit counter wraps, so the expected end, 0xFFFFFF00 + 1001,
  // wraps to 745.
  Host.Now = 0xFFFFFF00u;
  Wait(1);
  EXPECT_EQ(Host.Now, 0xFFFFFF00u + 1001u);
}

TEST_F(FlowControlTest, DelayHandlesNoMessagesAndIsNotCutShort) {
  EnableSkip();
  bool Ran = false;
  Host.Post(0, [&] {
    Ran = true;
    RequestSkip();
  });
  const uint32_t Start = Host.Now;
  Delay(250);
  EXPECT_FALSE(Ran);
  EXPECT_EQ(Host.ProcessCount, 0);
  EXPECT_EQ(Host.Now, Start + 251);
  EXPECT_EQ(Host.SleepCount, 1) << "Delay sleeps instead of spinning";
}

TEST_F(FlowControlTest, DelayOfZeroStillWaitsForTheTickToPass) {
  const uint32_t Start = Host.Now;
  Delay(0);
  EXPECT_EQ(Host.Now, Start + 1);
  // A negative delay adds no time, so the clock stays at Start + 1.
  Delay(-5);
  EXPECT_EQ(Host.Now, Start + 1);
}

}  // namespace
