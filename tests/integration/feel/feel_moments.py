#!/usr/bin/env python3
"""feel_moments.py PROGRAM PREFS: finds the seeded runs of the built-in
player, from the prepared save PREFS, that show every moment of the game's
look and feel within their first levels, and prints them as a JSON list of
runs: {"seed": N, "skill": S, "moments": {name: seconds, ...}, "browser":
[...]}, the last the same moments counted from the events that bring them,
for the browser script. The expert, who steers close calls, shows the home
screen, a full road, a close call, the summary and a reward; the novice, who
fails now and then, the crash. The moments come from the headless event log;
a seeded built-in player in a window or a browser runs on the same frame time
and shows the same moment."""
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


def expert_run():
    for seed, log in runs(program, prefs, range(1, 40), skill="expert"):
        start = first(log, "LevelStartRequested")
        started = first(log, "LevelStarted")
        close_call = first(log, "CarSteerCompleted", SteerType="CloseCall")
        summary = first(log, "LevelSummaryStarted")
        reward = first(log, "RewardPanelRequested")
        road = full_road(log, started, 5) if started is not None else None
        if None in (start, road, close_call, summary, reward):
            continue
        # The built-in player looks into the settings before it plays: the
        # home screen is up alone until then.
        leave = min(t for t in (start, first(log, "SettingsPanelRequested")) if t is not None)
        home = leave * 0.7
        return {"seed": seed, "skill": "expert", "moments": {
            "home": round(home, 3),
            "level": round(road + 0.3, 3),
            # The pop-up has popped in; the blink of the close call is over.
            "close_call": round(close_call + 0.3, 3),
            # Coins in flight, the wallet counting them in.
            "summary": round(summary + 1.15, 3),
            "reward": round(reward + 0.9, 3)}, "browser": [
            {"name": "feel_home", "event": "LevelSpawned", "seconds": round(home - first(log, "LevelSpawned"), 3)},
            {"name": "feel_level", "event": "LevelStarted", "seconds": round(road + 0.3 - started, 3)},
            {"name": "feel_close_call", "event": "CarSteerCompleted", "fields": {"SteerType": "CloseCall"}, "seconds": 0.3},
            {"name": "feel_summary", "event": "LevelSummaryStarted", "seconds": 1.15},
            {"name": "feel_reward", "event": "RewardPanelRequested", "seconds": 0.9}]}
    sys.exit("no expert seed of 1..39 shows a full road, a close call, a summary and a reward within three levels")


def novice_run():
    for seed, log in runs(program, prefs, range(1, 60), skill="novice"):
        crash = first(log, "CarCrashed")
        if crash is None:
            continue
        # The flash at its brightest, the shake at its widest.
        return {"seed": seed, "skill": "novice", "moments": {"crash": round(crash + 0.05, 3)},
                "browser": [{"name": "feel_crash", "event": "CarCrashed", "seconds": 0.05}]}
    # The built-in players leave room when they merge: a crash of theirs is
    # rare, and the other moments are still worth their pictures.
    print("feel_moments.py: no novice seed of 1..59 crashes within three levels: no crash picture",
          file=sys.stderr)
    return None


print(json.dumps([run for run in (expert_run(), novice_run()) if run]))
