#!/bin/bash
# The real game under a private Xvfb server for a long time, fed random keys, clicks,
# menu commands and options changes (full screen on and off among them). After every
# burst of input a probe brings the program back to the start menu, checks that the
# Game menu still opens, starts a game and sees the board's picture change as the brick
# falls and moves. A failed probe, a crash or a hang is a finding: the burst that led to
# it is kept (with the program's stacks when gdb is installed). Resident memory is
# sampled at every probe.
#
#   tools/xsoak/xsoak.sh [MINUTES] [DISPLAY-NUMBER]     (default: 30 minutes, a free display)
#   XSOAK_REPLAY=build/xsoak/findings/0/input.txt tools/xsoak/xsoak.sh   (a finding again)
#
# KUBELIO names the program (default build/release/bin/kubelio, else build/debug/bin/
# kubelio); the results go to XSOAK_OUT (default build/xsoak): summary.txt, memory.csv,
# findings/. The program runs from a copy in a private folder, with its own home and
# settings, so the player's files are never touched. Needs xvfb, xdotool, imagemagick
# and x11-apps (./test.sh installs them).
set -u
cd "$(dirname "$0")/../.."
minutes=${1:-30}
display_number=${2:-}
game=${KUBELIO:-}
[ -n "$game" ] || { [ -x build/release/bin/kubelio ] && game=build/release/bin/kubelio; } || game=build/debug/bin/kubelio
[ -x "$game" ] || { echo "no program at $game; build it first" >&2; exit 2; }
out=${XSOAK_OUT:-build/xsoak}
work=$(mktemp -d)
# The input to replay may lie among the results about to be cleared (the findings of
# the last soak): it is read first.
if [ -n "${XSOAK_REPLAY:-}" ]; then
  cp "$XSOAK_REPLAY" "$work/replay.txt" || { echo "cannot read $XSOAK_REPLAY" >&2; rm -rf "$work"; exit 2; }
fi
rm -rf "$out" && mkdir -p "$out/findings"
out=$(cd "$out" && pwd)
cp "$(dirname "$game")"/{kubelio,DemoData.DAT,MasterP.bmp} "$work/" 2>/dev/null || cp "$game" "$work/kubelio"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No browser or mail program may start from the link entries.
export BROWSER=true
mkdir -p "$work/bin" && printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open" && chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

xvfb_pid= pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ -n "$display_number" ]; then
  Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
  xvfb_pid=$!
  export DISPLAY=":$display_number"
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
fi
sleep 1

log() { echo "$(date +%T) $*" | tee -a "$out/summary.txt"; }
shot() { xwd -root -silent | convert xwd:- "png:$work/$1.png"; }
# Share of the pixels of GEOMETRY that differ between two screenshots.
changed() {
  convert "$work/$1.png" "$work/$2.png" -crop "$3" +repage -compose difference -composite \
    -colorspace Gray -threshold 2% -format '%[fx:mean]' info: 2>/dev/null || echo 0
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }

starts=0
start_game() {
  starts=$((starts + 1))
  (cd "$work" && exec ./kubelio >>"$work/output.log" 2>&1) &
  pid=$!
  # The splash goes at a click; the main window follows.
  local splash
  splash=$(timeout 20 xdotool search --sync --onlyvisible --name '^SplashScreen$' 2>/dev/null | head -n 1)
  if [ -n "$splash" ]; then
    sleep 1
    geometry "$splash" && xdotool mousemove $((X + W / 2)) $((Y + H / 2)) click 1
  fi
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kubelio$' 2>/dev/null | head -n 1)
}
geometry() {  # geometry WINDOW: X Y W H of the window on the screen
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  W=$(sed -n 's/.*Width: *//p' <<<"$info")
  H=$(sed -n 's/.*Height: *//p' <<<"$info")
}
# The board (16,80 160x320 in the program's pixels) on the screen, wherever the
# window is and at whatever zoom, with or without the menu bar.
board_area() {
  geometry "$wid" || return 1
  local zoom=$((H / 416)) top
  [ $((W / 192)) -lt $zoom ] && zoom=$((W / 192))
  [ $zoom -ge 1 ] || zoom=1
  top=$((Y + H - 416 * zoom))
  # A full-screen window centres the game area.
  local left=$((X + (W - 192 * zoom) / 2))
  [ $((H - 416 * zoom)) -gt $((60 * zoom)) ] && top=$((Y + (H - 416 * zoom) / 2))
  BOARD="$((160 * zoom))x$((320 * zoom))+$((left + 16 * zoom))+$((top + 80 * zoom))"
  CX=$((left + 96 * zoom)) CY=$((top + 208 * zoom))
}

