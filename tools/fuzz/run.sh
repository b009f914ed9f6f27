#!/bin/bash
# Runs every loader fuzz target under libFuzzer with the address and undefined-behaviour
# sanitizers, and prints executions, coverage and crashes per target.
#
#   tools/fuzz/run.sh [-runs=N | -max_total_time=SECONDS] [-timeout=SECONDS] [TARGET...]
#
# -timeout (default 10) is how long one input may take; on a machine busy with other
# work a large but valid picture can take longer than that without anything being wrong.
# Default: one million executions per target; targets: score demo settings palette jpeg totals.
# Builds the targets with clang in build/fuzz (only the libraries they need). Each target
# grows its own corpus in build/fuzz/corpus/<target>, starting from the seeds in
# tools/fuzz/corpus/<target>; crashes, leaks and sanitizer reports are kept as
# build/fuzz/findings/<target>/crash-* (or leak-*, timeout-*, oom-*). One process per
# target, one target at a time, so a core stays free. Exits 1 when any target failed.
set -uo pipefail
cd "$(dirname "$0")/../.."

packages=(clang libclang-rt-14-dev cmake ninja-build pkg-config libgtk-3-dev libjpeg62-turbo-dev libsdl2-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages; install them first:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || exit 1
fi

limit=-runs=1000000
timeout=-timeout=10
targets=()
for argument in "$@"; do
  case $argument in
    -runs=* | -max_total_time=*) limit=$argument ;;
    -timeout=*) timeout=$argument ;;
    *) targets+=("$argument") ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(score demo settings palette jpeg totals)

build=build/fuzz
if [ ! -f $build/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUBELIO_FUZZ=ON \
    -DKUBELIO_BENCH=OFF || exit 1
fi
cmake --build $build -j2 --target "${targets[@]/#/fuzz-}" || exit 1

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
summary=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target findings=$build/findings/$target log=$build/logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  echo "== $target ($limit)"
  start=$SECONDS
  $build/tools/fuzz/fuzz-$target "$limit" -rss_limit_mb=2048 "$timeout" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" tools/fuzz/corpus/$target >"$log" 2>&1
  status=$?
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  crashes=$(find "$findings" -type f | wc -l)
  reports=$(grep -c 'ERROR: \(AddressSanitizer\|LeakSanitizer\|libFuzzer\)\|runtime error:' "$log")
  line=$(printf '%-9s %9s executions  %-16s  %s findings  %s sanitizer reports  %ss  exit %s' \
    "$target" "${executions:-?}" "${coverage:-cov: ?}" "$crashes" "$reports" $((SECONDS - start)) $status)
  echo "$line"
  summary+=("$line")
  [ $status -eq 0 ] && [ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ] || failed=1
done
echo
echo "== summary (logs in $build/logs, findings in $build/findings)"
printf '%s\n' "${summary[@]}"
exit $failed
