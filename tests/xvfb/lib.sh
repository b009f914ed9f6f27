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

source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

# Waits up to 20 s for the main window and leaves its id in $wid.
find_main_window() {
  wid=$(find_window main)
}

# Whether the program's output holds a complaint of GTK, GLib or the sanitizers.
complaints_in() {  # complaints_in LOG: true when there are some (and prints them)
  grep -E 'CRITICAL|-WARNING|runtime error|AddressSanitizer' "$1"
}
