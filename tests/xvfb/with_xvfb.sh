#!/bin/bash
# Runs a command under a private Xvfb server (servers.sh) and stops the server
# afterwards. 24-bit colour, as on today's desktops.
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

source "$(dirname "$0")/servers.sh"
start_xvfb 1280x1024 || exit 1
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
