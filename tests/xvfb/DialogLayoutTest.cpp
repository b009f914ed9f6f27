/*
 * Tests LayoutDialogPage, which turns a flat control list into a tree of rows: each row entry
 * names a control by its index in the list, and a group box's entry carries the rows of the
 * controls placed inside it. Describe flattens one node's rows into text, so each test checks one
 * level of the tree at a time.
 */
#include <gtest/gtest.h>

#include "platform/gtk/GtkDialogLayout.h"

namespace {

using TKind = TDialogControl::TKind;

TDialogControl Control(TKind Kind, const std::string& Name, TRect Bounds, bool Visible = true) {
  TDialogControl C;
  C.Kind = Kind;
  C.Name = Name;
  C.Bounds = Bounds;
  C.Visible = Visible;
  return C;
}

// The names of a node's rows, row by row: "A B | C".
std::string Describe(const std::vector<TDialogControl>& Controls, const TLayoutNode& Node) {
  // Only Node's own rows are written; the rows nested in a group box's entry need a call of their
  // own.
  std::string Text;
  for (const TLayoutRow& Row : Node.Rows) {
    if (!Text.empty()) Text += " | ";
    // Row[I].Control indexes Controls, so this must be the same list that was passed to
    // LayoutDialogPage.
    for (size_t I = 0; I < Row.size(); ++I) Text += (I ? " " : "") + Controls[Row[I].Control].Name;
  }
  return Text;
}

}  // namespace

TEST(DialogLayout, ControlsInsideAGroupBoxBelongToItAndSideBySideControlsShareARow) {
  // The "Game" page of the options dialog: a group box with two buttons side by side,
  // and a radio group below it. The list order is not the reading order.
  const std::vector<TDialogControl> Controls = {
      Control(TKind::RadioGroup, "Nastiness", Bounds(8, 80, 220, 90)),
      Control(TKind::ToggleButton, "Clockwise", Bounds(120, 24, 25, 25)),
      Control(TKind::GroupBox, "Rotation", Bounds(8, 8, 220, 60)),
      Control(TKind::ToggleButton, "CounterClockwise", Bounds(80, 24, 25, 25)),
  };
  // The two toggles lie within the Rotation box and share a top of 24, so they form one row inside
  // it, ordered by left edge (80 before 120); Nastiness starts at 80, below the box, and gets its
  // own row.
  const TLayoutNode Page = LayoutDialogPage(Controls);
  EXPECT_EQ(Describe(Controls, Page), "Rotation | Nastiness");
  const TLayoutNode& Group = Page.Rows[0][0];
  EXPECT_EQ(Describe(Controls, Group), "CounterClockwise Clockwise");
  // An entry for a control that is not a group box has no rows of its own.
  EXPECT_TRUE(Page.Rows[1][0].Rows.empty());
}

TEST(DialogLayout, HiddenControlsAndEverythingInAHiddenGroupBoxAreLeftOut) {
  const std::vector<TDialogControl> Controls = {
      Control(TKind::CheckBox, "SoundEffects", Bounds(8, 8, 200, 17)),
      Control(TKind::CheckBox, "Midi", Bounds(8, 30, 200, 17), false),
      Control(TKind::GroupBox, "GameMusic", Bounds(8, 60, 220, 100), false),
      Control(TKind::CheckBox, "MusicEnabled", Bounds(16, 76, 100, 17)),
      Control(TKind::DropDownList, "MusicName", Bounds(16, 100, 150, 21)),
  };
  // Midi is hidden itself; MusicEnabled and MusicName are visible but lie within the hidden
  // GameMusic box, so they are dropped along with it.
  EXPECT_EQ(Describe(Controls, LayoutDialogPage(Controls)), "SoundEffects");
}

TEST(DialogLayout, ControlsWithoutBoundsKeepTheirListOrderOneToARow) {
  const std::vector<TDialogControl> Controls = {
      Control(TKind::CheckBox, "First", {}),
      Control(TKind::CheckBox, "Second", {}),
      Control(TKind::Button, "Placed", Bounds(10, 10, 50, 20)),
      Control(TKind::CheckBox, "Third", {}),
  };
  // Controls with empty bounds come after the placed one, each on its own row, in the order of the
  // list.
  EXPECT_EQ(Describe(Controls, LayoutDialogPage(Controls)), "Placed | First | Second | Third");
}

TEST(DialogLayout, NestedGroupBoxesPutAControlIntoTheSmallestOne) {
  const std::vector<TDialogControl> Controls = {
      Control(TKind::GroupBox, "Outer", Bounds(0, 0, 300, 200)),
      Control(TKind::GroupBox, "Inner", Bounds(10, 20, 200, 100)),
      Control(TKind::CheckBox, "Deep", Bounds(20, 40, 100, 17)),
      Control(TKind::CheckBox, "Shallow", Bounds(20, 150, 100, 17)),
  };
  const TLayoutNode Page = LayoutDialogPage(Controls);
  ASSERT_EQ(Describe(Controls, Page), "Outer");
  const TLayoutNode& Outer = Page.Rows[0][0];
  EXPECT_EQ(Describe(Controls, Outer), "Inner | Shallow");
  // Deep lies within both boxes and goes to Inner, the smaller one; Shallow, at a top of 150, lies
  // only within Outer.
  EXPECT_EQ(Describe(Controls, Outer.Rows[0][0]), "Deep");
}
