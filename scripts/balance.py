#!/usr/bin/env python3
"""The balance report: plays levels 1..N with every skill profile of the
built-in player over several seeds, each level from a fresh save at that
level, in parallel processes; writes balance.json and balance.png (a page of
plots) and prints the figures the balance gate is made of. With --gate it
exits with status 1 when the gate does not hold.

Run it through scripts/balance.sh, which builds the game first."""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

PROFILES = ["novice", "casual", "expert"]
BAND = 10  # levels per band of the ramp

# The gate. Crashes without a player action and generated levels won
# without a swipe are faults of the game; the casual player's ramp is its
# fairness: most of the first levels won at the first try, and no band much
# harder than the one before it.
GATE_CASUAL_FIRST_BAND = 0.90
GATE_BAND_DROP = 0.15


def save_at(level_index):
    """A store whose game state is at this level, the privacy policy accepted
    and the rating prompt answered, in the format the README documents."""
    state = [
        {"$type": "LevelIndexSavable, Lanecode", "Value": level_index},
        {"$type": "PolicyAcceptedSavable, Lanecode", "Value": True},
    ]
    return json.dumps({
        "format": 1,
        "entries": {
            "DefaultGameState": {"type": "string", "value": json.dumps(state)},
            "Rated": {"type": "int", "value": 1},
        },
    })


def play(binary, profile, seed, level, scratch):
    """One level (1-based) from a fresh save: the run's record of it."""
    data = os.path.join(scratch, f"{profile}-{seed}-{level}")
    os.makedirs(data)
    with open(os.path.join(data, "prefs.json"), "w") as f:
        f.write(save_at(level - 1))
    report = os.path.join(data, "report.json")
    command = [binary, "--headless", "--autoplay", "--skill", profile, "--seed", str(seed), "--levels", "1",
               "--seconds", "900", "--data-dir", data, "--report", report]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=False)
    record = {"profile": profile, "seed": seed, "level": level}
    if done.returncode != 0 or not os.path.exists(report):
        record["error"] = f"exit status {done.returncode}: {done.stderr.strip()[:400]}"
        return record
    with open(report) as f:
        doc = json.load(f)
    shutil.rmtree(data, ignore_errors=True)
    played = [entry for entry in doc["levels"] if entry["level"] == level]
    if not played:
        record["error"] = "the level did not finish"
        return record
    entry = played[-1]
    record.update({
        "handMade": entry["handMade"],
        "layout": entry["layout"],
        "result": entry["result"],
        "success": entry["result"] == "Completed" and entry["failures"] == 0,
        "completed": entry["result"] == "Completed",
        "requiredPasses": entry["requiredPasses"],
        "passes": entry["passes"],
        "steeredPasses": entry["steeredPasses"],
        "swipes": entry["swipes"],
        "laneChanges": entry["laneChanges"],
        "closeCalls": entry["closeCalls"],
        "crashesByPlayer": entry["crashesByPlayer"],
        "crashesWithoutPlayer": entry["crashesWithoutPlayer"],
        "timeOuts": entry["timeOuts"],
        "failures": entry["failures"],
        "revives": entry["revives"],
        "duration": entry["duration"],
        "carsOnScreen": entry["carsOnScreen"],
    })
    return record


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else 0.0


def summarise(runs, levels, profiles):
    """Per profile and level, and per profile and band."""
    per_level = {}
    for profile in profiles:
        rows = []
        for level in range(1, levels + 1):
            mine = [r for r in runs if r["profile"] == profile and r["level"] == level and "error" not in r]
            passes = sum(r["passes"] for r in mine)
            rows.append({
                "level": level,
                "runs": len(mine),
                "successRate": mean(r["success"] for r in mine),
                "completionRate": mean(r["completed"] for r in mine),
                "swipes": mean(r["swipes"] for r in mine),
                "laneChanges": mean(r["laneChanges"] for r in mine),
                "closeCalls": mean(r["closeCalls"] for r in mine),
                "duration": mean(r["duration"] for r in mine),
                "requiredPasses": mean(r["requiredPasses"] for r in mine),
                "steeredShare": sum(r["steeredPasses"] for r in mine) / passes if passes else 0.0,
                "crashesByPlayer": sum(r["crashesByPlayer"] for r in mine),
                "crashesWithoutPlayer": sum(r["crashesWithoutPlayer"] for r in mine),
                "timeOuts": sum(r["timeOuts"] for r in mine),
                "revives": mean(r["revives"] for r in mine),
                "carsOnScreen": mean(r["carsOnScreen"]["mean"] for r in mine),
                "shareWithFourCars": mean(r["carsOnScreen"]["shareWithFour"] for r in mine),
            })
        per_level[profile] = rows
    bands = {}
    for profile in profiles:
        bands[profile] = []
        for start in range(1, levels + 1, BAND):
            mine = [r for r in runs if r["profile"] == profile and start <= r["level"] < start + BAND and "error" not in r]
            bands[profile].append({"levels": [start, min(start + BAND - 1, levels)],
                                   "successRate": mean(r["success"] for r in mine),
                                   "runs": len(mine)})
    return per_level, bands


