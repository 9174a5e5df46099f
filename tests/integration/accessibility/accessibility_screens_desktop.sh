#!/usr/bin/env bash
# accessibility_screens_desktop.sh PROGRAM OUTPUT_DIR: screenshots of the
# accessibility settings and of a level in each colour scheme, in the desktop
# build on a virtual display. The settings are opened by the keyboard, so
# the focus ring shows; the level is played by the seeded built-in expert
# (who chases close calls), and a headless run with the same seed gives the
# moment just after its first close call, when the close-call marker is on
# the road.
set -euo pipefail
program=$1 out=$2
seed=${SEED:-1}
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# prefs SCHEME: a saved game six levels in with this colour scheme.
prefs() {
  python3 - "$work/data/prefs.json" "$1" <<'PY'
import json, sys
savable = lambda t, v: {"$type": t + ", Lanecode", "Value": v}
state = [savable("PolicyAcceptedSavable", True), savable("LevelIndexSavable", 6), savable("CurrencySavable", 740)]
settings = [savable("ColorSchemeSavable", sys.argv[2])]
doc = {"format": 1, "entries": {"DefaultGameState": {"type": "string", "value": json.dumps(state)},
                                "DefaultSettings": {"type": "string", "value": json.dumps(settings)},
                                "Rated": {"type": "int", "value": 1}}}
json.dump(doc, open(sys.argv[1], "w"), indent=2)
PY
}
fresh() { rm -rf "$work/data" && mkdir "$work/data" && prefs "$1"; }
window() { env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1080x1920x24" "$program" "$@" >/dev/null; }

# Home, then Tab to Play, the collection and the settings, and Enter.
for language in English German; do
  fresh Standard
  window --seconds 3 --data-dir "$work/data" --language "$language" --keys 1:Tab,1.3:Tab,1.6:Tab,2:Enter \
    --screenshot "$out/settings_$language.png"
  echo "settings_$language.png"
done

fresh Standard
"$program" --headless --autoplay --skill expert --seed "$seed" --seconds 60 --data-dir "$work/data" \
  --event-log "$work/events.jsonl" >/dev/null
seconds=$(python3 - "$work/events.jsonl" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
close = next(e["time"] for e in events
             if e["event"] == "CarSteerCompleted" and e["fields"].get("SteerType") == "CloseCall")
print(f"{close + 0.1:.3f}")
PY
)
for scheme in Standard Protanopia Deuteranopia Tritanopia; do
  fresh "$scheme"
  window --autoplay --skill expert --seed "$seed" --seconds "$seconds" --data-dir "$work/data" \
    --screenshot "$out/level_colours_$scheme.png"
  echo "level_colours_$scheme.png at $seconds s"
done
