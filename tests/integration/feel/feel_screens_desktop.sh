#!/usr/bin/env bash
# feel_screens_desktop.sh PROGRAM OUTPUT_DIR: screenshots of the game's look
# and feel in the desktop build on a virtual display (a phone-shaped
# window): the home screen, a full road, a close call with its pop-up, a
# crash with its flash, the summary with the wallet counting and the reward
# panel. From a prepared save at level 13, feel_moments.py picks a seed that
# shows them all; a seeded built-in player in a window runs on the headless
# frame time, so each --seconds stop shows that moment. Prints the seed and
# moments (the browser script takes them).
set -euo pipefail
program=$1 out=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 77; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$0")
python3 "$here/prepared_save.py" > "$work/prefs.json"
found=$(python3 "$here/feel_moments.py" "$program" "$work/prefs.json")
echo "$found"
seed=$(python3 -c 'import json, sys; print(json.loads(sys.argv[1])["seed"])' "$found")
for moment in $(python3 -c 'import json, sys; print(" ".join(f"{k}:{v}" for k, v in json.loads(sys.argv[1])["moments"].items()))' "$found"); do
  name=${moment%%:*} seconds=${moment#*:}
  rm -rf "$work/data" && mkdir "$work/data" && cp "$work/prefs.json" "$work/data/prefs.json"
  env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1080x1920x24" "$program" --autoplay --seed "$seed" \
    --seconds "$seconds" --data-dir "$work/data" --screenshot "$out/feel_$name.png" >/dev/null
  echo "feel_$name.png at $seconds s"
done
