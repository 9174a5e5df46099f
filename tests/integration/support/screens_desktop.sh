#!/usr/bin/env bash
# screens_desktop.sh PROGRAM PREFS FOUND OUTPUT_DIR PREFIX: one screenshot of
# the desktop build per moment of FOUND (the JSON a moments script prints:
# {"seed": N, "skill": S, "moments": {"name": seconds, ...}}, the skill
# novice when not given), each from the prepared save PREFS, on a virtual
# display, played by the built-in player of that skill. A seeded built-in player in a window runs
# on the headless frame time, so each --seconds stop shows that moment.
set -euo pipefail
program=$1 prefs=$2 found=$3 out=$4 prefix=$5
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1])["seed"])' "$found")
skill=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1]).get("skill", "novice"))' "$found")
for moment in $(python3 -c 'import json, sys; print(" ".join(f"{k}:{v}" for k, v in json.loads(sys.argv[1])["moments"].items()))' "$found"); do
  name=${moment%%:*} seconds=${moment#*:}
  rm -rf "$work/data" && mkdir "$work/data" && cp "$prefs" "$work/data/prefs.json"
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --autoplay --skill "$skill" --seed "$seed" \
    --seconds "$seconds" --data-dir "$work/data" --screenshot "$out/${prefix}_$name.png" >/dev/null
  echo "${prefix}_$name.png at $seconds s"
done