keys=(Left Right Up Down space Return Escape Left Left Right Right Up Down p a b z 1 Tab BackSpace F1 Delete)
menus=("alt+g n" "alt+g d" "alt+g r" "alt+g s" "alt+o g s" "alt+o g t" "alt+o g c" "alt+o d"
       "alt+o f" "alt+h s" "alt+o s")
# One input action ("key K", "click X Y", "click-board", "menu K1 K2...", "dialog", "wait").
act() {
  local action=$1 x y k
  case $action in
    key\ *) xdotool key --clearmodifiers "${action#key }" ;;
    click\ [0-9]*) read -r _ x y <<<"$action"; xdotool mousemove "$x" "$y" click 1 ;;
    click-board) board_area && xdotool mousemove $((CX + RANDOM % 100 - 50)) $((CY + RANDOM % 200 - 100)) click 1 ;;
    menu\ *)
      # Menu mnemonics, one key after another as a player types them.
      for k in ${action#menu }; do xdotool key --clearmodifiers "$k"; sleep 0.15; done ;;
    dialog)
      # Whatever dialog is open gets a few keys: toggles, moves, OK or Cancel.
      for k in Tab space Tab Return; do
        xdotool key --clearmodifiers "$([ $((RANDOM % 3)) = 0 ] && echo Escape || echo $k)"; sleep 0.05
      done ;;
    wait) sleep 0.$((RANDOM % 9 + 1)) ;;
  esac
  sleep 0.0$((RANDOM % 9 + 1))
}

# One burst of random input, written to $work/burst.txt as it is sent.
burst() {
  local count=$((20 + RANDOM % 60)) i action
  : >"$work/burst.txt"
  for ((i = 0; i < count; i++)); do
    case $((RANDOM % 10)) in
      0 | 1 | 2 | 3 | 4) action="key ${keys[RANDOM % ${#keys[@]}]}" ;;
      5) action="click $((RANDOM % 1280)) $((RANDOM % 1024))" ;;
      6) action="click-board" ;;
      7) action="menu ${menus[RANDOM % ${#menus[@]}]}" ;;
      8) action="dialog" ;;
      *) action="wait" ;;
    esac
    echo "$action" >>"$work/burst.txt"
    act "$action"
  done
}

# Back to the start menu: dialogs closed, full screen left, games, replays and text
# screens ended, a top-score name entered.
to_start_menu() {
  local other
  for _ in 1 2 3; do
    for other in $(xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null); do
      [ "$other" = "$wid" ] && continue
      xdotool windowactivate "$other" 2>/dev/null; xdotool key --clearmodifiers Escape
    done
    xdotool windowactivate "$wid" 2>/dev/null
    xdotool key --clearmodifiers Escape; sleep 0.6
    xdotool key --clearmodifiers Return; sleep 0.6
    xdotool key --clearmodifiers Escape; sleep 0.6
  done
  sleep 1.5
}

