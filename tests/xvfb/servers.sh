# Shared by with_xvfb.sh and with_weston.sh: starting a private display server with its
# files in the folder $work, and waiting until it is ready.

# wait_ready WHAT PID LOG TEST...: waits up to ten seconds until TEST holds while the
# server PID runs; otherwise prints the server's LOG and fails.
wait_ready() {
  local what=$1 server=$2 log=$3
  shift 3
  for _ in $(seq 1 100); do
    "$@" && return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  "$@" && return 0
  echo "$what did not start:" >&2
  cat "$log" >&2
  return 1
}

# start_xvfb SIZE: a private Xvfb of SIZE (WIDTHxHEIGHT) pixels at 24-bit colour; sets
# xvfb_pid and exports DISPLAY. The server picks a free display number itself
# (-displayfd), so servers started side by side never share or fight over a display.
# -noreset: an X server otherwise resets itself when its last client leaves, and a
# program started in that moment (the next start of a test) cannot open the display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_ready Xvfb "$xvfb_pid" "$work/xvfb.log" test -s "$work/display" || return 1
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}
