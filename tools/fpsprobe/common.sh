# Sourced by the frame measurements: the private X server, finding the game's windows
# on it, and the game's counters. start_xvfb needs Work (a scratch folder); Counters and
# latency need Pid (the game) and KUBELIO_FRAME_STATS (where it writes its counters).

# start_xvfb starts the private X server (XvfbPid) and points DISPLAY at it. Xvfb picks a
# free display and writes its number to the descriptor it was given. At 1280 by 1024 the
# game's 192 by 416 pixels fit twice, with the menu bar.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$Work/display" 2>/dev/null &
  XvfbPid=$!
  for _ in $(seq 50); do [ -s "$Work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$Work/display")
}

# find_window, window_geometry and click_splash are the real-window tests' own.
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/xvfb/windows.sh"

# main_window prints the main window's id; a click on the splash screen lets it come at
# once.
main_window() {
  click_splash
  find_window main
}

CpuTicks() { awk '{ print $14 + $15 }' "/proc/$Pid/stat"; }
# The program's frame counters ("NAME WHAT COUNT" lines), written on request.
Counters() {
  rm -f "$KUBELIO_FRAME_STATS"
  kill -USR1 "$Pid"
  for _ in $(seq 100); do [ -s "$KUBELIO_FRAME_STATS" ] && break; sleep 0.01; done
  cat "$KUBELIO_FRAME_STATS"
}

# latency BEFORE AFTER: the program's input-to-screen figures between two reports of its
# counters ("InputToScreen WHAT COUNT": samples, their sum, and the samples of at most
# each limit): the samples, their mean, and the limits the median and the 99th
# percentile lie under. Nothing when no input was shown in the window.
latency() {
  awk 'FNR == NR { if ($1 == "InputToScreen") Before[$2] = $3; next }
       $1 == "InputToScreen" { D[$2] = $3 - Before[$2]; if ($2 ~ /^upto-/) Limits[++N] = $2 }
       END {
         S = D["samples"]; if (S <= 0) exit
         for (I = 1; I <= N; I++) {
           Ms = Limits[I]; gsub(/[^0-9]/, "", Ms); Ms /= 1000
           if (Median == "" && D[Limits[I]] >= 0.5 * S) Median = Ms
           if (P99 == "" && D[Limits[I]] >= 0.99 * S) P99 = Ms
         }
         printf "   input to screen: %d samples, mean %.2f ms, median <= %s ms, p99 <= %s ms\n", S,
           D["total-us"] / S / 1000, Median == "" ? "(over 1000)" : Median, P99 == "" ? "(over 1000)" : P99
       }' <(echo "$1") <(echo "$2")
}