def gate(runs, bands, levels):
    """The checks, each (name, figure, holds)."""
    checks = []
    faults = [r for r in runs if "error" in r]
    checks.append(("every run finished its level", f"{len(faults)} runs failed to report", not faults))
    no_action = sum(r.get("crashesWithoutPlayer", 0) for r in runs)
    checks.append(("no crash without a player action", f"{no_action} such crashes", no_action == 0))
    unswiped = [r for r in runs if "error" not in r and not r["handMade"] and r["completed"] and r["laneChanges"] == 0]
    checks.append(("no generated level completes without a swipe", f"{len(unswiped)} such levels", not unswiped))
    casual = bands.get("casual", [])
    if casual:
        first = casual[0]["successRate"]
        checks.append((f"casual wins levels 1-{min(BAND, levels)} at the first try",
                       f"{100 * first:.1f} % (at least {100 * GATE_CASUAL_FIRST_BAND:.0f} %)",
                       first >= GATE_CASUAL_FIRST_BAND))
        drops = [casual[i]["successRate"] - casual[i + 1]["successRate"] for i in range(len(casual) - 1)]
        worst = max(drops) if drops else 0.0
        checks.append(("casual success drops gently from band to band",
                       f"largest drop {100 * worst:.1f} points (at most {100 * GATE_BAND_DROP:.0f})",
                       worst <= GATE_BAND_DROP + 1e-9))
    return checks


