#pragma once
// Turns the flat control list of a dialog page, placed by pixel bounds for a small
// system font, into rows and group boxes that GTK boxes can lay out at the desktop's
// own font size without clipping anything.
#include <vector>

#include "platform/DialogModel.h"

struct TLayoutNode;
using TLayoutRow = std::vector<TLayoutNode>;

struct TLayoutNode {
  int Control = -1;               // index into the page's controls; -1 for the page itself
  std::vector<TLayoutRow> Rows;   // group boxes and the page: their contents, top to bottom
};

// The visible controls of Controls arranged as a tree: a control lies inside the
// smallest group box whose bounds contain it; the contents of a group box or of the
// page are split into rows of controls whose vertical extents overlap, each row sorted
// from left to right. Hidden controls, and everything inside a hidden group box, are
// left out. Controls without bounds keep their list order, one to a row.
TLayoutNode LayoutDialogPage(const std::vector<TDialogControl>& Controls);
