#!/bin/bash
# Builds the program twice, a normal debug build (build/debug) and one with the address
# and undefined-behaviour sanitizers (build/asan), and runs the whole test suite in
# both: the unit tests on the headless backend, the GTK backend's tests, the real
# program in a window under Xvfb (with the accessibility bus of at-spi2-core for the
# screen-reader test), and (in the debug build) the Debian package made
# from the build, unpacked and played. Installs the Debian packages it needs first, when
# any is missing. Exits non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ clang pkg-config libgtk-3-dev libx11-dev libjpeg62-turbo-dev libsdl2-dev
          fonts-liberation2 fonts-urw-base35 googletest libgtest-dev libgmock-dev libbenchmark-dev
          xvfb weston xdotool imagemagick x11-apps x11-utils dbus-daemon dpkg-dev file desktop-file-utils appstream
          gettext lintian at-spi2-core libatspi2.0-dev libxml2-utils shared-mime-info)
source tools/ensure-packages.sh
ensure_packages ./test.sh "${packages[@]}" || exit 1

# Both builds share the two cores one after the other rather than fighting over them.
build() {  # build NAME CMAKE-OPTIONS...
  local dir=build/$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" || return 1
  fi
  cmake --build "$dir" -j2
}

failed=()
for variant in debug asan; do
  case $variant in
    debug) options=(-DCMAKE_BUILD_TYPE=Debug) ;;
    asan) options=(-DCMAKE_BUILD_TYPE=Debug -DKUBELIO_SANITIZE=ON) ;;
  esac
  echo "== $variant build"
  if ! build "$variant" "${options[@]}"; then
    failed+=("$variant build")
    continue
  fi
  echo "== $variant tests"
  ctest --test-dir "build/$variant" --output-on-failure -j2 || failed+=("$variant tests")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: FAILED: ${failed[*]}" >&2
  exit 1
fi
