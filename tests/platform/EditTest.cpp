// The one-line edit box: typing within MaxLength characters, the selection, the
// editing keys, the focus and key preview.
#include "HeadlessFixture.h"

namespace {

class EditTest : public HeadlessTest {
 protected:
  TTestForm Form{200, 80};
  TEdit Edit{nullptr};
  void SetUp() override {
    HeadlessTest::SetUp();
    Edit.SetBounds(40, 20, 81, 34);
    Edit.SetParent(Form.Form.get());
    Edit.MaxLength = 3;
    Edit.SetText("XXX");
    Edit.SelectAll();
    Edit.SetFocus();
  }
  void Keys(std::initializer_list<uint16_t> Codes, TShiftState Shift = 0) {
    for (uint16_t Code : Codes) Headless.QueueKey(Code, Shift);
    Headless.ProcessMessages();
  }
  void Type(std::initializer_list<const char*> Texts) {
    for (const char* Text : Texts) Headless.QueueChar(Text);
    Headless.ProcessMessages();
  }
};

TEST_F(EditTest, TypingReplacesTheSelectionAndStopsAtMaxLength) {
  ASSERT_TRUE(Edit.Focused());
  Type({"A", "B", "C", "D"});
  EXPECT_EQ(Edit.Text(), "ABC");
  Keys({VK_BACK});
  Type({"é", "ü"});  // one character each, however many bytes
  EXPECT_EQ(Edit.Text(), "ABé");
  Keys({VK_HOME, VK_DELETE});
  Type({"\r", "\t", "Zq"});  // control characters are no text; only what fits is taken
  EXPECT_EQ(Edit.Text(), "ZBé");
}

TEST_F(EditTest, TheEditingKeysMoveAndDeleteWholeCharacters) {
  Edit.SetText("aéb");
  Keys({VK_LEFT, VK_LEFT, VK_BACK});
  EXPECT_EQ(Edit.Text(), "éb");
  EXPECT_EQ(Edit.SelStart(), 0);
  Keys({VK_DELETE});
  EXPECT_EQ(Edit.Text(), "b");
  Keys({VK_END});
  Keys({VK_LEFT}, ssShift);  // a selection of one character
  EXPECT_EQ(Edit.SelStart(), 0);
  EXPECT_EQ(Edit.SelLength(), 1);
  Type({"xy"});
  EXPECT_EQ(Edit.Text(), "xy");
  Keys({'A'}, ssCtrl);
  Keys({VK_RIGHT});  // collapses the selection at its end
  Type({"z"});
  EXPECT_EQ(Edit.Text(), "xyz");
}

TEST_F(EditTest, HidingTheFocusedBoxTakesTheFocusAndSendsOnExitOnce) {
  int Exits = 0;
  // The name entry hides its box when it loses the focus.
  Edit.OnExit = [&](TObject*) {
    ++Exits;
    Edit.Hide();
  };
  Edit.Hide();
  EXPECT_EQ(Exits, 1);
  EXPECT_FALSE(Edit.Focused());
  Type({"A"});
  EXPECT_EQ(Edit.Text(), "XXX");
  // A hidden box cannot take the focus.
  Edit.SetFocus();
  EXPECT_FALSE(Edit.Focused());
}

TEST_F(EditTest, WithKeyPreviewTheFormSeesKeysFirst) {
  std::vector<uint16_t> FormKeys;
  Form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
    FormKeys.push_back(Key);
    if (Key == VK_RETURN) Edit.Hide();
    if (Key == VK_LEFT) Key = 0;  // swallowed
  };
  Edit.SetText("ab");
  Keys({VK_BACK});  // no preview: the focused box alone gets the key
  EXPECT_TRUE(FormKeys.empty());
  EXPECT_EQ(Edit.Text(), "a");
  Form->KeyPreview = true;
  Keys({VK_LEFT, VK_BACK, VK_RETURN, VK_BACK});
  EXPECT_EQ(FormKeys, (std::vector<uint16_t>{VK_LEFT, VK_BACK, VK_RETURN, VK_BACK}));
  EXPECT_EQ(Edit.Text(), "");  // only the first Backspace reached the box
}

TEST_F(EditTest, TheBoxDrawsItsTextAndCaretInItsOwnColours) {
  Edit.Color = clPurple;
  Edit.Font.Color = clYellow;
  Edit.Font.Height = 29;
  Edit.Font.Bold = true;
  Edit.Invalidate();
  Headless.ProcessMessages();
  const TBitmap Shot = THeadlessBackend::Shot(*Form);
  int Yellow = 0, Purple = 0;
  for (int Y = 21; Y < 53; ++Y) {
    for (int X = 41; X < 120; ++X) {
      Yellow += Shot.Pixel(X, Y) == clYellow;
      Purple += Shot.Pixel(X, Y) == clPurple;
    }
  }
  // The whole text is selected: yellow ground, purple letters.
  EXPECT_GT(Yellow, 200);
  EXPECT_GT(Purple, 50);
  EXPECT_EQ(Shot.Pixel(40, 20), clBlack);  // the frame
}

}  // namespace

namespace {

TEST_F(EditTest, AClickTakesTheFocusAndPutsTheCaretAtTheNearestCharacterEdge) {
  Edit.SetText("WWW");
  Edit.MaxLength = 0;
  Form->SetActiveControl(nullptr);
  TCanvas Measure;
  Measure.Font = Edit.Font;
  const int OneW = Measure.TextWidth("W");
  // Just right of the first letter's middle: the caret goes after it.
  Headless.QueueClick(40 + 2 + OneW / 2 + 2, 30);
  Headless.ProcessMessages();
  EXPECT_TRUE(Edit.Focused());
  Type({"a"});
  EXPECT_EQ(Edit.Text(), "WaWW");
}

}  // namespace
