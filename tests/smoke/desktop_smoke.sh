#!/usr/bin/env bash
# desktop_smoke.sh GAME CHECKER SCREENSHOT: plays GAME for two seconds in a
# window on a virtual display and checks the screenshot it writes.
set -euo pipefail
game=$1 checker=$2 shot=$3

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (package xvfb): skipping the desktop smoke test"
  exit 77
fi
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# No DISPLAY may leak in from outside: the window must open on the virtual one.
if ! env -u WAYLAND_DISPLAY xvfb-run -a "$game" --seconds 2 --screenshot "$shot" 2>"$log"; then
  cat "$log" >&2
  echo "FAILED: the game did not end cleanly" >&2
  exit 1
fi
cat "$log" >&2
if grep -q "running headless" "$log"; then
  echo "FAILED: no window was opened on the virtual display" >&2
  exit 1
fi
"$checker" "$shot"
