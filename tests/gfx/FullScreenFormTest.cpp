// The start-up check of the display's colours and the full-screen switch.
#include <gtest/gtest.h>

#include "GfxTestSupport.h"
#include "gfx/FullScreenForm.h"

namespace {

// The fixture derives from GfxTest, so every test here starts with a reset headless backend, a
// 24-bit display and cleared flow-control and error latches.
class FullScreenFormTest : public GfxTest {};

TEST_F(FullScreenFormTest, TooFewColoursShowTheErrorAndEndTheProgram) {
  SetDisplayDepth(4);
  // A 4-bit display is below 256 colours; the one queued OK answers the error box, and the check
  // must show exactly that one box and then end the program.
  AnswerNextMessageBoxes(host::TMsgResult::OK, 1);
  CheckDisplayMode();
  ASSERT_EQ(MessageBoxTexts().size(), 1u);
  EXPECT_EQ(MessageBoxCaptions()[0], "Error");
  EXPECT_EQ(MessageBoxTexts()[0],
            "from " + host::Host().ApplicationTitle() +
                "\r\n\r\nSorry, but this program demands a 256 color display as a minimum.\r\n"
                "If possible, change the display mode to preferable truecolor mode (16 or 24 bits) or 256 color "
                "mode.\r\n\r\n");
  EXPECT_TRUE(host::Host().Terminated());
}

TEST_F(FullScreenFormTest, TwoHundredFiftySixColoursAskAndEndUnlessTheAnswerIsYes) {
  const std::string Question =
      "This program was made for truecolor display.\r\n"
      "It can however be runned in 256 color mode, but with a loss\r\n"
      "in picture quality.\r\n"
      "If possible, change the display mode to truecolor mode (16 or 24 bits).\r\n"
      "\r\n"
      "Continue in 256 color mode?\r\n";
  SetDisplayDepth(8);
  AnswerNextMessageBoxes(host::TMsgResult::Yes, 1);
  // With an 8-bit display the check asks its question, and the queued Yes lets the program go on.
  CheckDisplayMode();
  ASSERT_EQ(MessageBoxTexts().size(), 1u);
  EXPECT_EQ(MessageBoxTexts()[0], Question);
  EXPECT_EQ(MessageBoxCaptions()[0], "Information");
  EXPECT_FALSE(host::Host().Terminated());

  // The recorded boxes are not cleared between calls, so the second check's question makes the
  // count two; answering No ends the program.
  AnswerNextMessageBoxes(host::TMsgResult::No, 1);
  CheckDisplayMode();
  ASSERT_EQ(MessageBoxTexts().size(), 2u);
  EXPECT_TRUE(host::Host().Terminated());
}

TEST_F(FullScreenFormTest, MoreColoursPassSilently) {
  // None of 16, 24 or 32 bits may show a box or end the program.
  for (int Depth : {16, 24, 32}) {
    SetDisplayDepth(Depth);
    CheckDisplayMode();
  }
  EXPECT_TRUE(MessageBoxTexts().empty());
  EXPECT_FALSE(host::Host().Terminated());
}

TEST_F(FullScreenFormTest, BackToWindowRestoresWhatFullScreenChanged) {
  TVorlapMMForm Form(nullptr);
  auto* Menu = new TMainMenu(&Form);
  Form.SetMenu(Menu);
  // These bounds are set before going full screen, and BackToWindow must restore them exactly, as
  // the later BoundsRect check shows.
  Form.SetBounds(30, 40, 192, 416);
  Form.GoFullScreen();
  EXPECT_TRUE(Form.FullScreen());
  EXPECT_EQ(Form.WindowState(), TWindowState::Maximized);
  EXPECT_EQ(Form.BorderStyle(), TBorderStyle::None);
  // Full screen takes the menu off the form; BackToWindow must put back the same menu object.
  EXPECT_EQ(Form.Menu(), nullptr);
  Form.BackToWindow();
  EXPECT_FALSE(Form.FullScreen());
  EXPECT_EQ(Form.WindowState(), TWindowState::Normal);
  EXPECT_EQ(Form.BorderStyle(), TBorderStyle::Single);
  EXPECT_EQ(Form.Menu(), Menu);
  EXPECT_EQ(Form.BoundsRect(), Bounds(30, 40, 192, 416));
  EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(FullScreenFormTest, BackToWindowOutsideFullScreenIsReportedAndChangesNothing) {
  TVorlapMMForm Form(nullptr);
  Form.SetBounds(5, 6, 100, 80);
  // Outside full screen, BackToWindow shows a precondition box; the queued Yes lets it return
  // without touching the bounds or the full-screen flag.
  AnswerNextMessageBoxes(host::TMsgResult::Yes, 1);
  Form.BackToWindow();
  ASSERT_EQ(MessageBoxTexts().size(), 1u);
  EXPECT_EQ(MessageBoxTexts()[0], "Precondition violated in: TvorlapMMForm.BackToWindow. Continue?");
  EXPECT_EQ(Form.BoundsRect(), Bounds(5, 6, 100, 80));
  EXPECT_FALSE(Form.FullScreen());
}

TEST_F(FullScreenFormTest, LayoutDefaults) {
  TVorlapMMForm Form(nullptr);
  // A freshly made form gets these values without any call beyond its constructor.
  EXPECT_EQ(Form.Caption(), " ");
  EXPECT_EQ(Form.ClientWidth(), 127);
  EXPECT_EQ(Form.ClientHeight(), 79);
  EXPECT_EQ(Form.Color, clWhite);
  EXPECT_EQ(Form.Position, TPosition::ScreenCenter);
  EXPECT_EQ(Form.BorderStyle(), TBorderStyle::Single);
  EXPECT_TRUE(Form.OnActivate);
  EXPECT_TRUE(Form.OnDeactivate);
}

}  // namespace
