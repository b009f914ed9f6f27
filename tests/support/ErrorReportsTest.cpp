/*
 * Checks how the error helpers talk to the user through a fake host. ProgramError throws a general
 * exception and sets a latch without showing anything, Precondition asks whether to continue and
 * halts on No, and RuntimeWarning asks whether to terminate. After a program error has set the
 * latch, failing preconditions stop asking, while runtime warnings still ask.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "support/ErrorReports.h"
#include "support/SysUtils.h"

namespace {

class ErrorTest : public testing::Test {
 protected:
  // The latch outlives a single test, so clearing it on both sides keeps one test's program error
  // from silencing another test's preconditions.
  void SetUp() override { ResetErrorLatchForTests(); }
  void TearDown() override { ResetErrorLatchForTests(); }
  // Constructing the fake host installs it for message boxes, halts and termination, and the
  // fixture's end restores the host before it.
  TFakeHost Host;
};

TEST_F(ErrorTest, ProgramErrorRaisesTheGeneralExceptionWithItsText) {
  try {
    ProgramError("x");
    FAIL() << "ProgramError returned";
  } catch (const EAbort&) {
    FAIL() << "ProgramError must not be silent";
  } catch (const Exception& E) {
    // The given text sits between a fixed heading and blank lines.
    EXPECT_EQ(E.Message(), "Programerror.\r\n\r\nx\r\n\r\n");
  }
  EXPECT_TRUE(ErrorLatched());
  EXPECT_TRUE(Host.Shown.empty());
}

TEST_F(ErrorTest, PreconditionThatHoldsAsksNothing) {
  Precondition(true, "TSprite.Perform");
  EXPECT_TRUE(Host.Shown.empty());
}

TEST_F(ErrorTest, FailingPreconditionAsksAndYesCarriesOn) {
  // Only one answer is queued, so a second box would show up as an unexpected message in the fake
  // host.
  Host.Answers = {host::TMsgResult::Yes};
  Precondition(false, "TWiper.Wipe1");
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].Caption, "Information");
  EXPECT_EQ(Host.Shown[0].Text, "Precondition violated in: TWiper.Wipe1. Continue?");
  EXPECT_EQ(Host.Shown[0].Buttons, host::TMsgButtons::YesNo);
  EXPECT_EQ(Host.Shown[0].Icon, host::TMsgIcon::Information);
}

// The fake host's Halt throws THaltRequested instead of exiting, which lets the test catch the
// exit code of 0.
TEST_F(ErrorTest, NoToAFailingPreconditionHaltsWithExitCodeZero) {
  Host.Answers = {host::TMsgResult::No};
  try {
    Precondition(false, "MaskWipe");
    FAIL() << "the program went on after No";
  } catch (const THaltRequested& Halt) {
    EXPECT_EQ(Halt.ExitCode, 0);
  }
}

// No answers are queued here, so any box shown for these failing preconditions would fail the
// test.
TEST_F(ErrorTest, PreconditionsStaySilentAfterAProgramError) {
  EXPECT_THROW(ProgramError("@ShowNextBrick Illegal value"), Exception);
  Precondition(false, "TTyper.TypeLn");
  Precondition(false, "StartVorlap");
  EXPECT_TRUE(Host.Shown.empty());
}

TEST_F(ErrorTest, RuntimeWarningShowsItsQuestion) {
  Host.Answers = {host::TMsgResult::No};
  RuntimeWarning("GenerateBrick", "Illegal value");
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].Caption, "Warning");
  EXPECT_EQ(Host.Shown[0].Text, "Kubelio (Illegal value)\r\n\r\nGenerateBrick.\r\n\r\nTerminate program?");
  EXPECT_EQ(Host.Shown[0].Buttons, host::TMsgButtons::YesNo);
  EXPECT_EQ(Host.Shown[0].Icon, host::TMsgIcon::Warning);
  // No carries on: nothing terminates and nothing is latched.
  EXPECT_FALSE(Host.Terminated());
  EXPECT_FALSE(ErrorLatched());
}

// Yes asks the host to terminate and then unwinds the caller with the silent EAbort; a warning
// never sets the latch.
TEST_F(ErrorTest, YesToRuntimeWarningTerminatesAndAbortsSilently) {
  Host.Answers = {host::TMsgResult::Yes};
  EXPECT_THROW(RuntimeWarning("GenerateBrick", "Illegal value"), EAbort);
  EXPECT_TRUE(Host.Terminated());
  EXPECT_FALSE(ErrorLatched());
}

TEST_F(ErrorTest, RuntimeWarningIsAskedEvenAfterAProgramError) {
  EXPECT_THROW(ProgramError("fault"), Exception);
  Host.Answers = {host::TMsgResult::No};
  RuntimeWarning("GenerateBrick", "Illegal value");
  EXPECT_EQ(Host.Shown.size(), 1u);
}

}  // namespace
