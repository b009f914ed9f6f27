#pragma once
// What a window manager does when a program asks for its window to be minimised
// (ICCCM's WM_CHANGE_STATE to the iconic state): it unmaps the window, and maps it
// again to restore it. The tests' X server has no window manager, so without this
// stand-in a request to minimise changes nothing.
#include <gdk/gdk.h>

class TStandInWindowManager {
 public:
  TStandInWindowManager();
  ~TStandInWindowManager();
  TStandInWindowManager(const TStandInWindowManager&) = delete;
  TStandInWindowManager& operator=(const TStandInWindowManager&) = delete;

  bool Connected() const { return FDisplay != nullptr; }
  // Answers the requests that came; gives how many windows it has minimised so far.
  int Serve();
  // Brings a minimised window back, as a click on it in a task bar does.
  void Restore(GdkWindow* Window);

 private:
  struct _XDisplay* FDisplay;
  unsigned long FChangeState = 0;
  int FIconified = 0;
};
