#!/bin/bash
# The game as a desktop program, run under with_xvfb.sh with a session bus of its own
# (with_xvfb.sh dbus-run-session -- desktop_test.sh ...):
# 1. --version, --help and bad command lines answer without a display;
# 2. --zoom chooses the window's zoom, --fullscreen starts in full screen;
# 3. the windows carry the application id (WM_CLASS, _GTK_APPLICATION_ID);
# 4. a second start while the game runs brings the running game's window to the
#    front and ends, and no second game opens;
# 5. a replay file on the command line plays, at the start and handed to the running
#    game by a second start; a broken one is refused there with a message.
#   desktop_test.sh KUBELIO XCLOSE APP_ID VERSION KUBELIO_SCRIPT
set -u
game=$1
xclose=$2
app_id=$3
version=$4
script=$5
source "$(dirname "$0")/lib.sh"

start_game() {  # start_game [OPTIONS...]: the game with its splash clicked away
  "$game" "$@" >"$work/output.log" 2>&1 &
  pid=$!
  click_splash
  find_main_window
}

close_game() {  # close_game WHAT: closes the game with its close box and checks the end
  "$xclose" "$wid"
  wait_for_exit
  check "$1: the close box ends the program with exit code 0 (got $code)" test "$code" = 0
  if complaints_in "$work/output.log"; then check "$1: GTK and GLib reported no problem" false; fi
}

# 1. The command line, with no display at all: nothing may try to open one.
out=$(env -u DISPLAY "$game" --version 2>&1)
check "--version exits 0" test $? = 0
check "--version prints 'Kubelio $version' (got '$out')" test "$out" = "Kubelio $version"
out=$(env -u DISPLAY "$game" --help 2>&1)
check "--help exits 0" test $? = 0
check "--help prints the usage" grep -q '^Usage: kubelio \[OPTION\]' <<<"$out"
check "--help names every option" grep -q -- '--fullscreen' <<<"$out"
out=$(env -u DISPLAY "$game" -h 2>&1)
check "-h prints the usage" grep -q '^Usage:' <<<"$out"
for bad in --frobnicate -x "--zoom 0" "--zoom=99" "--zoom" "one.kubelio-replay two.kubelio-replay"; do
  # shellcheck disable=SC2086
  out=$(env -u DISPLAY "$game" $bad 2>&1)
  status=$?
  check "'$bad' exits 2 (got $status)" test "$status" = 2
  check "'$bad' says what is wrong and where help is (got '$out')" \
    grep -q "^kubelio: .*Try 'kubelio --help'" <<<"$(tr '\n' ' ' <<<"$out")"
done

# 2. --zoom 1: the game area at its own size, 192 pixels wide; the splash too.
"$game" --zoom 1 >"$work/output.log" 2>&1 &
pid=$!
if splash=$(find_window splash); then
  window_geometry "$splash"
  check "--zoom 1: the splash is 256 pixels wide (got $WIDTH)" test "$WIDTH" = 256
fi
click_splash
if find_main_window; then
  sleep 0.5
  window_geometry "$wid"
  check "--zoom 1: the window is 192 pixels wide (got $WIDTH)" test "$WIDTH" = 192
  close_game "--zoom 1"
else
  check "--zoom 1: the window appears" false
fi

# --zoom 3 fits the 1280 by 1024 screen (3 x 416 = 1248 does not, with its menu bar):
# the largest that does, 2.
if start_game --zoom=3; then
  sleep 0.5
  window_geometry "$wid"
  check "--zoom=3 too large for the screen gives zoom 2 (width $WIDTH)" test "$WIDTH" = 384
  close_game "--zoom=3"
else
  check "--zoom=3: the window appears" false
fi

# --fullscreen: the main window covers the screen; Escape brings the window back.
if start_game --fullscreen; then
  sleep 1.5
  window_geometry "$wid"
  screen_w=$(xwininfo -root | sed -n 's/.*Width: *//p')
  screen_h=$(xwininfo -root | sed -n 's/.*Height: *//p')
  check "--fullscreen: the window covers the screen (${WIDTH}x$HEIGHT at $X,$Y)" \
    test "$WIDTH" = "$screen_w" -a "$HEIGHT" = "$screen_h" -a "$X" = 0 -a "$Y" = 0
  xdotool mousemove $((screen_w / 2)) $((screen_h - 20))
  sleep 0.3
  xdotool key Escape
  sleep 1
  window_geometry "$wid"
  check "--fullscreen: Escape leaves full screen (width $WIDTH)" test "$WIDTH" -lt "$screen_w"
  close_game "--fullscreen"
else
  check "--fullscreen: the window appears" false
