#!/usr/bin/env python3
"""level_loop_moments.py PROGRAM PREFS: finds a seed whose built-in player
(the novice, who fails now and then), from the prepared save PREFS, fails
and revives through the sandbox ad and is then offered a reward, and prints it with the game seconds at which each
end-of-level screen is on screen, as JSON: {"seed": N, "moments": {...}}.
The moments come from the headless event log of that seed; a seeded built-in
player in a window or a browser runs on the same frame time."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from seeded_runs import first, runs  # noqa: E402

program, prefs = sys.argv[1], sys.argv[2]

for seed, log in runs(program, prefs, range(1, 60)):
    failed = first(log, "LevelFinished", LevelResult="Failed")
    revived = first(log, "ReviveUsed")
    reward = first(log, "RewardPanelRequested")
    if failed is None or revived is None or reward is None:
        continue
    ad = next(e["time"] for e in log if e["event"] == "AdStarted" and e["time"] > failed)
    summary = next(e["time"] for e in log if e["event"] == "LevelSummaryStarted" and e["time"] > revived)
    print(json.dumps({"seed": seed, "moments": {
        "revive": round(failed + 0.5, 3),
        "sandbox_ad": round(ad + 2.5, 3),
        # The countdown is 5 s; the close button stands until the player taps it.
        "sandbox_ad_close": round(ad + 5.3, 3),
        "summary": round(summary + 2.2, 3),
        "reward": round(reward + 0.7, 3)}}))
    sys.exit(0)
sys.exit("no seed of 1..59 fails, revives and reaches a reward within three levels")
