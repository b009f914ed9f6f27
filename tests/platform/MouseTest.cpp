// Mouse routing: the topmost visible, enabled control under the pointer gets the
// events in its own coordinates; a press keeps the events until the release; capture
// takes them all; a click is a press and a release on the same control.
#include "HeadlessFixture.h"

namespace {

// Notes every mouse event as text, in the control's own coordinates.
template <class Base>
class TLogged : public Base {
 public:
  TLogged(const std::string& Tag, TWinControl* Parent, TRect Box, std::vector<std::string>& Log)
      : Base(nullptr) {
    this->SetBounds(Box.Left, Box.Top, Box.Width(), Box.Height());
    this->SetParent(Parent);
    auto Note = [&Log, Tag](const std::string& What, int X, int Y) {
      Log.push_back(Tag + " " + What + " " + std::to_string(X) + "," + std::to_string(Y));
    };
    this->OnMouseDown = [Note](TObject*, TMouseButton, TShiftState, int X, int Y) { Note("down", X, Y); };
    this->OnMouseUp = [Note](TObject*, TMouseButton, TShiftState, int X, int Y) { Note("up", X, Y); };
    this->OnMouseMove = [Note](TObject*, TShiftState, int X, int Y) { Note("move", X, Y); };
    this->OnClick = [&Log, Tag](TObject*) { Log.push_back(Tag + " click"); };
  }
};

class MouseTest : public HeadlessTest {
 protected:
  std::vector<std::string> Log;
  TTestForm Form{100, 80};
  TLogged<TCustomPanel> Panel{"panel", Form.Form.get(), Bounds(10, 10, 40, 40), Log};
  TLogged<TGraphicControl> Inner{"inner", &Panel, Bounds(5, 5, 10, 10), Log};
  TLogged<TGraphicControl> Under{"under", Form.Form.get(), Bounds(60, 10, 20, 20), Log};
  TLogged<TGraphicControl> Over{"over", Form.Form.get(), Bounds(60, 10, 20, 20), Log};
  // Later in the child list than the panel, and overlapping it.
  TLogged<TGraphicControl> Late{"late", Form.Form.get(), Bounds(40, 40, 20, 20), Log};
  std::vector<std::string> Take() { return std::exchange(Log, {}); }
};

TEST_F(MouseTest, TheTopmostControlGetsTheEventsInItsOwnCoordinates) {
  Headless.QueueClick(17, 18);
  Headless.QueueClick(62, 11);
  Headless.ProcessMessages();
  EXPECT_EQ(Take(), (std::vector<std::string>{"inner down 2,3", "inner click", "inner up 2,3", "over down 2,1",
                                              "over click", "over up 2,1"}));
}

TEST_F(MouseTest, AWindowedControlLiesAboveEveryWindowlessSibling) {
  Headless.QueueClick(45, 45);
  Headless.QueueClick(55, 55);
  Headless.ProcessMessages();
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel down 35,35", "panel click", "panel up 35,35", "late down 15,15",
                                              "late click", "late up 15,15"}));
}

TEST_F(MouseTest, HiddenAndDisabledControlsDoNotGetTheMouse) {
  Over.Hide();
  Inner.Enabled = false;
  Headless.QueueClick(62, 11);
  Headless.QueueClick(17, 18);
  Headless.ProcessMessages();
  EXPECT_EQ(Take(), (std::vector<std::string>{"under down 2,1", "under click", "under up 2,1", "panel down 7,8",
                                              "panel click", "panel up 7,8"}));
}

TEST_F(MouseTest, APressKeepsTheEventsAndAClickNeedsTheReleaseOnTheSameControl) {
  Headless.QueueMouseDown(17, 18);
  Headless.QueueMouseMove(65, 12);
  Headless.QueueMouseUp(65, 12);
  Headless.QueueMouseMove(66, 12);
  Headless.ProcessMessages();
  EXPECT_EQ(Take(), (std::vector<std::string>{"inner down 2,3", "inner move 50,-3", "inner up 50,-3",
                                              "over move 6,2"}));
}

TEST_F(MouseTest, CaptureTakesEveryEventUntilTheLeftButtonIsReleased) {
  Headless.QueueMouseDown(12, 12);
  Headless.ProcessMessages();
  Panel.SetMouseCapture(true);
  EXPECT_TRUE(Panel.MouseCapture());
  EXPECT_TRUE(Form.Window().Captured);
  Take();
  Headless.QueueMouseMove(90, 70);
  Headless.QueueMouseUp(90, 70);
  Headless.QueueMouseMove(65, 15);
  Headless.ProcessMessages();
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel move 80,60", "panel up 80,60", "over move 5,5"}));
  EXPECT_FALSE(Panel.MouseCapture());
  EXPECT_FALSE(Form.Window().Captured);
}

TEST_F(MouseTest, TheCursorFollowsTheControlUnderThePointer) {
  Panel.SetCursor(2);
  Over.SetCursor(4);
  Headless.QueueMouseMove(17, 18);  // a windowless control without a cursor shows its window's
  Headless.ProcessMessages();
  EXPECT_EQ(Form.Window().Cursor, 2);
  Headless.QueueMouseMove(65, 15);
  Headless.ProcessMessages();
  EXPECT_EQ(Form.Window().Cursor, 4);
  // A new cursor on the control under the pointer shows at once.
  Over.SetCursor(1);
  EXPECT_EQ(Form.Window().Cursor, 1);
  Over.Hide();
  EXPECT_EQ(Form.Window().Cursor, crDefault);
}

}  // namespace
