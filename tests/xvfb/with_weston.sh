#!/bin/bash
# Runs a command with a private Wayland compositor and stops it afterwards: weston with
# its X11 back end (and its CPU renderer) inside a private Xvfb, so that the test can
# type and click into the Wayland windows with xdotool and take screenshots of weston's
# output with xwd, both through the X server around it. (Weston's headless back end
# has no keyboard or pointer, and GTK complains without them.) The command sees
# WAYLAND_DISPLAY and GDK_BACKEND=wayland for the program under test, and DISPLAY for
# xdotool and xwd only. WESTON_SCALE sets the output scale (default 1).
set -u
if [ $# -lt 1 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
work=$(mktemp -d)
cleanup() {
  for p in ${weston_pid:-} ${xvfb_pid:-}; do
    kill "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

# The output is 1280 by 1024 logical pixels; the X server around it a little larger.
scale=${WESTON_SCALE:-1}
width=$((1280 * scale)) height=$((1024 * scale))
Xvfb -displayfd 3 -screen 0 "$((width + 64))x$((height + 64))x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 --scale="$scale" \
  --socket=wayland-test --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/wayland-test" ]; then
  echo "weston did not start:" >&2
  cat "$work/weston.log" >&2
  exit 1
fi
export WAYLAND_DISPLAY=wayland-test
export GDK_BACKEND=wayland
# The pointer rests inside weston's window, so that it has the X keyboard focus and
# hands the keys on to the focused Wayland window.
xdotool mousemove 2 $((height - 2))
# As in with_xvfb.sh: nothing outside the test is touched.
export NO_AT_BRIDGE=1
export GSETTINGS_BACKEND=memory
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
