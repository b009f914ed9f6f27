#!/bin/bash
# The real program's screens under with_xvfb.sh, as a person goes through them: the
# splash screen wipes in and goes on a click, the start menu comes, Down and Enter open
# the top scores (Escape leaves them), the credits type themselves out (two clicks
# leave them), the demonstration plays from the menu and Escape ends it, and the close
# box ends the program with exit code 0.
#   screens_test.sh KUBELIO XCLOSE
# Set KUBELIO_SCREENSHOT_DIR to keep the screenshots (splash.png, menu.png,
# topscores.png, credits.png, demo.png, demo2.png, back.png).
set -u
game=$1
xclose=$2
source "$(dirname "$0")/lib.sh"

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

shot() {  # shot NAME: the screen as $work/NAME.png
  xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"
  if [ -n "${KUBELIO_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$KUBELIO_SCREENSHOT_DIR/$1.png"; fi
}

# A logical rectangle of the main window's game area (X Y W H in its 192 by 416
# pixels) as ImageMagick crop geometry on the screen.
area() {
  echo "$(($3 * zoom))x$(($4 * zoom))+$((X + $1 * zoom))+$((Y + menu_height + $2 * zoom))"
}
colours() { "$convert" "$work/$1.png" -crop "$2" +repage -unique-colors -format '%w' info:; }
# Share (0 to 1) of the pixels of an area that differ between two screenshots.
changed() {
  "$convert" "$work/$1.png" "$work/$2.png" -crop "$3" +repage -compose difference -composite \
    -colorspace Gray -threshold 2% -format '%[fx:mean]' info:
}
# Share of the pixels of an area that are bright (text on the dark screens).
bright() {
  "$convert" "$work/$1.png" -crop "$2" +repage -colorspace Gray -threshold 60% -format '%[fx:mean]' info:
}
click_game() {  # click_game X Y: a left click at a logical point of the game area
  xdotool mousemove $((X + $1 * zoom)) $((Y + menu_height + $2 * zoom)) click 1
}

"$game" >"$work/output.log" 2>&1 &
pid=$!

# 1. The splash screen: borderless, 256 by 112 at a whole zoom, in the middle, titled
# with the program's name and of the splash-screen type for the window list.
splash=$(find_window splash)
check "the splash screen appears" test -n "$splash"
if [ -n "$splash" ]; then
  check "the splash is titled Kubelio" test "$(xdotool getwindowname "$splash")" = Kubelio
  sleep 1.2
  window_geometry "$splash"
  shot splash
  szoom=$((WIDTH / 256))
  check "the splash is 256 by 112 at a whole zoom ($WIDTH x $HEIGHT)" \
    test "$szoom" -ge 1 -a $((256 * szoom)) -eq "$WIDTH" -a $((112 * szoom)) -eq "$HEIGHT"
  screen_w=$(xwininfo -root | sed -n 's/.*Width: *//p')
  check "the splash is centred on the screen (left $X of $screen_w)" test $(((screen_w - WIDTH) / 2 - X)) -le 2 -a $((X - (screen_w - WIDTH) / 2)) -le 2
  check "the splash picture is drawn ($(colours splash "${WIDTH}x${HEIGHT}+$X+$Y") colours)" \
    at_least "$(colours splash "${WIDTH}x${HEIGHT}+$X+$Y")" 100
  # A click on the picture dismisses it.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
fi

# 2. The start menu.
wid=$(find_window main)
check "the main window appears after the splash" test -n "$wid"
if [ -n "$wid" ]; then
  sleep 0.5
  check "the splash is gone" test -z "$(for id in $(xdotool search --onlyvisible --name '^Kubelio$' 2>/dev/null); do is_splash "$id" && echo "$id"; done)"
  window_geometry "$wid"
  zoom=$((WIDTH / 192))
  menu_height=$((HEIGHT - 416 * zoom))
  # The pointer rests on the panel away from the entries (Start highlighted), so the
  # window under it gets the keys.
  xdotool mousemove $((X + 8 * zoom)) $((Y + menu_height + 380 * zoom))
  sleep 1
  shot menu
  panel=$(area 16 80 160 320)
  # The panel below the entries: the same whichever entry is highlighted.
  lower=$(area 16 270 160 130)
  check "the start menu is drawn ($(colours menu "$panel") colours)" at_least "$(colours menu "$panel")" 100

  # 3. The top scores: Down highlights them, Enter opens them; the table is typed in.
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 5
  shot topscores
  share=$(changed menu topscores "$panel")
  check "the top scores come over the menu ($share of the panel changed)" at_least "$share" 0.4
  rows=$(area 26 150 140 180)
  check "the score table shows text ($(bright topscores "$rows") bright)" at_least "$(bright topscores "$rows")" 0.02
  xdotool key Escape
  sleep 1.5
  shot back
  check "Escape leaves the top scores" at_least "$(changed topscores back "$panel")" 0.4
  check "and the menu is back" at_most "$(changed menu back "$lower")" 0.05

  # 4. The credits: Down once more, Enter; a first click hurries the typing, a second
  # one leaves.
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 3
  click_game 96 300
  sleep 2
  shot credits
  check "the credits come over the menu" at_least "$(changed menu credits "$panel")" 0.4
  lines=$(area 16 240 160 150)
  check "the last credit lines are typed ($(bright credits "$lines") bright)" at_least "$(bright credits "$lines")" 0.01
  click_game 96 300
  sleep 1.5
  shot back2
  check "a second click leaves the credits" at_least "$(changed credits back2 "$panel")" 0.4
  check "and the menu is back" at_most "$(changed menu back2 "$lower")" 0.05

  # 5. The demonstration from the Game menu (Alt+G, D); Escape ends it.
  xdotool key alt+g
  sleep 0.5
  xdotool key d
  sleep 4
  shot demo
  sleep 2
  shot demo2
  check "the demonstration shows the board" at_least "$(changed menu demo "$panel")" 0.3
  check "the demonstration plays by itself ($(changed demo demo2 "$panel") changed)" \
    at_least "$(changed demo demo2 "$panel")" 0.002
  xdotool key Escape
  sleep 3
  shot back3
  check "Escape ends the demonstration and the menu is back" at_least "$(changed demo2 back3 "$panel")" 0.3

  "$xclose" "$wid"
  wait_for_exit
  check "the close box ends the program with exit code 0 (got $code)" test "$code" = 0
  if grep -E 'CRITICAL|Gtk-WARNING|Gdk-WARNING|runtime error|AddressSanitizer' "$work/output.log"; then
    check "GTK and the sanitizers reported no problem" false
  fi
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