# Answers 0 when the program is responsive: its Game menu opens, and a game started
# from it shows the brick falling and moving.
probe() {
  board_area || { PROBE="no window"; return 1; }
  xdotool mousemove $((CX - 90)) $((CY + 170))
  shot before
  xdotool key --clearmodifiers alt+g; sleep 0.8
  shot menu
  geometry "$wid"
  local menu_share
  menu_share=$(changed before menu "300x250+$X+$Y")
  xdotool key --clearmodifiers n; sleep 3
  board_area
  shot game1
  xdotool key --clearmodifiers Left; sleep 0.3; xdotool key --clearmodifiers Left; sleep 1.5
  shot game2
  local moved
  moved=$(changed game1 game2 "$BOARD")
  PROBE="menu opened: $menu_share of its area changed; board changed $moved"
  xdotool key --clearmodifiers Escape; sleep 1
  at_least "$menu_share" 0.02 && at_least "$moved" 0.002
}

finding() {
  local n
  n=$(ls "$out/findings" | wc -l)
  mkdir -p "$out/findings/$n"
  cp "$work/burst.txt" "$out/findings/$n/input.txt" 2>/dev/null
  cp "$work"/before.png "$work"/menu.png "$work"/game1.png "$work"/game2.png "$out/findings/$n/" 2>/dev/null
  shot now && cp "$work/now.png" "$out/findings/$n/"
  # Where a stuck program is stuck: the stacks of its threads, when gdb is there.
  if command -v gdb >/dev/null && kill -0 "$pid" 2>/dev/null; then
    timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" >"$out/findings/$n/stacks.txt" 2>&1
  fi
  echo "$*" >"$out/findings/$n/what.txt"
  log "FINDING $n: $*"
}

start_game
[ -n "$wid" ] || { log "the window did not appear"; exit 1; }
# XSOAK_REPLAY=FILE plays a finding's input.txt once instead of the soak, then probes.
if [ -n "${XSOAK_REPLAY:-}" ]; then
  cp "$work/replay.txt" "$work/burst.txt"
  while read -r action; do act "$action"; done <"$work/replay.txt"
  to_start_menu
  if probe; then log "replay: probe passed: $PROBE"; exit 0; fi
  finding "replay of $XSOAK_REPLAY: probe failed: $PROBE"
  exit 1
fi
echo "seconds,rss_kb" >"$out/memory.csv"
begin=$SECONDS bursts=0 probes=0 failed=0 crashes=0 warm_rss=
log "soak of $game for $minutes minutes on $DISPLAY"
while [ $((SECONDS - begin)) -lt $((minutes * 60)) ]; do
  burst
  bursts=$((bursts + 1))
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; code=$?
    crashes=$((crashes + 1))
    finding "the program ended (exit code $code) during burst $bursts; last output: $(tail -n 3 "$work/output.log" | tr '\n' ' ')"
    start_game
    continue
  fi
  to_start_menu
  probes=$((probes + 1))
  if ! probe; then
    # A second chance tells a slow screen from a stuck one.
    to_start_menu
    if ! probe; then
      failed=$((failed + 1))
      finding "probe after burst $bursts failed: $PROBE"
      kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
      start_game
      continue
    fi
  fi
  log "probe $probes: $PROBE"
  mkdir -p "$out/last-probe" && cp "$work"/{before,menu,game1,game2}.png "$out/last-probe/"
  rss=$(rss_kb)
  echo "$((SECONDS - begin)),$rss" >>"$out/memory.csv"
  # Memory after the first three minutes is the baseline: the pictures, fonts and
  # sounds are all loaded by then.
  [ -z "$warm_rss" ] && [ $((SECONDS - begin)) -ge 180 ] && warm_rss=$rss
done
final_rss=$(rss_kb)
if grep -E 'CRITICAL|Gtk-WARNING|Gdk-WARNING|runtime error|AddressSanitizer' "$work/output.log" >"$out/warnings.txt"; then
  log "the program reported problems: $(wc -l <"$out/warnings.txt") lines in warnings.txt"
fi
log "done: $((SECONDS - begin)) s, $bursts bursts, $probes probes, $failed failed probes, $crashes crashes, $starts starts"
log "resident memory: ${warm_rss:-?} kB after warm-up, $final_rss kB at the end ($(( ${final_rss:-0} - ${warm_rss:-${final_rss:-0}} )) kB growth)"
[ "$failed" -eq 0 ] && [ "$crashes" -eq 0 ]
