#!/bin/bash
# What the player sees of the real program, on whichever display server the script was
# started under (with_xvfb.sh or with_weston.sh): the start menu moves, its frames reach
# the display server, an open menu and the options dialog are drawn (not black, not
# missing), and the program ends with code 0. Works only with keys and screenshots of
# the whole screen, so it needs no window ids: the windows of a Wayland compositor are
# not X windows.
#   pictures_test.sh KUBELIO [--gdk-visuals]
# --gdk-visuals first leaves on the X server's root window the GDK_VISUALS property
# that GTK programs using OpenGL leave behind, naming visuals other than the screen's
# default (a 24-bit one and a 32-bit one), as such a program would have picked.
# Set KUBELIO_SCREENSHOT_DIR to keep the screenshots.
set -u
game=$1
visuals=${2:-}
source "$(dirname "$0")/lib.sh"
export KUBELIO_FRAME_STATS="$work/counters"

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }

shot() {  # shot NAME: the whole screen as $work/NAME.png
  xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"
  if [ -n "${KUBELIO_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$KUBELIO_SCREENSHOT_DIR/${label}_$1.png"; fi
}
# Pixels of a screenshot lighter than 80 % (menus and dialogs are light), or darker
# than 5 % (a window drawn black).
count() { awk '{ printf "%d", $1 }'; }
light() { "$convert" "$work/$1.png" -colorspace Gray -threshold 80% -format '%[fx:mean*w*h]' info: | count; }
dark() { "$convert" "$work/$1.png" -colorspace Gray -negate -threshold 95% -format '%[fx:mean*w*h]' info: | count; }
# Pixels that differ between two screenshots.
changed() { "$convert" "$work/$1.png" "$work/$2.png" -compose difference -composite -colorspace Gray -threshold 0 \
  -format '%[fx:mean*w*h]' info: | count; }

# The program's frame counters ("NAME WHAT COUNT" lines), written on request.
counters() {
  rm -f "$KUBELIO_FRAME_STATS"
  kill -USR1 "$pid"
  for _ in $(seq 100); do [ -s "$KUBELIO_FRAME_STATS" ] && break; sleep 0.02; done
  cat "$KUBELIO_FRAME_STATS"
}
total() { awk -v w="$2" '$2 == w { s += $3 } END { print s + 0 }' <<<"$1"; }

if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${GDK_BACKEND:-}" = wayland ]; then label=wayland; else label=x11; fi
if [ "$visuals" = --gdk-visuals ]; then
  label=$label-visuals
  # Visual ids and depths of the screen; the default one first.
  list=$(xdpyinfo | awk '/default visual id/ { print $4 } /visual id:/ { id = $3 } /depth:/ { print id, $2 }')
  default=$(head -1 <<<"$list")
  other24=$(awk -v d="$default" 'NR > 1 && $2 == 24 && $1 != d { print $1; exit }' <<<"$list")
  argb=$(awk 'NR > 1 && $2 == 32 { print $1; exit }' <<<"$list")
  check "the X server has a second 24-bit and a 32-bit visual ($other24, $argb)" test -n "$other24" -a -n "$argb"
  xprop -root -f GDK_VISUALS 32i -set GDK_VISUALS "$((other24)),$((argb))"
fi

"$game" >"$work/output.log" 2>&1 &
pid=$!
# The splash screen is up while the program counts frames of a window of its name; the
# main window when it counts frames shown of the main form.
splash_up() { grep -q '^SplashScreen ' <<<"$(counters)"; }
main_shown() { [ "$(awk '$1 == "MainForm" && $2 == "shown" { print $3 }' <<<"$(counters)")" -gt 0 ] 2>/dev/null; }
# Any key but Escape ends the splash screen once its picture has wiped in (a key during
# the wipe only finishes it); Shift, which the start menu ignores, serves. On X11 the
# pointer over the window gives it the keys; under weston the pointer entering weston's
# window gives weston the keys.
sleep 1
if [ "${label%%-*}" = wayland ]; then xdotool mousemove 1 1 sleep 0.2 mousemove 3 3; fi
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || break
  if splash_up; then
    if [ "${label%%-*}" = x11 ] && splash=$(find_window splash); then
      window_geometry "$splash"
      xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    fi
    xdotool key shift
  elif main_shown; then
    break
  fi
  sleep 0.5
done
if [ "${label%%-*}" = x11 ] && main=$(find_window main); then
  window_geometry "$main"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20))
