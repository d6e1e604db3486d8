# Sourced by the scripts that run the program against the sample site.

# Starts the sample site of the build folder $1 on 127.0.0.1, port $2, waits until it
# takes connections, and stops it when the calling script exits. The program started
# afterwards gets a settings folder of its own, so the sample site's feeds and hosts stay
# out of the user's settings file.
start_sample_site() {
  "$1/demo/dravelt-sample-server" "$2" >/dev/null &
  sample_site=$!
  XDG_CONFIG_HOME=$(mktemp -d)
  export XDG_CONFIG_HOME
  trap 'kill "$sample_site" 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
  for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$2") 2>/dev/null && break
    sleep 0.1
  done
}
