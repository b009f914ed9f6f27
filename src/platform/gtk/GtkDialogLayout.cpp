/*
 * Builds the layout tree in two passes. First, each control gets the index of the group box that
 * encloses it, stored in Parent. Then FillRows starts at the page, whose Control of -1 matches
 * controls with no box, and recurses into each visible group box. A control inside a hidden box is
 * never reached.
 */
#include "platform/gtk/GtkDialogLayout.h"

#include <algorithm>

namespace {

bool Inside(const TRect& Inner, const TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

long Area(const TRect& R) { return static_cast<long>(R.Width()) * R.Height(); }

// The index of the smallest group box that contains control Index, or -1.
int ContainerOf(const std::vector<TDialogControl>& Controls, int Index) {
  const TRect& Own = Controls[Index].Bounds;
  if (Own.IsEmpty()) return -1;
  int Best = -1;
  for (int I = 0; I < static_cast<int>(Controls.size()); ++I) {
    const TDialogControl& Box = Controls[I];
    if (I == Index || Box.Kind != TDialogControl::TKind::GroupBox || Box.Bounds.IsEmpty()) continue;
    // Two boxes with equal bounds would each contain the other. Only the earlier one in the list
    // may be the container, so the later one nests inside it and no cycle forms.
    if (!Inside(Own, Box.Bounds) || (Box.Bounds == Own && I > Index)) continue;
    if (Best < 0 || Area(Box.Bounds) < Area(Controls[Best].Bounds)) Best = I;
  }
  return Best;
}

void FillRows(const std::vector<TDialogControl>& Controls, const std::vector<int>& Parent,
              TLayoutNode& Node) {
  std::vector<int> Children;
  for (int I = 0; I < static_cast<int>(Controls.size()); ++I) {
    if (Parent[I] == Node.Control && Controls[I].Visible) Children.push_back(I);
  }
  // Placed controls in reading order; unplaced ones after them in list order.
  std::stable_sort(Children.begin(), Children.end(), [&](int A, int B) {
    const TRect& Ra = Controls[A].Bounds;
    const TRect& Rb = Controls[B].Bounds;
    // Empty bounds sort after placed ones. Two empty ones compare equal, so stable_sort keeps
    // their list order.
    if (Ra.IsEmpty() || Rb.IsEmpty()) return !Ra.IsEmpty() && Rb.IsEmpty();
    return Ra.Top != Rb.Top ? Ra.Top < Rb.Top : Ra.Left < Rb.Left;
  });
  int RowBottom = 0;
  for (int Index : Children) {
    const TRect& R = Controls[Index].Bounds;
    // A control joins the current row when its top lies above the lowest bottom so far in that
    // row; a row spanning 10..30 takes a control whose top is 25. An unplaced control, and every
    // one after it, starts a row of its own.
    const bool JoinsRow = !R.IsEmpty() && !Node.Rows.empty() && R.Top < RowBottom &&
                          !Controls[Node.Rows.back().front().Control].Bounds.IsEmpty();
    if (!JoinsRow) {
      Node.Rows.emplace_back();
      RowBottom = R.Bottom;
    }
    RowBottom = std::max(RowBottom, R.Bottom);
    TLayoutNode Child;
    Child.Control = Index;
    if (Controls[Index].Kind == TDialogControl::TKind::GroupBox) FillRows(Controls, Parent, Child);
    Node.Rows.back().push_back(std::move(Child));
  }
  for (TLayoutRow& Row : Node.Rows) {
    std::stable_sort(Row.begin(), Row.end(), [&](const TLayoutNode& A, const TLayoutNode& B) {
      return Controls[A.Control].Bounds.Left < Controls[B.Control].Bounds.Left;
    });
  }
}

}  // namespace

TLayoutNode LayoutDialogPage(const std::vector<TDialogControl>& Controls) {
  std::vector<int> Parent(Controls.size());
  for (int I = 0; I < static_cast<int>(Controls.size()); ++I) Parent[I] = ContainerOf(Controls, I);
  TLayoutNode Page;
  FillRows(Controls, Parent, Page);
  return Page;
}
