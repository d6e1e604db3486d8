#!/usr/bin/env bash
# Installs the program into a temporary prefix, makes the prefix read-only, starts the
# installed program under Xvfb as an ordinary user, loads a feed from the sample site by
# typing its address and pressing OK, and checks that the working file went to the user's
# cache folder, that the load succeeded (the working file is removed again) and that no
# error box appeared. Then a press on "Dailyfx" must load the installed browser engine.
# Usage: installed_program_test.sh BUILD-FOLDER SAMPLE-SERVER
set -euo pipefail
build=$1
sample_server=$2

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/dravelt" ] || fail "no installed program"
[ -f "$work/prefix/share/applications/dravelt.desktop" ] || fail "no desktop entry"
[ -f "$work/prefix/share/icons/hicolor/scalable/apps/dravelt.svg" ] || fail "no icon"
[ -n "$(find "$work/prefix" -path '*/dravelt/dravelt_webengine.so')" ] || fail "no engine module"
chmod -R a-w "$work/prefix"
before=$(find "$work/prefix" | sort)

"$sample_server" 0 >"$work/port" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -n 1 "$work/port")

# Xvfb picks a free display itself and writes its number to the given descriptor.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac 3>"$displayfile" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
display=:$(head -n 1 "$displayfile")
rm -f "$displayfile"
export DISPLAY=$display

mkdir -p "$work/home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/home"
  chmod 755 "$work"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -i DISPLAY="$display" HOME="$work/home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=xcb \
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
echo "installed program loaded a feed into $cache"
