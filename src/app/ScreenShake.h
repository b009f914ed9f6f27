#pragma once
// The screen shake played when a collapsing block lands: one offset per frame of the
// main window's frame panel, added to the tops of that panel and of the board panel.
// Each table sums to 0, so the panels end where they began.
class TControl;

class TScreenShake {
 public:
  static constexpr int ShakeEnd = 555;
  // The tables 1 to 4, each ending with ShakeEnd; nullptr for another kind.
  static const int* Table(int Kind);

  // Starts a shake of Kind (1..4, by the rows the block fell) unless one is running:
  // overlapping collapses shake once.
  void Request(int Kind);
  bool Running() const { return FPos != -1; }
  // One frame: the offset of the frame moves both panels (Calm: they stay where they
  // are, while the shake keeps its length and its place among the frames).
  void Frame(TControl* FramePanel, TControl* BoardPanel, bool Calm);

 private:
  // Position in the running table (-1: no shake runs) and which table.
  int FPos = -1;
  int FKind = 1;
};
