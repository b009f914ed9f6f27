# Finding the game's windows on an X server, for the real-window tests (through lib.sh)
# and the frame measurements of tools/fpsprobe. Sourcing it only defines functions.

# The program's windows are all titled "Kubelio"; the splash screen is the one of the
# splash-screen window type. find_window prints the window's id, waiting up to 20 s.
is_splash() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q SPLASH; }
find_window() {  # find_window splash|main
  local id
  for _ in $(seq 1 200); do
    for id in $(xdotool search --onlyvisible --name '^Kubelio$' 2>/dev/null); do
      if is_splash "$id"; then
        [ "$1" = splash ] && { echo "$id"; return 0; }
      else
        [ "$1" = main ] && { echo "$id"; return 0; }
      fi
    done
    sleep 0.1
  done
  return 1
}

# X, Y, WIDTH and HEIGHT of a window's client area on the screen; false when the window
# is gone.
window_geometry() {  # window_geometry WINDOW
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# The splash screen comes first; a click on it (once its picture has wiped in) lets
# the main window come at once instead of after the splash's ten seconds.
click_splash() {
  local splash
  splash=$(find_window splash) || return 0
  sleep 1
  window_geometry "$splash" || return 0
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}
