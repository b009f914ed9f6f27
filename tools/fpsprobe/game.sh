#!/bin/bash
# Measures the real game in a window under a private Xvfb at zoom 2: the start menu,
# a game with keys pressed, and the demonstration. For each it prints the CPU share of
# one core (median of several windows, each also shown), the frames each frame panel
# composed and the paints of each window, both per second, and the resident memory,
# and where keys were pressed the program's own time from a key to the frame on screen
# that shows it; at the end the peak resident memory of the whole run.
#   tools/fpsprobe/game.sh BUILD_DIR [WINDOWS [SECONDS]]
# WINDOWS measuring windows of SECONDS each per scene (default 3 of 10). The program
# runs with its own settings and scores in a temporary folder. Timings vary with the
# machine and its load; the load average is printed with each scene.
set -eu
Build=${1:?usage: game.sh BUILD_DIR [WINDOWS [SECONDS]]}
Windows=${2:-3}
Seconds=${3:-10}
Game=$(realpath "$Build/bin/kubelio")

Work=$(mktemp -d)
export XDG_CONFIG_HOME="$Work/config" HOME="$Work/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
export KUBELIO_FRAME_STATS="$Work/counters"
Pid= XvfbPid= KeysPid=
cleanup() {
  for P in $KeysPid $Pid $XvfbPid; do kill "$P" 2>/dev/null || true; done
  rm -rf "$Work"
}
trap cleanup EXIT

. "$(dirname "$0")/common.sh"
start_xvfb

"$Game" >"$Work/output.log" 2>&1 &
Pid=$!

Window=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$Window")"
Zoom=$((WIDTH / 192))
echo "window ${WIDTH}x${HEIGHT} at zoom $Zoom"
# The pointer rests on the panel away from the menu entries; the window under it gets
# the keys.
xdotool mousemove $((X + 8 * Zoom)) $((Y + HEIGHT - 20 * Zoom))

Status() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$Pid/status"; }
# measure NAME: WINDOWS windows of SECONDS each, with the figures of each and the medians.
measure() {
  local Name=$1 Shares=() Start End Before After
  echo "== $Name  (load $(cut -d' ' -f1-3 /proc/loadavg))"
  for _ in $(seq "$Windows"); do
    Before=$(Counters)
    Start=$(CpuTicks)
    local T0=$(date +%s.%N)
    sleep "$Seconds"
    End=$(CpuTicks)
    local T1=$(date +%s.%N)
    After=$(Counters)
    local Share
    Share=$(awk -v a="$Start" -v b="$End" -v t0="$T0" -v t1="$T1" -v hz="$(getconf CLK_TCK)" \
      'BEGIN { printf "%.2f", 100 * (b - a) / hz / (t1 - t0) }')
    Shares+=("$Share")
    # Per second for every counter that moved in the window.
    local Rates
    Rates=$(join <(sort <<<"$Before" | awk '!/^InputToScreen/ { print $1 "/" $2, $3 }') \
      <(sort <<<"$After" | awk '!/^InputToScreen/ { print $1 "/" $2, $3 }') |
      awk -v t="$(awk -v a="$T0" -v b="$T1" 'BEGIN { print b - a }')" \
        '$3 > $2 { printf "%s %.2f/s  ", $1, ($3 - $2) / t; if ($1 ~ /paints$/) painted = 1 }
         END { if (!painted) printf "no window paints  " }')
    echo "   cpu ${Share}%  $Rates resident $(($(Status VmRSS) / 1024)) MB"
    latency "$Before" "$After"
  done
  echo "   median cpu $(printf '%s\n' "${Shares[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')% of one core"
}

sleep 3  # the menu's wipe
measure "start menu"

xdotool key Return
sleep 3  # the board's wipe and the first brick
# Moves and turns as a player makes them, about four keys a second, never a drop, so
# that the game lasts.
( while :; do for K in Left Up Right Right Up Left; do xdotool key "$K"; sleep 0.25; done; done ) &
KeysPid=$!
measure "game with keys pressed"
kill "$KeysPid"; KeysPid=
xdotool key Escape
sleep 2
# Whatever the end of the game left open (a question, the scores) goes with Escape.
xdotool key Escape; sleep 1; xdotool key Escape; sleep 2

xdotool key alt+g; sleep 0.5; xdotool key d
sleep 3
measure "demonstration"
xdotool key Escape
sleep 1

echo "peak resident memory $(($(Status VmHWM) / 1024)) MB ($(Status VmHWM) kB)"
