#!/bin/bash
# What a screen reader finds of the real program through the accessibility bus (run
# under with_xvfb.sh and dbus-run-session, which starts the bus of at-spi2-core when
# GTK asks for it): the game area with its name and a description that follows the
# game (the start menu, a game, its pause), the menus with the Help menu's new items,
# the options dialog with its pages and buttons, and the Help menu's shortcuts window
# and About box; then the start menu and a game in German.
#   accessibility_test.sh KUBELIO ATSPI_TREE XCLOSE APP_ID
set -u
game=$1
tree=$2
xclose=$3
app_id=$4  # the name the program goes by on the accessibility bus
source "$(dirname "$0")/lib.sh"
# The other real-window tests switch GTK's bridge to the accessibility bus off.
unset NO_AT_BRIDGE

# Waits up to 10 s for a line of the program's accessible tree that matches the
# extended regular expression (lines are "ROLE|NAME|DESCRIPTION", indented).
tree_has() {
  for _ in $(seq 1 50); do
    if "$tree" "$app_id" >"$work/tree.txt" 2>"$work/tree.err" && grep -Eq "$1" "$work/tree.txt"; then return 0; fi
    sleep 0.2
  done
  echo "--- the accessible tree had no line matching: $1"
  sed 's/^/    /' "$work/tree.txt" "$work/tree.err" | head -80
  return 1
}

start_game() {
  "$game" >"$work/output.log" 2>&1 &
  pid=$!
  click_splash
  wid=$(find_window main)
  info=$(xwininfo -id "$wid")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
  # The pointer on the panel away from the entries, which highlights Start; the
  # window under it gets the keys.
  xdotool mousemove $((X + 8)) $((Y + HEIGHT - 8))
}

close_game() {
  "$xclose" "$wid"
  wait_for_exit
  check "the program ends with exit code 0 (got $code)" test "$code" = 0
}

# A dialog's window: a visible window titled $1 other than the main one.
dialog_window() {
  local id
  for _ in $(seq 1 50); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      [ "$id" != "$wid" ] && { echo "$id"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

start_game
check "the game area has its name and says the start menu" \
  tree_has '^ *drawing area\|Kubelio game area\|Start menu\. Start is chosen\. Level 1\.'
check "the menus are readable" tree_has '^ *menu\|Game\|'
check "the Help menu has Keyboard Shortcuts" tree_has '^ *menu item\|Keyboard Shortcuts\|'
check "the Help menu has About Kubelio" tree_has '^ *menu item\|About Kubelio\|'
check "the Gametype entries are readable" tree_has '^ *(radio |check )?menu item\|Clean\|'
xdotool key Return
check "the description follows the game" tree_has '\|Kubelio game area\|Game\. Level 1\. Score [0-9]+\.$'
# Keys while the board wipes in only hurry the wipe: the pause comes once it is in.
sleep 2
xdotool key p
check "the description says the pause" tree_has '\|Kubelio game area\|Game\. Level 1\. Score [0-9]+\. Paused\.$'
xdotool key p
xdotool key Escape
check "back on the start menu after the game" tree_has '\|Kubelio game area\|Start menu\.'
# The options dialog, from the menu by its access keys.
xdotool key alt+o
sleep 0.5
xdotool key s
check "the options dialog is readable" tree_has '^ *dialog\|Options\|'
check "its pages are named" tree_has '^ *page tab\|Keys\|'
check "its buttons are named" tree_has '^ *push button\|OK\|'
dialog=$(dialog_window Options) && "$xclose" "$dialog"
# The Help menu's windows: the shortcuts on Ctrl+?, the About box from the menu.
xdotool key ctrl+question
check "Ctrl+? shows the keyboard shortcuts" tree_has '^ *label\|Move left\|'
check "the shortcuts include the controller" tree_has '^ *label\|Direction pad or left stick\|'
dialog=$(dialog_window Shortcuts) && "$xclose" "$dialog"
xdotool key alt+h
sleep 0.5
xdotool key a
check "the About box names the licence" tree_has 'GNU General Public License, version 3 or later'
close_game

export LANGUAGE=de
start_game
check "in German the game area says the start menu" \
  tree_has '^ *drawing area\|Kubelio-Spielfeld\|Startmenü\. Start ist gewählt\. Stufe 1\.'
check "in German the menus are readable" tree_has '^ *menu\|Spiel\|'
check "in German the Help menu has its keyboard shortcuts" tree_has '^ *menu item\|Tastenkürzel\|'
xdotool key Return
check "in German the description follows the game" tree_has '\|Kubelio-Spielfeld\|Spiel\. Stufe 1\. Punkte: [0-9]+\.$'
xdotool key Escape
close_game

echo "accessibility: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
