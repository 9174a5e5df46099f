#!/usr/bin/env bash
# scripts/play.sh [game options]
# Sets up and builds the release preset, then plays: in a window when a
# display is present, else headless with the built-in player.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" release
game="$root/build/release/app/lanecode"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game" "$@"
fi
echo "No display found: playing headless with the built-in player."
exec "$game" --headless --autoplay --levels 3 "$@"
