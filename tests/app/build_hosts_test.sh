#!/usr/bin/env bash
# Configures builds that set a site's host alone and checks the sources the generated header
# gives: a host of one's own moves that site's sources still at their default, and a host
# that was the site's default before sources were whole addresses (as a build folder
# configured then keeps in its cache) moves nothing.
# Usage: build_hosts_test.sh SOURCE-FOLDER
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# feed_1_of HOST-SETTING...: the first feed's address in a build configured with them.
feed_1_of() {
  local build="$work/build-$#-$RANDOM"
  cmake -S "$source_dir" -B "$build" -G Ninja -DDRAVELT_GUI=OFF -DDRAVELT_BENCH=OFF "$@" \
    >"$work/configure.log" 2>&1 || fail "configure failed: $(cat "$work/configure.log")"
  sed -n 's/.*Feed1Url = "\(.*\)";/\1/p' "$build/generated/BuildSettings.h"
}

while IFS='|' read -r setting expected; do
  got=$(feed_1_of $setting)
  [ "$got" = "$expected" ] || fail "$setting: first feed $got, expected $expected"
done <<'CASES'
-DDRAVELT_CHART_STATION_HOST=feeds.example.org|http://feeds.example.org/rss/news
-DDRAVELT_CHART_STATION_HOST=www.dailyfx.com|https://www.fxstreet.com/rss/news
-DDRAVELT_CHART_STATION_HOST=www.dailyfx.com -DDRAVELT_FEED_1_URL=https://news.example.org/a|https://news.example.org/a
CASES
echo "build hosts: all cases hold"
