#!/usr/bin/env bash
# render_scene_smoke.sh PROGRAM CHECKER DIR: draws the renderer's test scene
# in a window on a virtual display as it stands, under the crash effect,
# and into a render target, and checks that each picture is a picture.
set -euo pipefail
program=$1 checker=$2 dir=$3

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (package xvfb): skipping the renderer smoke test"
  exit 77
fi
mkdir -p "$dir"
run() {
  env -u WAYLAND_DISPLAY xvfb-run -a "$program" --seconds 1 "$@"
}
rm -f "$dir"/test_scene*.png
run --screenshot "$dir/test_scene.png" --preview "$dir/test_scene_preview.png"
run --screenshot "$dir/test_scene_crash.png" --effect crash
"$checker" "$dir/test_scene.png"
"$checker" "$dir/test_scene_crash.png"
"$checker" --any-shape "$dir/test_scene_preview.png"
# The crash look must change the picture.
if cmp -s "$dir/test_scene.png" "$dir/test_scene_crash.png"; then
  echo "FAILED: the crash effect changed nothing" >&2
  exit 1
fi
