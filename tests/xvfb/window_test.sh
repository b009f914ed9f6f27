#!/bin/bash
# The real program in a real window, run under with_xvfb.sh: it maps a window titled
# "Kubelio" at a whole-number zoom, draws its menu bar and game area, and ends with
# exit code 0 when closed with the close box, with the menu's access keys, and with
# the mouse on the menu.
#   window_test.sh KUBELIO XCLOSE
# Set KUBELIO_SCREENSHOT_DIR to keep the screenshots.
set -u
game=$1
xclose=$2
source "$(dirname "$0")/lib.sh"


start_game() {
  "$game" >"$work/output.log" 2>&1 &
  pid=$!
  click_splash
  wid=$(find_window main)
  [ -n "$wid" ] && return 0
  # What the program said, and which windows there were, show why it did not come.
  echo "no main window; the program's output:"
  cat "$work/output.log"
  xdotool search --name . getwindowname %@ 2>/dev/null | sort | uniq -c
  return 1
}


no_gtk_complaints() {
  if grep -E 'CRITICAL|Gtk-WARNING|Gdk-WARNING|runtime error|AddressSanitizer' "$work/output.log"; then
    return 1
  fi
  return 0
}

# Mean brightness (0 to 1) of a region of the screenshot: W H X Y.
brightness() {
  "$convert" "$work/screen.png" -crop "$1x$2+$3+$4" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Number of distinct colours in a region of the screenshot: W H X Y.
colours() {
  "$convert" "$work/screen.png" -crop "$1x$2+$3+$4" +repage -unique-colors -format '%w' info:
}

# The window offers the desktop the program's icon in its two sizes.
has_icon() {
  local icon
  icon=$(xprop -id "$wid" _NET_WM_ICON)
  grep -q 'Icon (128 x 128)' <<<"$icon" && grep -q 'Icon (64 x 64)' <<<"$icon"
}

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

# 1. The window appears, is drawn, and the close box ends the program with code 0.
check "the window titled Kubelio appears" start_game
if [ -n "${wid:-}" ]; then
  check "the title is exactly Kubelio" test "$(xdotool getwindowname "$wid")" = "Kubelio"
  check "the window carries the program's icon" has_icon
  sleep 1
  window_geometry "$wid"
  xwd -root -silent | "$convert" xwd:- "png:$work/screen.png"
  if [ -n "${KUBELIO_SCREENSHOT_DIR:-}" ]; then cp "$work/screen.png" "$KUBELIO_SCREENSHOT_DIR/window.png"; fi
  # The game area is 192 by 416 at a whole zoom; the menu bar sits above it.
  zoom=$((WIDTH / 192))
  game_height=$((416 * zoom))
  menu_height=$((HEIGHT - game_height))
  check "the width is a whole multiple of 192 ($WIDTH)" test $((WIDTH % 192)) -eq 0 -a "$zoom" -ge 1
  check "a menu bar of sensible height sits above the game ($menu_height)" test "$menu_height" -ge 15 -a "$menu_height" -le 80
  menu_light=$(brightness "$WIDTH" "$menu_height" "$X" "$Y")
  check "the menu bar is drawn (brightness $menu_light)" at_least "$menu_light" 0.3
  check "the menu bar shows text (colours $(colours "$WIDTH" "$menu_height" "$X" "$Y"))" \
    at_least "$(colours "$WIDTH" "$menu_height" "$X" "$Y")" 3
  game_light=$(brightness "$WIDTH" "$game_height" "$X" $((Y + menu_height)))
  check "the game area is drawn (brightness $game_light)" at_least "$game_light" 0.02
  "$xclose" "$wid"
  wait_for_exit
  check "the close box ends the program with exit code 0 (got $code)" test "$code" = 0
  check "GTK reported no problem" no_gtk_complaints
fi

# 2. The menu's access keys: Alt+G opens "Game", E chooses "Exit program".
if start_game; then
  window_geometry "$wid"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.5
  xdotool key alt+g
  sleep 0.5
  xdotool key e
  wait_for_exit
  check "Alt+G, E ends the program with exit code 0 (got $code)" test "$code" = 0
  check "GTK reported no problem" no_gtk_complaints
else
  check "the window appears a second time" false
fi

# 3. The mouse: a click on "Game" opens the menu; its last entry, "Exit program", is
# reached from there with Up and chosen with Enter.
if start_game; then
  window_geometry "$wid"
  xdotool mousemove $((X + 20)) $((Y + menu_height / 2)) click 1
  sleep 0.5
  xdotool key Up
  sleep 0.2
  xdotool key Return
  wait_for_exit
  check "clicking Game, Exit program ends the program with exit code 0 (got $code)" test "$code" = 0
  check "GTK reported no problem" no_gtk_complaints
else
  check "the window appears a third time" false
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
