#!/usr/bin/env bash
# feel_screens_desktop.sh PROGRAM OUTPUT_DIR: screenshots of the game's look
# and feel in the desktop build on a virtual display (a phone-shaped
# window): the home screen, a full road, a close call with its pop-up, a
# crash with its flash, the summary with the wallet counting and the reward
# panel. From a prepared save at level 13, feel_moments.py picks the seeded
# runs that show them all. Prints the runs (the browser script,
# feel_screens.mjs, takes them).
set -euo pipefail
program=$1 out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
support="$(dirname "$0")/../support"
python3 "$support/prepared_save.py" > "$work/prefs.json"
found=$(python3 "$(dirname "$0")/feel_moments.py" "$program" "$work/prefs.json")
echo "$found"
python3 -c 'import json, sys; [print(json.dumps(run)) for run in json.loads(sys.argv[1])]' "$found" |
  while read -r run; do
    "$support/screens_desktop.sh" "$program" "$work/prefs.json" "$run" "$out" feel
  done
