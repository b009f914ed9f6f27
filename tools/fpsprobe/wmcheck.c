/* wmcheck: the one thing of a window manager that GTK asks the X server for on every
   key press until it finds it, the _NET_SUPPORTING_WM_CHECK window. Every desktop's
   window manager keeps one; a bare X server such as Xvfb has none, and then GTK makes
   two round trips to the server before the program sees each key. keylat.sh starts
   this beside the game so that a bare Xvfb answers keys as a desktop does. It manages
   no window; it keeps the check window until it is killed.
     cc -O2 -o wmcheck wmcheck.c -lX11 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

int main(void) {
  Display* D = XOpenDisplay(NULL);
  if (!D) return 1;
  Window Root = DefaultRootWindow(D);
  Window W = XCreateSimpleWindow(D, Root, -10, -10, 1, 1, 0, 0, 0);
  Atom Check = XInternAtom(D, "_NET_SUPPORTING_WM_CHECK", False);
  Atom Supported = XInternAtom(D, "_NET_SUPPORTED", False);
  Atom Name = XInternAtom(D, "_NET_WM_NAME", False);
  Atom Utf8 = XInternAtom(D, "UTF8_STRING", False);
  XChangeProperty(D, W, Check, XA_WINDOW, 32, PropModeReplace, (unsigned char*)&W, 1);
  XChangeProperty(D, W, Name, Utf8, 8, PropModeReplace, (unsigned char*)"wmcheck", 7);
  /* Nothing else is claimed, so GTK waits for no window manager's answer. */
  XChangeProperty(D, Root, Supported, XA_ATOM, 32, PropModeReplace, (unsigned char*)&Check, 1);
  XChangeProperty(D, Root, Check, XA_WINDOW, 32, PropModeReplace, (unsigned char*)&W, 1);
  XSync(D, False);
  for (;;) pause();
}
