#!/usr/bin/env bash
# level_loop_screens_desktop.sh PROGRAM OUTPUT_DIR: screenshots of the
# end-of-level screens in the desktop build on a virtual display. From a
# prepared save at level 13, level_loop_moments.py picks a seed whose
# built-in player crashes, revives through the sandbox ad, completes the
# level and is offered a reward, with the game seconds of each screen. A
# seeded built-in player in a window runs on the headless frame time, so
# each --seconds stop shows that moment. Prints the seed and moments (the
# browser script takes the seed and finds the moments in its own run).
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

found=$(python3 "$(dirname "$0")/level_loop_moments.py" "$program" "$work/prefs.json")
echo "$found"
seed=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1])["seed"])' "$found")
for moment in $(python3 -c 'import json, sys; print(" ".join(f"{k}:{v}" for k, v in json.loads(sys.argv[1])["moments"].items()))' "$found"); do
  name=${moment%%:*} seconds=${moment#*:}
  rm -rf "$work/data" && mkdir "$work/data" && cp "$work/prefs.json" "$work/data/prefs.json"
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --autoplay --skill novice --seed "$seed" \
    --seconds "$seconds" --data-dir "$work/data" --screenshot "$out/loop_$name.png" >/dev/null
  echo "loop_$name.png at $seconds s"
done
