#!/usr/bin/env python3
"""feel_moments.py PROGRAM PREFS: finds a seed whose built-in player, from the
prepared save PREFS, shows every moment of the game's look and feel within
its first levels (a full road, a close call, a crash, the summary, a reward),
and prints the game seconds of each, as JSON: {"seed": N, "moments": {...},
"browser": [...]}, the last the same moments counted from the events that
bring them, for the browser script. The moments come from the headless event
log; a seeded built-in player in a window or a browser runs on the same frame
time and shows the same moment."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from seeded_runs import first, runs  # noqa: E402

program, prefs = sys.argv[1], sys.argv[2]


def full_road(log, after, cars):
    """The first moment after `after` with at least `cars` cars between their
    spawn and the pass trigger (which lies behind the camera). Cars carry
    their template's name, so they are counted, not named."""
    live = 0
    for entry in log:
        if entry["event"] == "CarSpawned":
            live += 1
        elif entry["event"] == "CarPassed":
            live -= 1
        elif entry["event"] == "LevelTransitionStarted":
            live = 0
        if entry["time"] > after and live >= cars:
            return entry["time"]
    return None


for seed, log in runs(program, prefs, range(1, 80)):
    start = first(log, "LevelStartRequested")
    started = first(log, "LevelStarted")
    close_call = first(log, "CarSteerCompleted", SteerType="CloseCall")
    crash = first(log, "CarCrashed")
    summary = first(log, "LevelSummaryStarted")
    reward = first(log, "RewardPanelRequested")
    road = full_road(log, started, 5) if started is not None else None
    if None in (start, road, close_call, crash, summary, reward):
        continue
    # The built-in player looks into the settings before it plays: the home
    # screen is up alone until then.
    leave = min(t for t in (start, first(log, "SettingsPanelRequested")) if t is not None)
    home = leave * 0.7
    print(json.dumps({"seed": seed, "moments": {
        "home": round(home, 3),
        "level": round(road + 0.3, 3),
        # The pop-up has popped in; the blink of the close call is over.
        "close_call": round(close_call + 0.3, 3),
        # The flash at its brightest, the shake at its widest.
        "crash": round(crash + 0.05, 3),
        # Coins in flight, the wallet counting them in.
        "summary": round(summary + 1.15, 3),
        "reward": round(reward + 0.9, 3)}, "browser": [
        {"name": "feel_home", "event": "LevelSpawned", "seconds": round(home - first(log, "LevelSpawned"), 3)},
        {"name": "feel_level", "event": "LevelStarted", "seconds": round(road + 0.3 - started, 3)},
        {"name": "feel_close_call", "event": "CarSteerCompleted", "fields": {"SteerType": "CloseCall"}, "seconds": 0.3},
        {"name": "feel_crash", "event": "CarCrashed", "seconds": 0.05},
        {"name": "feel_summary", "event": "LevelSummaryStarted", "seconds": 1.15},
        {"name": "feel_reward", "event": "RewardPanelRequested", "seconds": 0.9}]}))
    sys.exit(0)
sys.exit("no seed of 1..79 shows every moment within three levels")
