#!/bin/bash
# Key press to changed pixels, measured from outside the program with the keylat
# instrument (XTEST presses, the X server's damage stamps), beside the program's own
# figure, on the real optimised game under a private Xvfb at zoom 2.
#   tools/fpsprobe/keylat.sh [--bare] [--floor] BUILD_DIR [RUNS [PRESSES]]
# RUNS games (default 2) of PRESSES sideways presses each (default 120), each game
# started afresh. For each run it prints keylat's summary (its "damage-stamped" line is
# the figure), the game's CPU ticks during the presses, the program's own
# input-to-screen figure over the same presses and the board's counters; at the end the
# instrument's analysis of all runs, pooled. keylat's per-press results go to a folder of
# their own under BUILD_DIR/keylat/.
# --floor measures the machine's floor before each game: the instrument's trivial client
# (fakegame -m now), which repaints in its key handler and does nothing else, through
# the same presses on the same X server, with no game running. On a virtual machine the
# tail of both moves with the host from minute to minute; runs taken in turn show how
# much of a tail is the program's.
# Xvfb alone has no window manager; without one GTK asks the server twice on every key
# press whether one has come (about a millisecond, far more when the server is busy).
# So a stand-in for a window manager's check window (wmcheck.c) runs beside the game
# unless --bare is given. The instrument's sources are taken from KEYLAT_DIR (default
# ../shared/tools/keylat beside the project); it needs libx11-dev libxext-dev
# libxtst-dev libxdamage-dev xdotool x11-utils python3. Run it on a quiet machine, several
# times: the tail of a few hundred presses moves with everything else the machine does.
set -eu
Usage="usage: keylat.sh [--bare] [--floor] BUILD_DIR [RUNS [PRESSES]]"
Bare= Floor=
while [ $# -gt 0 ]; do
  case $1 in
    --bare) Bare=1 ;;
    --floor) Floor=1 ;;
    -*) echo "$Usage" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
Build=$(realpath "${1:?$Usage}")
Runs=${2:-2}
Presses=${3:-120}
Here=$(cd "$(dirname "$0")" && pwd)
Instrument=${KEYLAT_DIR:-$Here/../../../shared/tools/keylat}
Game=$Build/bin/kubelio
mkdir -p "$Build/keylat"
Results=$(mktemp -d "$Build/keylat/$(date +%Y%m%d-%H%M%S)-XXXX")

Work=$(mktemp -d)
export XDG_CONFIG_HOME="$Work/config" HOME="$Work/home" XDG_DATA_HOME="$Work/data"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
export KUBELIO_FRAME_STATS="$Work/counters"
Pid= XvfbPid= CheckPid=
stop() {  # stop PID: ends a measured program and waits for it
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  for P in $Pid $CheckPid $XvfbPid; do kill "$P" 2>/dev/null || true; done
  rm -rf "$Work"
}
trap cleanup EXIT

cc -O2 -o "$Work/keylat" "$Instrument/keylat.c" -lX11 -lXext -lXtst -lXdamage -lm
cc -O2 -o "$Work/wmcheck" "$Here/wmcheck.c" -lX11
[ -n "$Floor" ] && cc -O2 -o "$Work/fakegame" "$Instrument/fakegame.c" -lX11 -lm

. "$Here/common.sh"
start_xvfb
if [ -z "$Bare" ]; then
  "$Work/wmcheck" &
  CheckPid=$!
fi

# measure WINDOW REGION LABEL RUN: keylat's presses on WINDOW (the program Pid); prints
# the program's CPU ticks during the presses and keylat's summary, and keeps the load
# and the ticks where the instrument's analysis finds them.
measure() {
  local Load Ticks
  Load=$(cut -d' ' -f1 /proc/loadavg)
  Ticks=$(CpuTicks)
  "$Work/keylat" -w "$1" -r "$2" -n "$Presses" -o "$Results/$3.r$4.tsv" -l "$3" >"$Work/keylat.log" 2>&1
  Ticks=$(($(CpuTicks) - Ticks))
  echo "$3.r$4 load_before=$Load, load_after=$(cut -d' ' -f1 /proc/loadavg), game_cpu_ticks=$Ticks" >>"$Results/summary.txt"
  echo "   CPU ticks during the presses: $Ticks"
  tail -2 "$Work/keylat.log" | sed 's/^/   /'
}

Label=kubelio${Bare:+-bare}
Check=stand-in
[ -n "$Bare" ] && Check=none
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)  window manager check: $Check  results: $Results"
for Run in $(seq "$Runs"); do
  if [ -n "$Floor" ]; then
    "$Work/fakegame" -m now >/dev/null 2>&1 &
    Pid=$!
    Window=$(timeout 20 xdotool search --sync --onlyvisible --name '^fakegame' | head -1)
    xdotool mousemove --window "$Window" 5 5
    sleep 1
    echo "run $Run, floor (fakegame -m now):"
    measure "$Window" 0,0,320,640 fake-now "$Run"
    stop "$Pid"
  fi
  "$Game" --zoom=2 >"$Work/output.log" 2>&1 &
  Pid=$!
  Window=$(main_window)
  sleep 3
  # The pointer rests on the window's left margin, where the brick does not follow it.
  xdotool mousemove --window "$Window" 12 500
  xdotool key Return
  sleep 3
  Before=$(Counters)
  echo "run $Run, game:"
  measure "$Window" 32,184,320,640 "$Label" "$Run"
  After=$(Counters)
  latency "$Before" "$After"
  join <(awk '{ print $1 "/" $2, $3 }' <<<"$Before" | sort) <(awk '{ print $1 "/" $2, $3 }' <<<"$After" | sort) |
    awk '$1 ~ /commands/ { print "   " $1, $3 - $2 }'
  stop "$Pid"
  Pid=
done
echo "all runs, pooled:"
python3 "$Instrument/analyze.py" "$Results" | sed 's/^/   /'
