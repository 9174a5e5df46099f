#!/usr/bin/env bash
# collection_screens_desktop.sh PROGRAM OUTPUT_DIR: screenshots of the
# collection in the desktop build on a virtual display. From a save four
# levels in with 1700 coins, the built-in player opens the collection, looks
# through its tabs and buys a car; a headless run with the same seed gives
# the game seconds of each moment (a seeded built-in player in a window runs
# on the headless frame time): the shop, the roulette half-way, the toast.
set -euo pipefail
program=$1 out=$2
seed=${SEED:-5}
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/prefs.json" <<'PY'
import json, sys
savable = lambda t, **f: {"$type": t + ", Lanecode", **f}
state = [savable("CurrencySavable", Value=1700), savable("LevelIndexSavable", Value=3),
         savable("PolicyAcceptedSavable", Value=True), savable("RewardProgressSavable", Value=40)]
doc = {"format": 1, "entries": {"DefaultGameState": {"type": "string", "value": json.dumps(state)},
                                "Rated": {"type": "int", "value": 1}}}
json.dump(doc, open(sys.argv[1], "w"), indent=2)
PY

fresh() { rm -rf "$work/data" && mkdir "$work/data" && cp "$work/prefs.json" "$work/data/prefs.json"; }
fresh
"$program" --headless --autoplay --seed "$seed" --seconds 20 --data-dir "$work/data" --event-log "$work/events.jsonl" >/dev/null
moments=$(python3 - "$work/events.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
paid = next(e["time"] for e in events if e["event"] == "SavableChanged" and e["fields"]["Savable"] == "CurrencySavable")
unlocked = next(e["time"] for e in events if e["event"] == "CollectibleUnlocked")
print(f"shop:{paid - 0.3:.3f} roulette:{paid + 2:.3f} toast:{unlocked + 0.6:.3f}")
PY
)
for moment in $moments; do
  name=${moment%%:*} seconds=${moment#*:}
  fresh
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --autoplay --seed "$seed" \
    --seconds "$seconds" --data-dir "$work/data" --screenshot "$out/collection_$name.png" >/dev/null
  echo "collection_$name.png at $seconds s"
done
