# Sourced by the scripts that run the program under a private X server.

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) on a display it picks itself, waits for it,
# exports DISPLAY and leaves the server's id in xvfb_pid. Further arguments go to Xvfb.
start_xvfb() {
  local size=$1 displayfile
  shift
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$displayfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  DISPLAY=:$(head -n 1 "$displayfile")
  export DISPLAY
  rm -f "$displayfile"
}