def plot(path, per_level, bands, profiles, levels):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colours = {"novice": "#d9534f", "casual": "#2b7bba", "expert": "#3c9d4e"}
    x = list(range(1, levels + 1))
    fig, axes = plt.subplots(4, 2, figsize=(14, 17))
    fig.suptitle("Lanecode balance: levels 1-%d, %d runs per level and profile" %
                 (levels, max(r["runs"] for rows in per_level.values() for r in rows)), fontsize=15)

    def lines(ax, key, title, ylabel, scale=1.0, bands_too=False):
        for profile in profiles:
            ax.plot(x, [r[key] * scale for r in per_level[profile]], marker="o", markersize=3,
                    color=colours.get(profile), label=profile)
            if bands_too:
                for band in bands[profile]:
                    lo, hi = band["levels"]
                    ax.hlines(band["successRate"] * scale, lo - 0.4, hi + 0.4, colors=colours.get(profile),
                              linestyles="dashed", linewidth=1.2)
        ax.set_title(title)
        ax.set_xlabel("level")
        ax.set_ylabel(ylabel)
        ax.grid(alpha=0.3)
        ax.legend()

    lines(axes[0][0], "successRate", "Won at the first try (dashed: band of 10 levels)", "%", 100, True)
    axes[0][0].axhline(100 * GATE_CASUAL_FIRST_BAND, color="grey", linewidth=0.8)
    axes[0][0].set_ylim(-5, 105)
    lines(axes[0][1], "swipes", "Swipes per level", "swipes")
    lines(axes[1][0], "duration", "Level duration (start to finish, game time)", "seconds")
    lines(axes[1][1], "steeredShare", "Share of the progress that needed a swipe", "%", 100)

    ax = axes[2][0]
    width = 0.8 / len(profiles)
    for i, profile in enumerate(profiles):
        xs = [level - 0.4 + width * (i + 0.5) for level in x]
        player = [r["crashesByPlayer"] for r in per_level[profile]]
        none = [r["crashesWithoutPlayer"] for r in per_level[profile]]
        ax.bar(xs, player, width, color=colours.get(profile), label=f"{profile}: the player's swipe")
        ax.bar(xs, none, width, bottom=player, color="black", label="no player action" if i == 0 else None)
    ax.set_title("Crashes by cause (all runs)")
    ax.set_xlabel("level")
    ax.set_ylabel("crashes")
    ax.grid(alpha=0.3, axis="y")
    ax.legend(fontsize=8)

    lines(axes[2][1], "revives", "Revives used per level", "revives")
    lines(axes[3][0], "carsOnScreen", "Cars on screen while playing (mean)", "cars")
    axes[3][0].axhline(4, color="grey", linewidth=0.8)
    ax = axes[3][1]
    ax.plot(x, [r["requiredPasses"] for r in per_level[profiles[0]]], color="black", label="required passes")
    ax.set_title("The level's required passes")
    ax.set_xlabel("level")
    ax.set_ylabel("passes")
    ax.grid(alpha=0.3)
    fig.tight_layout(rect=(0, 0, 1, 0.97))
    fig.savefig(path, dpi=80)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the lanecode program to play with")
    parser.add_argument("--levels", type=int, default=40, help="play levels 1..N (default 40)")
    parser.add_argument("--seeds", type=int, default=6, help="runs per level and profile (default 6)")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--profiles", default=",".join(PROFILES), help="comma-separated skill profiles")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="parallel games")
    parser.add_argument("--out", default="build/balance", help="folder for balance.json and balance.png")
    parser.add_argument("--no-plots", action="store_true", help="write the JSON only")
    parser.add_argument("--gate", action="store_true", help="exit 1 when the balance gate does not hold")
    args = parser.parse_args()
    if args.levels < 1 or args.seeds < 1 or args.jobs < 1:
        parser.error("--levels, --seeds and --jobs must be positive")
    profiles = [p for p in args.profiles.split(",") if p]
    os.makedirs(args.out, exist_ok=True)

    scratch = tempfile.mkdtemp(prefix="lanecode-balance-")
    jobs = [(p, s, level) for p in profiles for s in range(args.first_seed, args.first_seed + args.seeds)
            for level in range(1, args.levels + 1)]
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            runs = list(pool.map(lambda job: play(args.binary, *job, scratch), jobs))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    per_level, bands = summarise(runs, args.levels, profiles)
    checks = gate(runs, bands, args.levels)
    doc = {
        "levels": args.levels,
        "seeds": list(range(args.first_seed, args.first_seed + args.seeds)),
        "profiles": profiles,
        "gate": [{"check": name, "figure": figure, "holds": holds} for name, figure, holds in checks],
        "bands": bands,
        "perLevel": per_level,
        "runs": runs,
    }
    json_path = os.path.join(args.out, "balance.json")
    with open(json_path, "w") as f:
        json.dump(doc, f, indent=1)
    if not args.no_plots:
        plot(os.path.join(args.out, "balance.png"), per_level, bands, profiles, args.levels)

    print(f"balance: {len(runs)} levels played ({', '.join(profiles)}; levels 1-{args.levels}; {args.seeds} seeds)")
    for profile in profiles:
        figures = ", ".join(f"{b['levels'][0]}-{b['levels'][1]}: {100 * b['successRate']:.0f} %" for b in bands[profile])
        print(f"  {profile:7s} won at the first try by band: {figures}")
    for profile in profiles:
        rows = per_level[profile]
        print(f"  {profile:7s} swipes {rows[0]['swipes']:.1f} -> {rows[-1]['swipes']:.1f}, "
              f"duration {rows[0]['duration']:.1f} -> {rows[-1]['duration']:.1f} s, "
              f"needing a swipe {100 * rows[0]['steeredShare']:.0f} -> {100 * rows[-1]['steeredShare']:.0f} %, "
              f"cars on screen {mean(r['carsOnScreen'] for r in rows):.1f}")
    failed = 0
    for name, figure, holds in checks:
        print(f"  {'PASS' if holds else 'FAIL'} {name}: {figure}")
        failed += 0 if holds else 1
    print(f"  written: {json_path}" + ("" if args.no_plots else f", {os.path.join(args.out, 'balance.png')}"))
    print(f"balance gate: {len(checks) - failed} passed, {failed} failed")
    return 1 if args.gate and failed else 0


if __name__ == "__main__":
    sys.exit(main())
