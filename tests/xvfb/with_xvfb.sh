#!/bin/bash
# Runs a command under a private Xvfb server and stops the server afterwards. The
# server picks a free display number itself (-displayfd), so tests running side by
# side never share or fight over a display. 24-bit colour, as on today's desktops.
# -noreset: an X server otherwise resets itself when its last client leaves, and a
# program started in that moment (the next start of a test) cannot open the display.
set -u
if [ $# -lt 1 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
work=$(mktemp -d)
cleanup() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export GDK_BACKEND=x11
# No accessibility bus, no dconf and a private runtime folder: nothing outside the
# test is touched and GTK does not wait for services that a test machine lacks.
export NO_AT_BRIDGE=1
export GSETTINGS_BACKEND=memory
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# No session bus either: the game would register there as the one running copy and
# hand over to a game the player runs, or to a test beside this one. A test that
# needs a bus starts its own (with_xvfb.sh dbus-run-session -- TEST).
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
status=$?
exit $status
