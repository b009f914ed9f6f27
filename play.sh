#!/bin/bash
# Builds the game (optimised, in build/release) and starts it. Installs the Debian
# packages the build needs first, when any is missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libgtk-3-dev libx11-dev libjpeg62-turbo-dev libsdl2-dev
          fonts-liberation2 fonts-urw-base35 googletest libgtest-dev libgmock-dev gettext appstream)
source tools/ensure-packages.sh
ensure_packages ./play.sh "${packages[@]}" || exit 1

# Optimised at -O2: GCC 12 reports false buffer overflows at -O3, which -Werror would
# turn into a failed build, and -O3 makes this game no faster.
if [ ! -f build/release/build.ninja ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
fi
cmake --build build/release --target kubelio
exec build/release/bin/kubelio
