#!/usr/bin/env bash
# Starts the program under Xvfb, opens the event panel with its OK button and reads the
# titles that the X server holds for the program's windows: each must be exactly its
# window's caption, with nothing appended. The program starts with one of Qt's own
# options, which it must take as any Qt program does.
# Usage: window_titles_test.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.sh"
program=$1

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the program, so that its working files go to the temporary folder.
mkdir "$work/bin"
cp "$program" "$work/bin/dravelt"

start_xvfb 1024x768 -ac
pids+=("$xvfb_pid")

env -i DISPLAY="$DISPLAY" HOME="$work" PATH=/usr/bin:/bin QT_QPA_PLATFORM=xcb \
  "$work/bin/dravelt" -style Fusion >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# The titles of the program's visible top-level windows, one a line, sorted; the UTF-8
# title that desktops show and the plain one that older window managers read.
titles() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true); do
    xwininfo -tree -id "$w" | grep -q 'Parent window id: .*(the root window)' || continue
    for property in _NET_WM_NAME WM_NAME; do
      xprop -id "$w" "$property" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
    done
  done | sort -u
}
wait_for_windows() {
  for _ in $(seq 100); do
    [ "$(titles | wc -l)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "expected $1 window titles, found: $(titles | tr '\n' '|') $(cat "$work/program.log")"
}

wait_for_windows 1
[ "$(titles)" = "Dravelt" ] || fail "main window title: $(titles | tr '\n' '|')"

# The event filter's OK at 592, 56 of the main window opens the panel.
window=$(xdotool search --onlyvisible --pid "$program_pid" --name '^Dravelt$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 670)) $((Y + 68)) click 1
wait_for_windows 2
expected=$(printf '%s\n' "Dravelt" "Economic event panel - in GTM times" | sort)
[ "$(titles)" = "$expected" ] || fail "window titles: $(titles | tr '\n' '|')"
echo "window titles are exactly the captions"
