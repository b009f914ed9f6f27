# Shared by the real-window test scripts: a private work folder with its own settings
# and home (so a run never touches the user's files; an installed game keeps its
# scores in $HOME/.local/share/kubelio), the program's process id for the clean-up,
# and the pass/fail counting of check.
work=$(mktemp -d)
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
failures=0
passes=0
pid=

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# press KEY...: each key or chord (alt+g) pressed and held for a tenth of a second, as
# a person types it. xdotool's own "key" lets go of a chord a few milliseconds after
# pressing it; a Wayland compositor then refuses the menu that the chord opens, because
# the menu asks for the keyboard with the serial of a key press that is no longer the
# latest key event.
press() {
  local chord
  for chord in "$@"; do
    local keys=(${chord//+/ }) up=() i
    xdotool keydown "${keys[@]}"
    sleep 0.1
    for ((i = ${#keys[@]} - 1; i >= 0; i--)); do up+=("${keys[i]}"); done
    xdotool keyup "${up[@]}"
  done
}

# Waits up to 10 s for the program to end and leaves its exit code in $code.
wait_for_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    code=timeout
  else
    wait "$pid"
    code=$?
  fi
  pid=
}

# The program's windows are all titled "Kubelio"; the splash screen is the one of the
# splash-screen window type. Each prints the window's id, waiting up to 20 s for it.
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

# The splash screen comes first; a click on it (once its picture has wiped in) lets
# the main window come at once instead of after the splash's ten seconds.
click_splash() {
  local splash info sx sy sw sh
  splash=$(find_window splash) || return 0
  sleep 1
  info=$(xwininfo -id "$splash" 2>/dev/null) || return 0
  sx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  sy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  sw=$(sed -n 's/.*Width: *//p' <<<"$info")
  sh=$(sed -n 's/.*Height: *//p' <<<"$info")
  xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2)) click 1
}

# Waits up to 20 s for the main window and leaves its id in $wid.
find_main_window() {
  wid=$(find_window main)
}

# X, Y, WIDTH and HEIGHT of a window's client area on the screen.
window_geometry() {  # window_geometry WINDOW
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# Whether the program's output holds a complaint of GTK, GLib or the sanitizers.
complaints_in() {  # complaints_in LOG: true when there are some (and prints them)
  grep -E 'CRITICAL|-WARNING|runtime error|AddressSanitizer' "$1"
}
