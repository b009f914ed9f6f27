#!/bin/bash
# The real program under with_xvfb.sh, played as a person would: the start menu wipes
# in and shows its picture, Enter on the highlighted Start entry brings the board in
# with a falling brick, Escape ends the game, and the close box ends the program with
# exit code 0 after writing the settings.
#   game_test.sh KUBELIO XCLOSE
# Set KUBELIO_SCREENSHOT_DIR to keep the screenshots (menu.png, game.png, game2.png).
set -u
game=$1
xclose=$2
source "$(dirname "$0")/lib.sh"

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

shot() {  # shot NAME: the screen as $work/NAME.png
  xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"
  if [ -n "${KUBELIO_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$KUBELIO_SCREENSHOT_DIR/$1.png"; fi
}

# A logical rectangle of the game area (X Y W H in the program's 192 by 416 pixels)
# as ImageMagick crop geometry on the screen.
area() {
  echo "$(($3 * zoom))x$(($4 * zoom))+$((X + $1 * zoom))+$((Y + menu_height + $2 * zoom))"
}
brightness() { "$convert" "$work/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
colours() { "$convert" "$work/$1.png" -crop "$2" +repage -unique-colors -format '%w' info:; }
# Share (0 to 1) of the pixels of an area that differ between two screenshots.
changed() {
  "$convert" "$work/$1.png" "$work/$2.png" -crop "$3" +repage -compose difference -composite \
    -colorspace Gray -threshold 2% -format '%[fx:mean]' info:
}


"$game" >"$work/output.log" 2>&1 &
pid=$!
click_splash
wid=$(find_window main)
check "the window titled Kubelio appears" test -n "$wid"
if [ -n "$wid" ]; then
  info=$(xwininfo -id "$wid")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
  zoom=$((WIDTH / 192))
  menu_height=$((HEIGHT - 416 * zoom))
  # The pointer rests on the panel away from the entries, which highlights Start; the
  # window under it gets the keys.
  xdotool mousemove $((X + 8 * zoom)) $((Y + menu_height + 380 * zoom))
  sleep 2
  shot menu
  whole=$(area 0 0 192 416)
  light=$(brightness menu "$whole")
  check "the start menu is drawn (brightness $light)" at_least "$light" 0.05
  n=$(colours menu "$whole")
  check "the start menu is a picture, not a flat fill ($n colours)" at_least "$n" 200
  entries=$(area 46 154 102 100)
  check "the menu entries show ($(colours menu "$entries") colours)" at_least "$(colours menu "$entries")" 50

  xdotool key Return
  sleep 2.5
  shot game
  board=$(area 16 80 160 320)
  share=$(changed menu game "$board")
  check "Enter brings the board in where the menu was ($share of its pixels changed)" at_least "$share" 0.3
  check "the board is drawn ($(colours game "$board") colours)" at_least "$(colours game "$board")" 30
  score=$(area 0 17 100 36)
  check "the score shows under its heading" at_least "$(changed menu game "$score")" 0.01
  sleep 1.5
  shot game2
  check "the brick falls ($(changed game game2 "$board") of the board changed)" at_least "$(changed game game2 "$board")" 0.002

  xdotool key Escape
  sleep 2
  shot menu2
  check "Escape ends the game and the menu is back" at_least "$(changed game2 menu2 "$board")" 0.3

  "$xclose" "$wid"
  wait_for_exit
  check "the close box ends the program with exit code 0 (got $code)" test "$code" = 0
  check "the settings were written at the end" test -s "$XDG_CONFIG_HOME/vorlap/Kubelio.ini"
  if grep -E 'CRITICAL|Gtk-WARNING|Gdk-WARNING|runtime error|AddressSanitizer' "$work/output.log"; then
    check "GTK and the sanitizers reported no problem" false
  fi
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