fi

# 3. and 4. The application id, and one game per player.
if start_game; then
  sleep 0.5
  check "the window's class is the application id" \
    grep -q "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" <<<"$(xprop -id "$wid" WM_CLASS)"
  check "the window carries the application id" \
    grep -q "= \"$app_id\"" <<<"$(xprop -id "$wid" _GTK_APPLICATION_ID)"
  # Another window covers the game; a second start must bring the game forward.
  xlogo -geometry 1280x1024+0+0 >/dev/null 2>&1 &
  cover=$!
  sleep 1
  topmost() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "\([^"]*\)".*/\2/p' | head -n 1; }
  check "the cover lies over the game before the second start (top: $(topmost))" test "$(topmost)" = "xlogo"
  second_start=$(date +%s%N)
  timeout 20 "$game" >"$work/second.log" 2>&1
  second_code=$?
  second_ms=$((($(date +%s%N) - second_start) / 1000000))
  check "the second start ends with exit code 0 (got $second_code)" test "$second_code" = 0
  check "the second start ends at once ($second_ms ms)" test "$second_ms" -lt 5000
  check "the second start says the game runs already" grep -q 'running already' "$work/second.log"
  sleep 1
  check "the running game's window came to the front (top: $(topmost))" test "$(topmost)" = "Kubelio"
  check "no second game window opened" test "$(xdotool search --onlyvisible --name '^Kubelio$' | wc -l)" = 1
  splashes=$(for id in $(xdotool search --onlyvisible --name '^Kubelio$' 2>/dev/null); do
    if is_splash "$id"; then echo "$id"; fi
  done)
  check "no second splash screen opened" test -z "$splashes"
  kill "$cover" 2>/dev/null
  wait "$cover" 2>/dev/null
  if complaints_in "$work/second.log"; then check "the second start reported no problem" false; fi
  close_game "single game"
  # With the first game gone, a start is the game again.
  if start_game; then
    check "after the game ended, a start opens the game again" test -n "$wid"
    close_game "the next game"
  else
    check "after the game ended, a start opens the game again" false
  fi
else
  check "the window appears" false
fi

# 5. Replay files. The headless runner plays a game and saves it as a replay file.
replay=$work/game.kubelio-replay
"$script" - >"$work/script.log" 2>&1 <<EOF
start
wait 1500
autoplay on
menu Game/New
wait 40000
autoplay off
key Escape
wait 3000
key Escape
wait 2000
file $replay
menu Game/Save Replay As...
quit
EOF
check "the headless runner saved a replay file" test -s "$replay"
main_shot() { xwd -id "$wid" | convert xwd:- "$1"; }
pixels_apart() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 | cut -d. -f1; }
playing() {  # playing NAME: the board shows instead of the start menu, and moves
  main_shot "$1-a.png"
  sleep 1
  main_shot "$1-b.png"
  local from_menu moved
  from_menu=$(pixels_apart "$work/menu.png" "$1-a.png")
  moved=$(pixels_apart "$1-a.png" "$1-b.png")
  echo "$1: $from_menu pixels from the menu, $moved moved in a second" >>"$work/playing.log"
  [ "${from_menu:-0}" -gt 5000 ] && [ "${moved:-0}" -gt 50 ]
}
# The start menu's picture, and the board's once a recording plays on it.
if start_game; then
  sleep 1
  main_shot "$work/menu.png"
  timeout 20 "$game" "$replay" >"$work/handed.log" 2>&1
  check "a second start with a replay file ends with exit code 0" test $? = 0
  check "the second start says the game runs already" grep -q 'running already' "$work/handed.log"
  sleep 3
  check "the running game plays the replay handed over" playing "$work/handed"
  xdotool key Escape
  sleep 2
  head -c 40 "$replay" >"$work/broken.kubelio-replay"
  timeout 20 "$game" "$work/broken.kubelio-replay" >"$work/broken.log" 2>&1
  check "a second start with a broken replay file ends with exit code 0" test $? = 0
  sleep 2
  windows=$(xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r id; do
    xprop -id "$id" WM_CLASS 2>/dev/null; done | grep -c "\"$app_id\"")
  check "the running game says the broken file cannot be watched (its windows: $windows)" test "$windows" -ge 2
  xdotool key Return
  sleep 1
  close_game "a replay handed over"
else
  check "the game shows its window for the replay files" false
fi
# The first start's own file plays at once after the splash.
if start_game "$replay"; then
  sleep 3
  check "a replay file on the command line plays at the start" playing "$work/own"
  close_game "a replay on the command line"
else
  check "the game shows its window with a replay file on the command line" false
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
