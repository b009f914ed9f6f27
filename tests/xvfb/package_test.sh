#!/bin/bash
# The Debian package and the installed game, under with_xvfb.sh:
# 1. CPack makes kubelio_VERSION_ARCH.deb from the build (package.sh does the same from
#    build/release), with the dependencies computed from the linked libraries;
# 2. the package holds exactly the game's files in their places under /usr, and the
#    desktop entry, the metainfo, the icons and the manual page pass their checkers;
# 3. the game unpacked from it into a throwaway root (dpkg-deb -x) runs from there,
#    finds its data in ../share/kubelio, and keeps the top scores a player enters in
#    ~/.local/share/kubelio/ (made at the first save), never beside itself, across runs;
# 4. "cmake --install --prefix" into any other folder gives the same files, and the game
#    runs from there too.
#   package_test.sh BUILD_DIR XCLOSE APP_ID VERSION
# Set KUBELIO_SCREENSHOT_DIR to keep the screenshots.
set -u
build=$1
xclose=$2
app_id=$3
version=$4
source "$(dirname "$0")/lib.sh"

arch=$(dpkg --print-architecture)
deb_name="kubelio_${version}_${arch}.deb"
icon_sizes="16 24 32 48 64 128 256"

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
shot() {  # shot NAME: the screen as $work/NAME.png
  xwd -root -silent | "$convert" xwd:- "png:$work/$1.png"
  if [ -n "${KUBELIO_SCREENSHOT_DIR:-}" ]; then cp "$work/$1.png" "$KUBELIO_SCREENSHOT_DIR/$1.png"; fi
}
# A logical rectangle of the game area (X Y W H in its 192 by 416 pixels) as crop
# geometry on the screen.
area() { echo "$(($3 * zoom))x$(($4 * zoom))+$((X + $1 * zoom))+$((Y + menu_height + $2 * zoom))"; }
# A fingerprint of what a rectangle of the screen shows now.
look() { xwd -root -silent | "$convert" xwd:- -crop "$1" +repage -format '%#' info:; }

# The files of the game under an install prefix, relative to it.
expected_files() {
  local games=$1
  {
    echo "$games/kubelio"
    echo "share/kubelio/MasterP.bmp"
    echo "share/kubelio/DemoData.DAT"
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo "share/man/man6/kubelio.6"
    for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
  } | sort
}
# Runs a command, showing its output only when it fails.
quietly() {
  "$@" >"$work/quietly.log" 2>&1 && return 0
  cat "$work/quietly.log"
  return 1
}
files_under() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | sort); }

start_installed() {  # start_installed GAME: starts it and finds its main window
  "$1" >"$work/output.log" 2>&1 &
  pid=$!
  click_splash
  if ! find_main_window; then return 1; fi
  sleep 0.5
  window_geometry "$wid"
  zoom=$((WIDTH / 192))
  menu_height=$((HEIGHT - 416 * zoom))
  # The pointer rests on the panel away from the entries, so the window gets the keys.
  xdotool mousemove $((X + 8 * zoom)) $((Y + menu_height + 380 * zoom))
  sleep 1
}

close_installed() {  # close_installed WHAT
  "$xclose" "$wid"
  wait_for_exit
  check "$1: the close box ends the program with exit code 0 (got $code)" test "$code" = 0
  if complaints_in "$work/output.log"; then check "$1: GTK and GLib reported no problem" false; fi
}

# 1. The package.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
fi
deb="$work/cpack/$deb_name"
check "cpack makes $deb_name" test -f "$deb"
if [ ! -f "$deb" ]; then
  echo "$passes passed, $failures failed"
  exit 1
fi
field() { dpkg-deb -f "$deb" "$1"; }
check "the package is kubelio $version" test "$(field Package) $(field Version)" = "kubelio $version"
check "for this machine ($arch)" test "$(field Architecture)" = "$arch"
depends=$(field Depends)
for library in libgtk-3-0 libcairo2 libjpeg62-turbo libglib2.0-0 libc6; do
  check "it depends on $library, found in the game's links (Depends: $depends)" grep -q "\b$library\b" <<<"$depends"
done
check "it depends on the fonts the game draws with" grep -q 'fonts-liberation2' <<<"$depends"
check "it recommends SDL for the sound" grep -q 'libsdl2-2.0-0' <<<"$(field Recommends)"
check "it is filed under games" test "$(field Section)" = games

# 2. Its files, unpacked into a throwaway root.
root=$work/root
dpkg-deb -x "$deb" "$root"
check "the package holds exactly the game's files under /usr" \
  test "$(files_under "$root")" = "$(expected_files games | sed 's|^|usr/|')"
check "the game is executable" test -x "$root/usr/games/kubelio"
for size in $icon_sizes; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  got=$("$convert" "$icon" -format '%wx%h %[channels]' info: 2>/dev/null)
  check "the ${size}-pixel icon is $size by $size with transparency (got $got)" \
    grep -q "^${size}x$size srgba" <<<"$got"
