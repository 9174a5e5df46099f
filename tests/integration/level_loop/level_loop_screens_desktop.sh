#!/usr/bin/env bash
# level_loop_screens_desktop.sh PROGRAM OUTPUT_DIR: screenshots of the
# end-of-level screens in the desktop build on a virtual display. The
# built-in player (seed 23) plays level 13 from a prepared save: it crashes,
# revives through the sandbox ad, completes the level and is offered a
# reward. A seeded built-in player in a window runs on the headless frame
# time, so each --seconds stop shows the moment the headless event log has.
set -euo pipefail
program=$1 out=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/prefs.json" <<'PY'
import json, sys
savable = lambda t, **f: {"$type": t + ", Lanecode", **f}
state = [savable("CurrencySavable", Value=1240), savable("LevelIndexSavable", Value=12),
         savable("CollectionSavable", Dictionary={}), savable("PolicyAcceptedSavable", Value=True),
         savable("RewardProgressSavable", Value=70), savable("LastUnlockedCollectibleSavable", Value="")]
doc = {"format": 1, "entries": {"DefaultGameState": {"type": "string", "value": json.dumps(state, indent=2)}}}
json.dump(doc, open(sys.argv[1], "w"), indent=2)
PY

for moment in revive:5.6 sandbox_ad:8.5 sandbox_ad_close:11.4 summary:24.5 reward:28; do
  name=${moment%%:*} seconds=${moment#*:}
  rm -rf "$work/data" && mkdir "$work/data" && cp "$work/prefs.json" "$work/data/prefs.json"
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --autoplay --seed 23 \
    --seconds "$seconds" --data-dir "$work/data" --screenshot "$out/loop_$name.png" >/dev/null
  echo "loop_$name.png at $seconds s"
done