fi
sleep 3  # the menu's wipe

# 1. The start menu moves, and its frames reach the display server.
check "the program runs" kill -0 "$pid"
before=$(counters)
shot menu1
sleep 2
shot menu2
after=$(counters)
moved=$(changed menu1 menu2)
check "the start menu moves on screen ($moved pixels changed in 2 s)" at_least "$moved" 50
composed=$(($(total "$after" frames) - $(total "$before" frames)))
shown=$(($(total "$after" shown) - $(total "$before" shown)))
# A busy test machine may compose fewer frames than asked; every frame that changed
# the picture must still reach the server.
check "frames are composed ($composed in about 2 s)" at_least "$composed" 60
check "the composed frames are shown ($shown of $composed)" at_least "$shown" "$((composed * 85 / 100))"

# check_drawn WHAT SHOT LIGHT DARK: against the start menu's picture menu2, the shot
# SHOT has at least LIGHT more light pixels (the popup was drawn) and at most DARK more
# dark ones (it was not drawn black).
check_drawn() {
  local lit=$(($(light "$2") - $(light menu2))) blackened=$(($(dark "$2") - $(dark menu2)))
  check "$1 is drawn ($lit light pixels more)" at_least "$lit" "$3"
  check "$1 is not black ($blackened dark pixels more)" at_most "$blackened" "$4"
}

# press_until NAME TEST LIGHT KEY...: presses KEY..., then takes screenshots as NAME
# until the light pixels it has more than menu2 pass TEST (at_least: a popup has
# opened; at_most: it has closed). A busy machine may take a moment to open or close a
# window, and a compositor may hand the keyboard to the window a moment after it
# shows, so the keys go again after four seconds, three times at most. A popup drawn
# black never passes, and the check after it says so.
press_until() {
  local name=$1 test=$2 limit=$3
  shift 3
  for _ in 1 2 3; do
    press "$@"
    for _ in $(seq 1 8); do
      sleep 0.5
      shot "$name"
      "$test" $(($(light "$name") - $(light menu2))) "$limit" && return 0
    done
  done
}

# 2. The Options menu opens and is drawn: a light area appears, no black one.
press_until menu_open at_least 8000 alt+o
check_drawn "the open menu" menu_open 8000 2000

# 3. "Show Options..." opens the options dialog, drawn the same way.
press_until dialog at_least 50000 s
check_drawn "the options dialog" dialog 50000 5000
# Its tabs and texts: many colours (the text's smoothed edges) where the picture changed.
# The colours are counted, not laid out as an image one pixel per colour, which the
# image tools refuse beyond 16,000 colours (then only the width of the area was read).
box=$("$convert" "$work/menu2.png" "$work/dialog.png" -compose difference -composite -colorspace Gray \
  -threshold 10% -format '%@' info:)
colours=0
if [[ $box =~ ^[1-9] ]]; then colours=$("$convert" "$work/dialog.png" -crop "$box" +repage -format '%k' info:); fi
check "the options dialog shows its texts ($colours colours in $box)" at_least "$colours" 20
press_until closed at_most 8000 Escape

# 4. Game, Exit program ends the program with code 0, without complaints.
press_until game_menu at_least 8000 alt+g
press e
wait_for_exit
check "Game, Exit program ends the program with exit code 0 (got $code)" test "$code" = 0
no_complaints() { ! complaints_in "$work/output.log"; }
check "GTK reported no problem" no_complaints

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
