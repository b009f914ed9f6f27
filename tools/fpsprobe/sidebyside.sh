#!/bin/bash
# Measures the real game on X11 and on Wayland side by side, both running at once so
# that both see the same load: one copy on a private Xvfb server, the other inside a
# weston compositor nested on a second private Xvfb (its X11 back end, so that xdotool
# can type into the Wayland window through weston). Three settings, each with the start
# menu and then a game with about four keys a second:
#   scale 1   X11 --zoom=2          Wayland output scale 1, --zoom=2
#   scale 2   X11 --zoom=4          Wayland output scale 2, --zoom=2 (4 device pixels)
#   large     X11 --zoom=8          Wayland output scale 2 on a large screen, --zoom=4
# For each it prints the CPU share of one core of either program (median of the
# windows), their ratio, and the frames composed and shown a second (a frame is shown
# when it was handed to the display server; where the program has no such count, its
# window paints stand for it).
#   tools/fpsprobe/sidebyside.sh BUILD_DIR [WINDOWS [SECONDS [SETTING...]]]
# WINDOWS windows of SECONDS each per scene (default 3 of 10); SETTING is scale1,
# scale2 or large (default all three).
set -eu
Build=${1:?usage: sidebyside.sh BUILD_DIR [WINDOWS [SECONDS [SETTING...]]]}
Windows=${2:-3}
Seconds=${3:-10}
shift $(($# < 3 ? $# : 3))
Settings=("$@")
[ ${#Settings[@]} -gt 0 ] || Settings=(scale1 scale2 large)
Game=$(realpath "$Build/bin/kubelio")

Work=$(mktemp -d)
Pids=()
cleanup() {
  for P in "${Pids[@]}"; do kill "$P" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$Work"
}
trap cleanup EXIT
trap "exit 1" TERM INT
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory DBUS_SESSION_BUS_ADDRESS=disabled:

# start_xvfb VARIABLE WIDTHxHEIGHT: a private server; its display goes to VARIABLE.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset 3>"$Work/$1.display" 2>/dev/null &
  Pids+=($!)
  for _ in $(seq 50); do [ -s "$Work/$1.display" ] && break; sleep 0.1; done
  printf -v "$1" ':%s' "$(cat "$Work/$1.display")"
}

# start_game NAME DISPLAY-ENVIRONMENT... -- ARGS...: runs the game with its own
# settings, runtime folder and counters file; its process id goes to $Work/NAME.pid.
start_game() {
  local Name=$1 Env=()
  shift
  while [ "$1" != -- ]; do Env+=("$1"); shift; done
  shift
  mkdir -p "$Work/$Name/config" "$Work/$Name/home"
  env "${Env[@]}" XDG_CONFIG_HOME="$Work/$Name/config" HOME="$Work/$Name/home" \
    KUBELIO_FRAME_STATS="$Work/$Name/counters" "$Game" "$@" >"$Work/$Name/output.log" 2>&1 &
  Pids+=($!)
  echo $! >"$Work/$Name.pid"
}

CpuTicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The program's frame counters ("NAME WHAT COUNT" lines), written on request.
Counters() {  # Counters NAME
  local File=$Work/$1/counters
  rm -f "$File"
  kill -USR1 "$(cat "$Work/$1.pid")"
  for _ in $(seq 100); do [ -s "$File" ] && break; sleep 0.01; done
  cat "$File"
}
# The sum of one kind of counter ("frames", "shown", "paints") over all its owners.
Total() { awk -v w="$2" '$2 == w { s += $3 } END { print s + 0 }' <<<"$1"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure SCENE: both programs over the same windows; one line of figures.
measure() {
  local Scene=$1 Cx=() Cw=() Fx=() Fw=() Sx=() Sw=()
  for _ in $(seq "$Windows"); do
    local Bx Bw Ax Aw X0 W0 X1 W1 T0 T1 T
    Bx=$(Counters x11) Bw=$(Counters wayland)
    X0=$(CpuTicks "$(cat "$Work/x11.pid")") W0=$(CpuTicks "$(cat "$Work/wayland.pid")") T0=$(date +%s.%N)
    sleep "$Seconds"
    X1=$(CpuTicks "$(cat "$Work/x11.pid")") W1=$(CpuTicks "$(cat "$Work/wayland.pid")") T1=$(date +%s.%N)
    Ax=$(Counters x11) Aw=$(Counters wayland)
    T=$(awk -v a="$T0" -v b="$T1" 'BEGIN { print b - a }')
    Cx+=("$(awk -v a="$X0" -v b="$X1" -v t="$T" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / t }')")
    Cw+=("$(awk -v a="$W0" -v b="$W1" -v t="$T" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / t }')")
    Fx+=("$(awk -v a="$(Total "$Bx" frames)" -v b="$(Total "$Ax" frames)" -v t="$T" 'BEGIN { printf "%.1f", (b - a) / t }')")
    Fw+=("$(awk -v a="$(Total "$Bw" frames)" -v b="$(Total "$Aw" frames)" -v t="$T" 'BEGIN { printf "%.1f", (b - a) / t }')")
    # Frames shown: the "shown" counter where the program has one, else its paints.
    local Kx=shown Kw=shown
    grep -q ' shown ' <<<"$Ax" || Kx=paints
    grep -q ' shown ' <<<"$Aw" || Kw=paints
    Sx+=("$(awk -v a="$(Total "$Bx" $Kx)" -v b="$(Total "$Ax" $Kx)" -v t="$T" 'BEGIN { printf "%.1f", (b - a) / t }')")
    Sw+=("$(awk -v a="$(Total "$Bw" $Kw)" -v b="$(Total "$Aw" $Kw)" -v t="$T" 'BEGIN { printf "%.1f", (b - a) / t }')")
    echo "   window: cpu x11 ${Cx[-1]}% wayland ${Cw[-1]}%; frames composed/shown x11 ${Fx[-1]}/${Sx[-1]} wayland ${Fw[-1]}/${Sw[-1]}"
  done
  local MX MW
  MX=$(printf '%s\n' "${Cx[@]}" | median) MW=$(printf '%s\n' "${Cw[@]}" | median)
  printf '%-8s %-6s | x11 cpu %6s%% | wayland cpu %6s%% | ratio %5s | x11 %s/%s | wayland %s/%s a second\n' \
    "$Setting" "$Scene" "$MX" "$MW" "$(awk -v a="$MX" -v b="$MW" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')" \
    "$(printf '%s\n' "${Fx[@]}" | median)" "$(printf '%s\n' "${Sx[@]}" | median)" \
    "$(printf '%s\n' "${Fw[@]}" | median)" "$(printf '%s\n' "${Sw[@]}" | median)" | tee -a "$Work/table"
}

# keys DISPLAY: moves and turns as a player makes them, about four keys a second, never
# a drop, so that the game lasts.
keys() {
  while :; do for K in Left Up Right Right Up Left; do DISPLAY=$1 xdotool key "$K"; sleep 0.25; done; done
}

for Setting in "${Settings[@]}"; do
  case $Setting in
    scale1) XScreen=1280x1024 XZoom=2 WScale=1 WSize=1280x1024 WZoom=2 ;;
    scale2) XScreen=2560x2048 XZoom=4 WScale=2 WSize=2560x2048 WZoom=2 ;;
    large) XScreen=3840x4320 XZoom=8 WScale=2 WSize=3840x4320 WZoom=4 ;;
    *) echo "unknown setting $Setting" >&2; exit 2 ;;
  esac
  echo "== $Setting  (load $(cut -d' ' -f1-3 /proc/loadavg))"
  start_xvfb XDisplay "$XScreen"
  # The nested compositor's window is the output's device size; the server around it
  # a little larger.
  start_xvfb HostDisplay "$((${WSize%x*} + 64))x$((${WSize#*x} + 64))"
  mkdir -p "$Work/runtime" && chmod 700 "$Work/runtime"
  DISPLAY=$HostDisplay XDG_RUNTIME_DIR="$Work/runtime" weston --backend=x11-backend.so --use-pixman \
    --width="$(( ${WSize%x*} / WScale ))" --height="$(( ${WSize#*x} / WScale ))" --scale="$WScale" \
    --socket=kubelio-measure --idle-time=0 --no-config >"$Work/weston.log" 2>&1 &
  Pids+=($!)
  WestonPid=$!
  for _ in $(seq 100); do [ -S "$Work/runtime/kubelio-measure" ] && break; sleep 0.1; done
  start_game x11 DISPLAY="$XDisplay" GDK_BACKEND=x11 XDG_RUNTIME_DIR="$Work/runtime" -- --zoom="$XZoom"
  start_game wayland WAYLAND_DISPLAY=kubelio-measure GDK_BACKEND=wayland XDG_RUNTIME_DIR="$Work/runtime" -- --zoom="$WZoom"
  # Both splash screens go by themselves after ten seconds; then the menu wipes in.
  sleep 15
  # The pointer rests inside the nested compositor, so its window has the X keyboard
  # focus and hands the keys to the game.
  DISPLAY=$HostDisplay xdotool mousemove 5 "$(( ${WSize#*x} - 5 ))"
  DISPLAY=$XDisplay xdotool mousemove 5 5
  measure menu
  for D in "$XDisplay" "$HostDisplay"; do DISPLAY=$D xdotool key Return; done
  sleep 3  # the board's wipe and the first brick
  keys "$XDisplay" & KeysX=$!
  keys "$HostDisplay" & KeysW=$!
  Pids+=($KeysX $KeysW)
  measure game
  kill $KeysX $KeysW "$(cat "$Work/x11.pid")" "$(cat "$Work/wayland.pid")" "$WestonPid" 2>/dev/null || true
  for P in "${Pids[@]}"; do kill "$P" 2>/dev/null || true; done
  wait 2>/dev/null || true
  Pids=()
  rm -rf "$Work/runtime" "$Work"/*.display
done
echo "== summary (medians)"
cat "$Work/table"
