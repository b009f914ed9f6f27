#!/bin/bash
# Key press to changed pixels, measured from outside the program with the keylat
# instrument (XTEST presses, the X server's damage stamps), beside the program's own
# figure, on the real optimised game under a private Xvfb at zoom 2.
#   tools/fpsprobe/keylat.sh [--bare] BUILD_DIR [RUNS [PRESSES]]
# RUNS games (default 2) of PRESSES sideways presses each (default 120). For each run it
# prints keylat's summary (its "damage-stamped" line is the figure), the game's CPU ticks
# during the presses, the program's own input-to-screen figure over the same presses
# and the board's counters. keylat's per-press results go to build/keylat/.
# Xvfb alone has no window manager; without one GTK asks the server twice on every key
# press whether one has come (about a millisecond, far more when the server is busy).
# So a stand-in for a window manager's check window (wmcheck.c) runs beside the game
# unless --bare is given. The instrument's sources are taken from KEYLAT_DIR (default
# ../shared/tools/keylat beside the project); it needs libx11-dev libxext-dev
# libxtst-dev libxdamage-dev xdotool x11-utils. Run it on a quiet machine, several
# times: the tail of a few hundred presses moves with everything else the machine does.
set -eu
Bare=
if [ "${1:-}" = --bare ]; then Bare=1; shift; fi
Build=$(realpath "${1:?usage: keylat.sh [--bare] BUILD_DIR [RUNS [PRESSES]]}")
Runs=${2:-2}
Presses=${3:-120}
Here=$(cd "$(dirname "$0")" && pwd)
Instrument=${KEYLAT_DIR:-$Here/../../../shared/tools/keylat}
Game=$Build/bin/kubelio
Results=$Build/keylat
mkdir -p "$Results"

Work=$(mktemp -d)
export XDG_CONFIG_HOME="$Work/config" HOME="$Work/home" XDG_DATA_HOME="$Work/data"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
export KUBELIO_FRAME_STATS="$Work/counters"
Pid= XvfbPid= CheckPid=
cleanup() {
  for P in $Pid $CheckPid $XvfbPid; do kill "$P" 2>/dev/null || true; done
  rm -rf "$Work"
}
trap cleanup EXIT

cc -O2 -o "$Work/keylat" "$Instrument/keylat.c" -lX11 -lXext -lXtst -lXdamage -lm
cc -O2 -o "$Work/wmcheck" "$Here/wmcheck.c" -lX11

. "$Here/common.sh"
start_xvfb
if [ -z "$Bare" ]; then
  "$Work/wmcheck" &
  CheckPid=$!
fi
"$Game" --zoom=2 >"$Work/output.log" 2>&1 &
Pid=$!

Window=$(main_window)
sleep 3

Label=kubelio${Bare:+-bare}
Check=stand-in
[ -n "$Bare" ] && Check=none
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)  window manager check: $Check"
for Run in $(seq "$Runs"); do
  # The pointer rests on the window's left margin, where the brick does not follow it.
  xdotool mousemove --window "$Window" 12 500
  xdotool key Return
  sleep 3
  Before=$(Counters)
  Ticks=$(CpuTicks)
  "$Work/keylat" -w "$Window" -r 32,184,320,640 -n "$Presses" -o "$Results/$Label.r$Run.tsv" -l "$Label" \
    >"$Work/keylat.log" 2>&1
  echo "run $Run: game CPU ticks during the presses: $(($(CpuTicks) - Ticks))"
  tail -2 "$Work/keylat.log" | sed 's/^/   /'
  After=$(Counters)
  latency "$Before" "$After"
  join <(awk '{ print $1 "/" $2, $3 }' <<<"$Before" | sort) <(awk '{ print $1 "/" $2, $3 }' <<<"$After" | sort) |
    awk '$1 ~ /commands/ { print "   " $1, $3 - $2 }'
  # Back to the start menu: the game ends, its top-score entry (if any) is left.
  xdotool key Escape; sleep 2; xdotool key Escape; sleep 1; xdotool key Escape; sleep 2
done
