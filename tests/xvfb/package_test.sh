#!/bin/bash
# The Debian package and the installed game, under with_xvfb.sh:
# 1. CPack makes kubelio_VERSION_ARCH.deb from the build (package.sh does the same from
#    build/release), with the dependencies computed from the linked libraries;
# 2. the package holds exactly the game's files in their places under /usr, and the
#    desktop entry, the metainfo, the icons and the manual page pass their checkers,
#    the translations are there, and lintian finds nothing in the package;
# 3. the game unpacked from it into a throwaway root (dpkg-deb -x) runs from there,
#    finds its data in ../share/kubelio, and keeps the top scores a player enters in
#    ~/.local/share/kubelio/ (made at the first save), never beside itself, across runs;
# 4. "cmake --install --prefix" into any other folder gives the same files, and the game
#    runs from there too;
# 5. the game speaks the player's language from the build folder, the package and any
#    prefix (its command-line help, which needs no display).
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
languages="de fr es"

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
    echo "share/mime/packages/$app_id.xml"
    echo "share/man/man6/kubelio.6.gz"
    echo "share/doc/kubelio/copyright"
    echo "share/doc/kubelio/changelog.gz"
    for lang in $languages; do echo "share/locale/$lang/LC_MESSAGES/kubelio.mo"; done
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
# SingleMainWindow is a standard key since version 1.5 of the desktop entry format;
# desktop-file-validate before 0.27 (Debian 12 has 0.26) does not know it yet and calls
# it an error. That one report is set aside; any other fails.
validation=$(desktop-file-validate "$desktop" 2>&1 | grep -v 'key "SingleMainWindow" in group "Desktop Entry"')
check "desktop-file-validate passes ($validation)" test -z "$validation"
check "the desktop entry starts /usr/games/kubelio with the file opened" grep -qx 'Exec=/usr/games/kubelio %f' "$desktop"
check "the desktop entry opens replay files" grep -qx 'MimeType=application/x-kubelio-replay;' "$desktop"
# The replay files' type: well-formed, and what update-mime-database makes of it knows
# the files by their extension and by their first bytes, with the translated names.
mime=$root/usr/share/mime/packages/$app_id.xml
check "the replay files' type is well-formed XML" quietly xmllint --noout "$mime"
mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/"
check "update-mime-database takes the replay files' type" quietly update-mime-database "$work/mime"
check "the replay files' type knows its extension" \
  grep -q 'application/x-kubelio-replay:\*\.kubelio-replay' "$work/mime/globs2"
check "the replay files' type knows its first bytes" grep -q 'KUBELRPL' "$work/mime/magic"
check "the replay files' type is described in German" \
  grep -q '<comment xml:lang="de">' "$work/mime/application/x-kubelio-replay.xml"
check "the replay files show with the game's icon" grep -q "application/x-kubelio-replay:$app_id" "$work/mime/icons"
check "the desktop entry names the icon by the application id" grep -qx "Icon=$app_id" "$desktop"
check "the desktop entry matches the windows' class" grep -qx "StartupWMClass=$app_id" "$desktop"
check "the desktop entry says the game has one main window" grep -qx "SingleMainWindow=true" "$desktop"
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
# Every remark of the pedantic validation counts. The metainfo names its developer the
# way AppStream 1.0 asks (<developer id=...>, replacing <developer_name>); AppStream
# before 1.0 (Debian 12 has 0.16) does not know that tag yet and says so as an
# information, which is set aside there and only there.
pedantic=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1 | grep -E '^[EWIP]: ')
if appstreamcli --version | grep -q 'version: 0\.'; then
  pedantic=$(grep -v ': unknown-tag developer$' <<<"$pedantic")
fi
check "appstreamcli validate --pedantic has no remark ($pedantic)" test -z "$pedantic"
check "appstreamcli validate-tree passes (the metainfo with its desktop entry)" \
  quietly appstreamcli validate-tree --no-net "$root"
check "the metainfo's newest release is $version" \
  test "$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)" = "<release version=\"$version\""
check "the metainfo has a content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"
for picture in menu game topscores; do
  check "the metainfo shows the screenshot $picture.png" grep -q "/$picture.png</image>" "$metainfo"
done
manual=$root/usr/share/man/man6/kubelio.6.gz
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
check "the manual page formats without warnings ($man_warnings)" test -z "$man_warnings"
check "the manual page is of kubelio $version" zgrep -q "\"Kubelio $version\"" "$manual"
check "the changelog's newest entry is kubelio $version" \
  test "$(zcat "$root/usr/share/doc/kubelio/changelog.gz" | head -n 1 | cut -d ' ' -f 1-2)" = "kubelio ($version)"
check "the copyright file names the licence" grep -qx "License: GPL-3+" "$root/usr/share/doc/kubelio/copyright"
check "the metainfo names the licence" grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo"
# The texts of the program: the template the build drew from the sources.
texts=$(LC_ALL=C msgfmt --statistics -o /dev/null "$build/po/kubelio.pot" 2>&1 | grep -o '[0-9]* untranslated' | cut -d ' ' -f 1)
for lang in $languages; do
  check "the desktop entry is translated into $lang (name, comment, keywords)" \
    grep -q "^Keywords\[$lang\]=" "$desktop"
  check "its comment too ($lang)" grep -q "^Comment\[$lang\]=" "$desktop"
  check "the metainfo is translated into $lang" grep -q "<summary xml:lang=\"$lang\">" "$metainfo"
  held=$(LC_ALL=C msgunfmt "$root/usr/share/locale/$lang/LC_MESSAGES/kubelio.mo" |
         LC_ALL=C msgfmt --statistics -o /dev/null - 2>&1 | grep -o '^[0-9]* translated')
  check "the $lang catalogue holds every text of the template ($held, $texts)" test "${held% translated}" = "$texts"
done
if command -v lintian >/dev/null; then
  # As root (a container, a build machine) lintian first asks for --allow-root.
  lintian_output=$(lintian $([ "$(id -u)" -eq 0 ] && echo --allow-root) "$deb" 2>&1)
  check "lintian finds nothing in the package ($lintian_output)" test -z "$lintian_output"
else
  check "lintian is installed (tools/ensure-packages.sh, test.sh's list)" false
fi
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
  grep -qx "Exec=$prefix/games/kubelio %f" "$prefix/share/applications/$app_id.desktop"
if start_installed "$prefix/games/kubelio"; then
  check "the game installed under $prefix finds its data and shows its start menu" test "$zoom" -ge 1
  close_installed "the game under another prefix"
else
  check "the game installed under another prefix shows its window" false
  cat "$work/output.log"
fi

# 5. The player's language, from the variables gettext reads, wherever the game runs:
# the help's first word tells.
speaks() {  # speaks GAME VARIABLE=VALUE FIRST_WORD
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$2" "$1" --help | head -n 1 | grep -q "^$3"
}
for game in "$build/bin/kubelio" "$root/usr/games/kubelio" "$prefix/games/kubelio"; do
  check "$game speaks German with LANGUAGE=de" speaks "$game" LANGUAGE=de "Aufruf: "
  check "$game speaks French with LC_ALL=fr_FR.UTF-8" speaks "$game" LC_ALL=fr_FR.UTF-8 Utilisation
  check "$game speaks Spanish with LC_MESSAGES=es_ES.UTF-8" speaks "$game" LC_MESSAGES=es_ES.UTF-8 "Uso: "
  check "$game speaks English with LANGUAGE=en" speaks "$game" LANGUAGE=en "Usage: "
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
