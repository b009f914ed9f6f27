#!/bin/bash
# Builds the optimised game (in build/release, as play.sh does) and its Debian package,
# dist/kubelio_<version>_<arch>.deb, which installs the game under /usr. The package's
# dependencies are computed from the libraries the game links (CPack with
# dpkg-shlibdeps). Installs the Debian packages the build needs first, when any is
# missing. Then, as root:
#   apt install ./dist/kubelio_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libgtk-3-dev libjpeg62-turbo-dev libsdl2-dev
          fonts-liberation2 fonts-urw-base35 googletest libgtest-dev libgmock-dev dpkg-dev file)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run ./package.sh again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The same optimised build as play.sh's (see there for -O2). The package needs only
# what the game target builds: the game, its data files and its icons.
if [ ! -f build/release/build.ninja ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
fi
cmake --build build/release --target kubelio

# CPack installs the game into a staging folder under /usr and makes the package
# there (see desktop/CMakeLists.txt); the package then moves to dist/.
staging=build/release/package
rm -rf "$staging"
cpack --config build/release/CPackConfig.cmake -B "$staging"
mkdir -p dist
for deb in "$staging"/kubelio_*.deb; do
  mv -f "$deb" dist/
  echo "package.sh: made dist/$(basename "$deb")"
  echo "Install it as root with: apt install ./dist/$(basename "$deb")"
done
rm -rf "$staging"
