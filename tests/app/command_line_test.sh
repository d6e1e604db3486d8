#!/usr/bin/env bash
# Runs the program with the command lines a user types at a terminal without a display:
# --help and --version print and exit 0, an unknown option prints one line and the usage
# on standard error and exits 2; none of them needs a display.
# Usage: command_line_test.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$program" "$@" >"$out" 2>"$err"; }

run --help || fail "--help exits $?"
head -n 1 "$out" | grep -qx 'Usage: dravelt \[OPTION\]...' || fail "--help: $(cat "$out")"
[ ! -s "$err" ] || fail "--help wrote to standard error: $(cat "$err")"

run --version || fail "--version exits $?"
grep -qx 'dravelt [0-9][0-9.]*' "$out" || fail "--version: $(cat "$out")"

run -platform offscreen -style Fusion --version || fail "Qt's options before --version"

status=0
run --bogus || status=$?
[ "$status" -eq 2 ] || fail "an unknown option exits $status"
[ ! -s "$out" ] || fail "an unknown option wrote to standard output"
head -n 1 "$err" | grep -qx "dravelt: unknown option '--bogus'" || fail "first line: $(cat "$err")"
sed -n 2p "$err" | grep -qx 'Usage: dravelt \[OPTION\]...' || fail "no usage: $(cat "$err")"
echo "the command line answers"