done
desktop=$root/usr/share/applications/$app_id.desktop
check "desktop-file-validate passes" quietly desktop-file-validate "$desktop"
check "the desktop entry starts /usr/games/kubelio" grep -qx 'Exec=/usr/games/kubelio' "$desktop"
check "the desktop entry names the icon by the application id" grep -qx "Icon=$app_id" "$desktop"
check "the desktop entry matches the windows' class" grep -qx "StartupWMClass=$app_id" "$desktop"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
check "appstreamcli validate passes" quietly appstreamcli validate --no-net "$metainfo"
check "appstreamcli validate-tree passes (the metainfo with its desktop entry)" \
  quietly appstreamcli validate-tree --no-net "$root"
check "the metainfo's newest release is $version" \
  test "$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)" = "<release version=\"$version\""
check "the metainfo has a content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"
for picture in menu game topscores; do
  check "the metainfo shows the screenshot $picture.png" grep -q "/$picture.png</image>" "$metainfo"
done
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
  "$root/usr/share/man/man6/kubelio.6" 2>&1 >/dev/null)
check "the manual page formats without warnings ($man_warnings)" test -z "$man_warnings"
check "the manual page is of kubelio $version" grep -q "\"Kubelio $version\"" "$root/usr/share/man/man6/kubelio.6"
check "the installed game says its version" test "$("$root/usr/games/kubelio" --version)" = "Kubelio $version"

# 3. The installed game, run from the throwaway root: a player opens the top scores,
# plays a game to its end and enters their name.
scores_folder=$HOME/.local/share/kubelio
scores=$scores_folder/Kubelio.DAT
if start_installed "$root/usr/games/kubelio"; then
  check "the installed game finds its data and shows its start menu" test "$zoom" -ge 1
  check "no score file before the first save" test ! -e "$scores_folder"
  # The top scores: opening the table makes the list with its ten starting entries
  # and saves it.
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 2.5
  xdotool key Escape
  sleep 1
  check "the top scores are saved in ~/.local/share/kubelio/Kubelio.DAT" test -s "$scores"
  check "with the ten starting entries ($(stat -c %s "$scores" 2>/dev/null) bytes)" \
    test "$(stat -c %s "$scores" 2>/dev/null)" = 5200
  check "the folder made for them is the player's only ($(stat -c %a "$scores_folder" 2>/dev/null))" \
    test "$(stat -c %a "$scores_folder" 2>/dev/null)" = 700
  # The player clears the table, so that any score earns a place.
  : >"$scores"
  # A game: Up highlights Start again and Enter starts it; Down drops each brick at
  # once, so the bricks pile up in the middle until the well is full. The score
  # stops changing once the game is over.
  xdotool key Up
  sleep 0.3
  xdotool key Return
  sleep 2
  score_area=$(area 0 17 100 30)
  last=
  same=0
  for _ in $(seq 1 120); do
    xdotool key Down
    sleep 0.5
    now=$(look "$score_area")
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    [ "$same" -ge 6 ] && break
  done
  check "the game ends when the well is full" test "$same" -ge 6
  shot gameover
  # The name entry follows (three letters); Enter takes the name (a first Enter may only hurry the
  # typing of the screen).
  sleep 3
  for _ in 1 2 3; do
    xdotool type --delay 60 ANN
    xdotool key Return
    sleep 2.5
    [ "$(stat -c %s "$scores" 2>/dev/null)" = 520 ] && break
  done
  shot entered
  check "the entered score is saved: one entry of 520 bytes ($(stat -c %s "$scores" 2>/dev/null))" \
    test "$(stat -c %s "$scores" 2>/dev/null)" = 520
  check "under the name typed" grep -aq "ANN" "$scores"
  close_installed "the installed game"
  check "the settings were written" test -s "$XDG_CONFIG_HOME/vorlap/Kubelio.ini"
  check "nothing was written beside the game or its data" \
    test "$(files_under "$root")" = "$(expected_files games | sed 's|^|usr/|')"
else
  check "the installed game's window appears" false
  cat "$work/output.log"
fi

# The next run reads the same list and keeps it.
if start_installed "$root/usr/games/kubelio"; then
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 3
  shot topscores
  xdotool key Escape
  sleep 1
  close_installed "the second run"
  check "the next run kept the entered score" grep -aq "ANN" "$scores"
  check "and no starting entries came back ($(stat -c %s "$scores" 2>/dev/null) bytes)" \
    test "$(stat -c %s "$scores" 2>/dev/null)" = 520
else
  check "the installed game's window appears a second time" false
fi

# 4. Any prefix: cmake --install puts the same files there, and the game runs there.
prefix=$work/any/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then cat "$work/install.log"; fi
check "cmake --install --prefix installs the same files" test "$(files_under "$prefix")" = "$(expected_files games)"
check "its desktop entry starts the game under that prefix" \
  grep -qx "Exec=$prefix/games/kubelio" "$prefix/share/applications/$app_id.desktop"
if start_installed "$prefix/games/kubelio"; then
  check "the game installed under $prefix finds its data and shows its start menu" test "$zoom" -ge 1
  close_installed "the game under another prefix"
else
  check "the game installed under another prefix shows its window" false
  cat "$work/output.log"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
