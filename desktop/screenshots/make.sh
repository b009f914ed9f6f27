#!/bin/bash
# Makes the screenshots of the README and the metainfo (menu.png, game.png,
# topscores.png in this folder) with kubelio-script, from screenshots.txt. They show
# the game's 192 by 416 pixels at zoom 2 with sharp pixels, as the game shows them on
# a usual screen.
#   desktop/screenshots/make.sh [BUILD-FOLDER]      (default: build/debug)
# The build folder needs kubelio-script: cmake --build build/debug --target kubelio-script
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build/debug}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$build/bin/kubelio-script" "$here/screenshots.txt" >/dev/null)
for name in menu game topscores; do
  # No time stamps or other chunks that change from one run to the next.
  convert "$work/$name.png" -sample 200% -strip -define png:compression-level=9 "$here/$name.png"
done
echo "made $here/{menu,game,topscores}.png"
