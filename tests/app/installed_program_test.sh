#!/usr/bin/env bash
# Installs the program into a temporary prefix and checks what a desktop needs of it: the
# desktop entry and the AppStream metainfo pass their validators, the icons and the
# copyright file are there. Starts the installed program under Xvfb as an ordinary user who
# may write into the prefix, loads a feed from the sample site by typing its address and
# pressing OK, and checks that the working file went to the user's cache folder and not
# into bin/, that the load succeeded (the working file is removed again) and that no error
# box appeared. Then a press on "Dailyfx" must load the installed browser engine. Last, the
# Debian package must carry a stripped program, the copyright file and the manual page, and
# lintian (where installed) must find no error or warning in it; and a build whose
# hosts are on this machine (as the demo build's are) must refuse to install.
# Usage: installed_program_test.sh SOURCE-FOLDER BUILD-FOLDER SAMPLE-SERVER
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
source_dir=$1
build=$2
sample_server=$3

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
# Whether an ELF file still has its symbol table or debugging information.
unstripped() { readelf -S "$1" | grep -qE '\.(symtab|debug_info)'; }

share=$work/prefix/share
cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/dravelt" ] || fail "no installed program"
[ -f "$share/applications/dravelt.desktop" ] || fail "no desktop entry"
desktop-file-validate "$share/applications/dravelt.desktop" || fail "desktop entry not valid"
metainfo=$share/metainfo/cz.dravelt.dravelt.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
  fail "metainfo not valid: $(cat "$work/validate.log")"
[ -f "$share/icons/hicolor/scalable/apps/dravelt.svg" ] || fail "no icon"
[ "$(png_size "$share/icons/hicolor/64x64/apps/dravelt.png")" = 64x64 ] || fail "no 64x64 icon"
[ -s "$share/doc/dravelt/copyright" ] || fail "no copyright file"
[ -s "$share/doc/dravelt/changelog.gz" ] || fail "no changelog"
gzip -dc "$share/man/man1/dravelt.1.gz" | grep -q '^\.SH OPTIONS' || fail "no manual page"
grep -q '^Keywords=' "$share/applications/dravelt.desktop" || fail "no keywords in the desktop entry"
grep -q '<screenshot ' "$metainfo" || fail "no screenshots in the metainfo"
[ -n "$(find "$work/prefix" -path '*/dravelt/dravelt_webengine.so')" ] || fail "no engine module"
[ -n "$(find "$work/prefix" -path '*/dravelt/dravelt_rate_chart.so')" ] || fail "no chart module"
before=$(find "$work/prefix" | sort)

"$sample_server" 0 >"$work/port" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/port")

start_xvfb 1024x768 -ac
pids+=("$xvfb_pid")

mkdir -p "$work/home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # The user owns the prefix, as with ~/.local: its bin/ can be written.
  chown -R nobody "$work/home" "$work/prefix"
  chmod 755 "$work"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -i DISPLAY="$DISPLAY" HOME="$work/home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=xcb \
  "${as_user[@]}" "$work/prefix/bin/dravelt" >"$work/program.log" 2>&1 &
pids+=($!)

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Dravelt$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"

# The feed box at 136, 8 and the OK button at 592, 8 of the window.
xdotool mousemove $((X + 300)) $((Y + 18)) click 1
xdotool key ctrl+a
xdotool type --delay 2 "http://127.0.0.1:$port/feeds/rss.xml"
xdotool mousemove $((X + 670)) $((Y + 20)) click 1
sleep 2

cache="$work/home/.cache/dravelt"
[ -d "$cache" ] || fail "no working folder in the user's cache: $(cat "$work/program.log")"
[ ! -e "$cache/local.xml" ] || fail "the feed did not load: local.xml is still there"
[ "$(find "$work/prefix" | sort)" = "$before" ] || fail "the program wrote into its own folder"
# An error box is a visible top-level window with the program's title that is not the
# size of the main window (the browser engine re-creates the main window's own).
no_error_box() {
  local w
  for w in $(xdotool search --onlyvisible --name '^Dravelt$'); do
    xwininfo -tree -id "$w" | grep -q 'Parent window id: .*(the root window)' || continue
    xwininfo -id "$w" | grep -q 'Width: 808' || fail "an error box appeared $1"
  done
  return 0
}
no_error_box "after the feed"

# The "Chart" tab at 125, 101 and its "Dailyfx" button at 37, 124.
xdotool mousemove $((X + 125)) $((Y + 101)) click 1
sleep 0.5
xdotool mousemove $((X + 37)) $((Y + 124)) click 1
sleep 3
no_error_box "after Dailyfx"

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
package=$(find "$work/package" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$package" ] || fail "cpack made no package"
dpkg-deb -x "$package" "$work/unpacked"
[ -x "$work/unpacked/usr/bin/dravelt" ] || fail "no program in the package"
! unstripped "$work/unpacked/usr/bin/dravelt" || fail "the packaged program is not stripped"
[ -s "$work/unpacked/usr/share/doc/dravelt/copyright" ] || fail "no copyright file in the package"
[ -f "$work/unpacked/usr/share/metainfo/cz.dravelt.dravelt.metainfo.xml" ] ||
  fail "no metainfo in the package"
[ -f "$work/unpacked/usr/share/man/man1/dravelt.1.gz" ] || fail "no manual page in the package"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
fi

cmake -S "$source_dir" -B "$work/loopback-build" -G Ninja -DDRAVELT_GUI=OFF -DDRAVELT_BENCH=OFF \
  -DDRAVELT_CALENDAR_HOST=127.0.0.1:8642 >/dev/null
if cmake --install "$work/loopback-build" --prefix "$work/loopback-prefix" >"$work/refused.log" 2>&1; then
  fail "a build with hosts on this machine was installed"
fi
grep -q "DRAVELT_CALENDAR_HOST" "$work/refused.log" || fail "the refusal names no host: $(cat "$work/refused.log")"
echo "installed program loaded a feed into $cache"
