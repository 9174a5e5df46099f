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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$(dirname "$0")/../support/prepared_save.py" > "$work/prefs.json"
found=$(python3 "$(dirname "$0")/level_loop_moments.py" "$program" "$work/prefs.json")
echo "$found"
"$(dirname "$0")/../support/screens_desktop.sh" "$program" "$work/prefs.json" "$found" "$out" loop
