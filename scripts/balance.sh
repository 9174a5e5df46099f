#!/usr/bin/env bash
# scripts/balance.sh [--preset P | --binary FILE] [--levels N] [--seeds K] [--profiles a,b] [--jobs J]
#                    [--out DIR] [--no-plots] [--gate]
# The balance report: sets up and builds the game (the release preset unless
# told otherwise, or none with --binary), then plays levels 1..N with every
# skill profile of the built-in player over K seeds in parallel processes,
# writes DIR/balance.json and DIR/balance.png (default build/balance) and
# prints the figures of the balance gate; --gate makes a gate that does not
# hold exit with status 1. Other options: scripts/balance.py --help.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

preset=release
binary=""
args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --preset) preset=${2:?--preset needs a value}; shift 2 ;;
    --binary) binary=${2:?--binary needs a value}; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

if [[ -z "$binary" ]]; then
  "$root/scripts/setup.sh" "$preset"
  binary="$root/build/$preset/app/lanecode"
fi
# Debian's own Python holds the matplotlib that setup.sh installs.
python=python3
if [[ -x /usr/bin/python3 ]]; then python=/usr/bin/python3; fi
exec "$python" "$root/scripts/balance.py" --binary "$binary" "${args[@]}"
