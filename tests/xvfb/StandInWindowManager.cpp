/*
 * Answers minimise requests on a display that has no window manager. The constructor opens its own
 * X connection and listens for substructure events on the root window. Serve handles only pending
 * events and never blocks, unmapping each window asked to become iconic, so it must be called
 * again and again. Restore maps a window back.
 */
#include "StandInWindowManager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

TStandInWindowManager::TStandInWindowManager() : FDisplay(XOpenDisplay(nullptr)) {
  // Without a display no atom is fetched and no input is selected; Connected then reports false.
  if (!FDisplay) return;
  FChangeState = XInternAtom(FDisplay, "WM_CHANGE_STATE", False);
  // The request is sent to the root window for whoever manages its children.
  XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureNotifyMask);
  XSync(FDisplay, False);
}

TStandInWindowManager::~TStandInWindowManager() {
  if (FDisplay) XCloseDisplay(FDisplay);
}

int TStandInWindowManager::Serve() {
  while (XPending(FDisplay)) {
    XEvent Event;
    XNextEvent(FDisplay, &Event);
    if (Event.type == ClientMessage && Event.xclient.message_type == FChangeState &&
        Event.xclient.data.l[0] == IconicState) {
      XUnmapWindow(FDisplay, Event.xclient.window);
      XFlush(FDisplay);
      ++FIconified;
    }
  }
  return FIconified;
}

void TStandInWindowManager::Restore(GdkWindow* Window) {
  XMapWindow(FDisplay, GDK_WINDOW_XID(Window));
  XFlush(FDisplay);
}
