// Ownership: owners free their components last created first; controls leave their
// parents and their forms forget them; children lent to another form survive it.
#include "HeadlessFixture.h"

namespace {

class TNoted : public TGraphicControl {
 public:
  TNoted(TComponent* Owner, const std::string& AName, std::vector<std::string>& Log)
      : TGraphicControl(Owner), FLog(Log) {
    Name = AName;
  }
  ~TNoted() override { FLog.push_back(Name); }

 private:
  std::vector<std::string>& FLog;
};

using ComponentTest = HeadlessTest;

TEST_F(ComponentTest, AnOwnerFreesItsComponentsLastCreatedFirst) {
  std::vector<std::string> Freed;
  {
    TComponent Owner(nullptr);
    auto* A = new TNoted(&Owner, "First", Freed);
    new TNoted(&Owner, "Second", Freed);
    new TNoted(A, "OwnedByFirst", Freed);
    new TNoted(&Owner, "Third", Freed);
    EXPECT_EQ(Owner.ComponentCount(), 3);
    EXPECT_EQ(Owner.FindComponent("second")->Name, "Second");  // without regard to case
    EXPECT_EQ(Owner.FindComponent("OwnedByFirst"), nullptr);   // only its own components
    delete Owner.FindComponent("Second");
    EXPECT_EQ(Owner.ComponentCount(), 2);
  }
  // A component's own destructor runs before it frees what it owns.
  EXPECT_EQ(Freed, (std::vector<std::string>{"Second", "Third", "First", "OwnedByFirst"}));
}

TEST_F(ComponentTest, AFreedControlLeavesItsParentAndIsForgottenByItsForm) {
  TTestForm Form;
  auto* Panel = new TCustomPanel(Form.Form.get());
  Panel->SetBounds(0, 0, 50, 50);
  Panel->SetParent(Form.Form.get());
  auto* Edit = new TEdit(Form.Form.get());
  Edit->SetParent(Panel);
  Edit->SetFocus();
  Panel->SetMouseCapture(true);
  ASSERT_EQ(Form->ActiveControl(), Edit);
  delete Panel;  // takes nothing with it: the edit is owned by the form
  EXPECT_EQ(Form->ControlCount(), 0);
  EXPECT_EQ(Edit->Parent(), nullptr);
  EXPECT_EQ(Form->ActiveControl(), nullptr);
  EXPECT_EQ(Form->CaptureControl(), nullptr);
  EXPECT_FALSE(Form.Window().Captured);
  Headless.QueueChar("a");
  Headless.QueueClick(5, 5);
  Headless.ProcessMessages();
  EXPECT_EQ(Edit->Text(), "");
}

TEST_F(ComponentTest, AControlLentToAnotherFormOutlivesThatForm) {
  TTestForm Host;
  auto* Lender = new TForm(nullptr);
  auto* Board = new TCustomPanel(Lender);
  Board->SetParent(Host.Form.get());
  Board->SetBounds(10, 10, 20, 20);
  EXPECT_EQ(Board->ParentForm(), Host.Form.get());
  Host.Form.reset();
  EXPECT_EQ(Board->Parent(), nullptr);
  EXPECT_FALSE(Board->Showing());
  Board->Invalidate();  // nowhere to go, and no harm
  delete Lender;
}

TEST_F(ComponentTest, AHandlerMayFreeItsOwnControl) {
  TTestForm Form;
  auto* Button = new TSpeedButton(nullptr);
  Button->SetBounds(0, 0, 30, 30);
  Button->SetParent(Form.Form.get());
  int Clicks = 0;
  Button->OnClick = [&](TObject* Sender) {
    ++Clicks;
    delete Sender;
  };
  Headless.QueueClick(5, 5);
  Headless.QueueClick(5, 5);
  Headless.ProcessMessages();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Form->ControlCount(), 0);
}

}  // namespace
