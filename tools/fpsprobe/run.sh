#!/bin/bash
# Runs kubelio-fpsprobe under a private Xvfb: the frame rates 72 and 25, ten seconds
# each, twice, then one screenshot of a running probe. Extra arguments go to every run
# (for example --trace).
#   tools/fpsprobe/run.sh BUILD_DIR [ARGS...]
set -eu
Build=${1:?usage: run.sh BUILD_DIR [ARGS...]}
shift
Probe=$Build/tools/kubelio-fpsprobe
Shot=${PROBE_SCREENSHOT:-/tmp/probe.png}

# Xvfb picks a free display and writes its number to the descriptor it was given.
DisplayFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$DisplayFile" 2>/dev/null &
XvfbPid=$!
trap 'kill $XvfbPid 2>/dev/null; rm -f "$DisplayFile"' EXIT
for _ in $(seq 50); do [ -s "$DisplayFile" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$DisplayFile")

for Fps in 72 72 25 25; do
  echo "== --fps $Fps $*  (load $(cut -d' ' -f1-3 /proc/loadavg))"
  "$Probe" --fps "$Fps" "$@" 10
done

"$Probe" "$@" 5 >/dev/null &
ProbePid=$!
sleep 3
xwd -root -display "$DISPLAY" | convert xwd:- "$Shot"
wait $ProbePid
echo "screenshot: $Shot"
