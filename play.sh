#!/bin/bash
# Builds the game (optimised, in build/release) and starts it. Installs the Debian
# packages the build needs first, when any is missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libgtk-3-dev libx11-dev libjpeg62-turbo-dev libsdl2-dev
          fonts-liberation2 fonts-urw-base35 googletest libgtest-dev libgmock-dev)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run ./play.sh again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Optimised at -O2: GCC 12 reports false buffer overflows at -O3, which -Werror would
# turn into a failed build, and -O3 makes this game no faster.
if [ ! -f build/release/build.ninja ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
fi
cmake --build build/release --target kubelio
exec build/release/bin/kubelio
