#!/usr/bin/env bash
# scripts/test.sh
# Sets up and builds the debug, asan and web presets, then runs the whole
# suite: the unit and integration tests natively and under the sanitizers,
# the balance gate, the browser tests against the web build, and the desktop
# smoke test on a virtual display. Stops at the first failure; the last line
# sums it up.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
native=debug
"$root/scripts/setup.sh" "$native" asan web

passed=0
failed=0
skipped=0
jobs=${LANECODE_JOBS:-$(nproc)}

summary() {
  local line="$passed passed, $failed failed"
  if [[ $skipped -gt 0 ]]; then line+=", $skipped skipped"; fi
  echo "$line"
}

# count_ctest LOG: adds the counts of a ctest run.
count_ctest() {
  local line total failures skips
  line=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1 || true)
  if [[ -z "$line" ]]; then return 1; fi
  failures=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  skips=$(grep -cE '\((Skipped|Disabled)\)' "$1" || true)
  passed=$((passed + total - failures - skips))
  failed=$((failed + failures))
  skipped=$((skipped + skips))
}

# count_node LOG: adds the counts of a node test runner run.
count_node() {
  local pass fail skip
  pass=$(grep -E '^(ℹ|#) pass [0-9]+' "$1" | tail -n 1 | grep -oE '[0-9]+$' || true)
  fail=$(grep -E '^(ℹ|#) fail [0-9]+' "$1" | tail -n 1 | grep -oE '[0-9]+$' || true)
  skip=$(grep -E '^(ℹ|#) skipped [0-9]+' "$1" | tail -n 1 | grep -oE '[0-9]+$' || true)
  if [[ -z "$pass" || -z "$fail" ]]; then return 1; fi
  passed=$((passed + pass))
  failed=$((failed + fail))
  skipped=$((skipped + ${skip:-0}))
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# step NAME COUNTER COMMAND...: runs one stage, stops the suite when it fails.
step() {
  local name=$1 counter=$2 status=0
  shift 2
  echo
  echo "==> $name"
  "$@" 2>&1 | tee "$log" || status=$?
  if ! $counter "$log"; then
    echo "FAILED: $name did not report its tests (exit status $status)"
    failed=$((failed + 1))
  fi
  if [[ $status -ne 0 || $failed -gt 0 ]]; then
    echo "FAILED: $name (exit status $status); stopping here"
    summary
    exit 1
  fi
}

# count_balance LOG: adds the checks of the balance gate.
count_balance() {
  local line
  line=$(grep -E '^balance gate: [0-9]+ passed, [0-9]+ failed' "$1" | tail -n 1 || true)
  if [[ -z "$line" ]]; then return 1; fi
  passed=$((passed + $(sed -E 's/.*: ([0-9]+) passed.*/\1/' <<<"$line")))
  failed=$((failed + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$line")))
}

# The balance gate on the debug build: every skill of the built-in player on
# levels 1-40, three seeds each (scripts/balance.sh; README, "The balance report").
balance_gate() {
  "$root/scripts/balance.sh" --binary "$root/build/$native/app/lanecode" --levels 40 --seeds 3 --jobs "$jobs" \
    --out "$root/build/balance-gate" --gate
}

browser_tests() {
  LANECODE_SITE_DIR="$root/build/web/site" LANECODE_SCREENSHOT_DIR="$root/build/web/screenshots" \
    LANECODE_NATIVE_PROGRAM="$root/build/$native/app/lanecode" node --test --test-reporter=tap "$root"/tests/browser/*.test.mjs
}

step "unit and integration tests ($native)" count_ctest ctest --preset "$native" -LE 'browser|smoke' -j "$jobs"
step "balance gate ($native)" count_balance balance_gate
step "unit and integration tests (asan)" count_ctest ctest --preset asan -LE 'browser|smoke' -j "$jobs"
step "browser tests (web)" count_node browser_tests
step "desktop smoke test (xvfb-run -a)" count_ctest ctest --preset "$native" -L smoke

echo
summary
