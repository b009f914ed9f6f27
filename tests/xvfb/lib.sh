# Shared by the real-window test scripts: a private work folder with its own settings
# and home (so a run never touches the user's files), the program's process id for the
# clean-up, and the pass/fail counting of check.
work=$(mktemp -d)
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
failures=0
passes=0
pid=

cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# Waits up to 10 s for the program to end and leaves its exit code in $code.
wait_for_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null
    code=timeout
  else
    wait "$pid"
    code=$?
  fi
  pid=
}
