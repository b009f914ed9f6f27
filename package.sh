#!/bin/bash
# Builds the optimised game (in build/release, as play.sh does) and its Debian package,
# dist/kubelio_<version>_<arch>.deb, which installs the game under /usr. The package's
# dependencies are computed from the libraries the game links (CPack with
# dpkg-shlibdeps). Installs the Debian packages the build needs first, when any is
# missing, and checks the package with lintian at the end. Then, as root:
#   apt install ./dist/kubelio_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libgtk-3-dev libjpeg62-turbo-dev libsdl2-dev
          fonts-liberation2 fonts-urw-base35 googletest libgtest-dev libgmock-dev gettext appstream
          dpkg-dev file lintian)
source tools/ensure-packages.sh
ensure_packages ./package.sh "${packages[@]}" || exit 1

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
  # Debian's checker; it says nothing about a package without faults (as root it
  # first asks for --allow-root).
  lintian $([ "$(id -u)" -eq 0 ] && echo --allow-root) "dist/$(basename "$deb")" ||
    echo "package.sh: lintian found faults in dist/$(basename "$deb")"
  echo "Install it as root with: apt install ./dist/$(basename "$deb")"
done
rm -rf "$staging"
