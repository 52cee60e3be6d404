#!/bin/bash
# Photographs the text viewer under Xvfb: a wrapped HTML page with
# line-break marks, a page break and a stream selection.
#   screenshot-viewer.sh BUILD_DIR [OUT.png]
set -euo pipefail
build=${1:?usage: screenshot-viewer.sh BUILD_DIR [OUT.png]}
out=${2:-$(dirname "$0")/screenshot-viewer.png}
width=560 height=330
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 ${width}x${height}x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
window=
cleanup() {
  [ -n "$window" ] && kill "$window" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/editor/viewer_screenshot_window" \
  "$work/page.htm" "$width" "$height" > "$work/ready" &
window=$!
for _ in $(seq 100); do grep -q ready "$work/ready" && break; sleep 0.1; done
import -display "$display" -window root -depth 8 "PNG8:$out"
echo "$out: $(stat -c %s "$out") bytes"
