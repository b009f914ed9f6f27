// Message boxes and dialogs on the headless backend: answered from queues, recorded.
#include "HeadlessFixture.h"
#include "platform/DialogModel.h"

namespace {

using MessageBoxTest = HeadlessTest;
using host::TMsgButtons;
using host::TMsgIcon;
using host::TMsgResult;

// Queued answers are used in order. Once the queue is empty, a box returns its first button: Yes
// for YesNo and OK for OK. Every box is recorded with its caption, text, buttons, icon and answer.
TEST_F(MessageBoxTest, BoxesTakeQueuedAnswersOrTheirFirstButtonAndAreRecorded) {
  Headless.QueueAnswer(TMsgResult::No);
  Headless.QueueAnswer(TMsgResult::Abort);
  EXPECT_EQ(Headless.MessageBox("Information", "Continue?", TMsgButtons::YesNo, TMsgIcon::Information),
            TMsgResult::No);
  EXPECT_EQ(Headless.MessageBox("Kubelio", "Busy", TMsgButtons::OKAbort, TMsgIcon::Warning), TMsgResult::Abort);
  EXPECT_EQ(Headless.MessageBox("Warning", "Terminate program?", TMsgButtons::YesNo, TMsgIcon::Warning),
            TMsgResult::Yes);
  EXPECT_EQ(Headless.MessageBox("Kubelio", "Done", TMsgButtons::OK, TMsgIcon::None), TMsgResult::OK);
  const auto& Boxes = Headless.MessageBoxes();
  ASSERT_EQ(Boxes.size(), 4u);
  EXPECT_EQ(Boxes[0].Caption, "Information");
  EXPECT_EQ(Boxes[0].Text, "Continue?");
  EXPECT_EQ(Boxes[0].Buttons, TMsgButtons::YesNo);
  EXPECT_EQ(Boxes[1].Answer, TMsgResult::Abort);
  EXPECT_EQ(Boxes[2].Answer, TMsgResult::Yes);
  EXPECT_EQ(Boxes[3].Icon, TMsgIcon::None);
  Headless.ClearMessageBoxes();
  EXPECT_TRUE(Headless.MessageBoxes().empty());
}

// Yes matches no button of an OK box, so the box throws instead of returning it.
TEST_F(MessageBoxTest, AnAnswerThatFitsNoButtonIsAScriptError) {
  Headless.QueueAnswer(TMsgResult::Yes);
  EXPECT_THROW(Headless.MessageBox("Kubelio", "Done", TMsgButtons::OK, TMsgIcon::None), EHeadlessScript);
}

// The queued script edits the model and returns true to accept. The second RunDialog has no script
// left and is cancelled. Both runs are recorded with their name and whether they were accepted.
TEST_F(MessageBoxTest, DialogsRunTheirScriptOrAreCancelled) {
  TDialogModel Model;
  Model.Name = "OptionsForm";
  Model.Caption = "Options";
  Model.Pages.push_back({"General", {}});
  TDialogControl Grid;
  Grid.Name = "GridCheckBox";
  Model.Pages[0].Controls.push_back(Grid);
  Headless.QueueDialog([](TDialogModel& M) {
    M.Find("GridCheckBox")->Checked = true;
    return true;
  });
  EXPECT_TRUE(Headless.RunDialog(Model));
  EXPECT_TRUE(Model.Find("GridCheckBox")->Checked);
  // Find gives null for a name no control has.
  EXPECT_EQ(Model.Find("NoSuchBox"), nullptr);
  EXPECT_FALSE(Headless.RunDialog(Model));
  ASSERT_EQ(Headless.Dialogs().size(), 2u);
  EXPECT_EQ(Headless.Dialogs()[0].Name, "OptionsForm");
  EXPECT_TRUE(Headless.Dialogs()[0].Accepted);
  EXPECT_FALSE(Headless.Dialogs()[1].Accepted);
}

TEST_F(MessageBoxTest, HaltGoesToTheTestsHandler) {
  struct THalted {
    int Code;
  };
  // The handler throws, so control leaves Halt through the catch below. If Halt returns instead,
  // FAIL reports it.
  Headless.SetHaltHandler([](int Code) { throw THalted{Code}; });
  try {
    Headless.Halt(3);
    FAIL() << "Halt returned";
  } catch (const THalted& H) {
    EXPECT_EQ(H.Code, 3);
  }
}

TEST_F(MessageBoxTest, TheDesktopServicesAreRecorded) {
  // The services are recorded rather than performed. OpenUri returns the value set by
  // SetOpenUriResult and still records the URI.
  Headless.PlaySound("FLIP1");
  Headless.SetClipboardText("kubelio");
  Headless.SetOpenUriResult(false);
  EXPECT_FALSE(Headless.OpenUri("mailto:someone@example.org"));
  Headless.SetDisplayDepth(8);
  EXPECT_EQ(Headless.DisplayDepth(), 8);
  EXPECT_EQ(Headless.Sounds(), (std::vector<std::string>{"FLIP1"}));
  EXPECT_EQ(Headless.ClipboardText(), "kubelio");
  EXPECT_EQ(Headless.OpenedUris(), (std::vector<std::string>{"mailto:someone@example.org"}));
  // Reset sets the display depth back to 24 and clears the recorded sounds.
  Headless.Reset();
  EXPECT_EQ(Headless.DisplayDepth(), 24);
  EXPECT_TRUE(Headless.Sounds().empty());
}

}  // namespace
