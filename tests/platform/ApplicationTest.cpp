// The application: the message loop runs until the main form closes, forms hear
// activation, and exceptions that leave handlers are shown while the loop goes on.
#include "HeadlessFixture.h"
#include "support/SysUtils.h"

namespace {

class ApplicationTest : public HeadlessTest {
 protected:
  TForm* Main = nullptr;
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_NE(Application, nullptr);
    ASSERT_EQ(Application->MainForm(), nullptr);
    Main = Application->CreateForm<TForm>();
    Main->SetClientSize(192, 416);
  }
  void TearDown() override {
    Main->BeforeDestruction();
    delete Main;
    HeadlessTest::TearDown();
  }
};

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses) {
  auto* Other = Application->CreateForm<TForm>();
  EXPECT_EQ(Application->MainForm(), Main);  // the first form made is the main form
  int Asked = 0;
  Main->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; };
  const uint32_t Start = Now();
  Headless.QueueClose(Start + 100);  // refused
  Headless.QueueClose(Start + 200);
  Application->Run();
  EXPECT_EQ(Now(), Start + 200);
  EXPECT_EQ(Asked, 2);
  EXPECT_TRUE(Main->Closed());
  EXPECT_FALSE(Main->Visible());
  EXPECT_TRUE(Application->Terminated());  // a game loop still running sees it
  EXPECT_FALSE(THeadlessBackend::WindowOf(*Main)->Visible);
  delete Other;
}

TEST_F(ApplicationTest, ShownFormsAreActivatedByAMessage) {
  std::vector<std::string> Log;
  Main->OnShow = [&](TObject*) { Log.push_back("show"); };
  Main->OnActivate = [&](TObject*) { Log.push_back("activate"); };
  Main->OnDeactivate = [&](TObject*) { Log.push_back("deactivate"); };
  Main->Show();
  EXPECT_EQ(Log, (std::vector<std::string>{"show"}));
  Headless.ProcessMessages();
  TForm Dialog(nullptr);
  Dialog.Show();
  Headless.ProcessMessages();
  Dialog.Hide();
  Headless.ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"show", "activate", "deactivate", "activate"}));
}

TEST_F(ApplicationTest, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  Main->OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) {
    if (Key == 'E') throw Exception("Score file busy");
    if (Key == 'A') throw EAbort();
  };
  Main->Show();
  Headless.QueueKey('E');
  Headless.QueueKey('A');
  Headless.QueueClose(Now() + 10);
  Application->Run();
  ASSERT_EQ(Headless.MessageBoxes().size(), 1u);
  EXPECT_EQ(Headless.MessageBoxes()[0].Caption, Application->Title);
  EXPECT_EQ(Headless.MessageBoxes()[0].Text, "Score file busy");
}

TEST_F(ApplicationTest, TheLoopPaintsTheShownMainFormAndEndsOnTerminate) {
  Main->Color = clNavy;
  const uint32_t Start = Now();
  Headless.QueueCall([] { Application->Terminate(); }, Start + 50);
  Application->Run();
  EXPECT_EQ(Now(), Start + 50);
  EXPECT_FALSE(Main->Closed());
  THeadlessWindow& Window = *THeadlessBackend::WindowOf(*Main);
  EXPECT_EQ(Window.Presented, (std::vector<TRect>{{0, 0, 192, 416}}));
  EXPECT_EQ(Window.ClientWidth, 192);
  EXPECT_EQ(THeadlessBackend::Shot(*Main).Pixel(100, 300), clNavy);
}

}  // namespace
