#!/usr/bin/env python3
"""Whole-program figures of the game, each run repeated, with min and median.

  headless     the seeded headless run (default 100 levels) as a whole process on
               one core, the store on a real disk: game seconds per wall second;
               the report's frame cost and heap allocations per frame (all
               frames, and steady play from the second level on)
  wasm         the same run from the web build's code under node against the
               native program: loop time and wall time, and whether both wrote
               the same event log
  first-frame  the desktop program under a virtual display (xvfb-run): its
               report's milliseconds from start to the first frame on screen
  all          all three

Wall time on a shared machine is noisy: the best of several runs (the least
time, the highest rate) is the figure to compare; the median shows the spread.

  bench/perf_figures.py all --release build/release --web build/web
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def real_disk_dir(base):
    """A fresh folder on a disk (not tmpfs), for the store: saves flush there."""
    for candidate in (base, os.getcwd()):
        if candidate and os.path.isdir(candidate):
            fs = subprocess.run(["stat", "-f", "-c", "%T", candidate], capture_output=True, text=True).stdout.strip()
            if fs not in ("tmpfs", "ramfs"):
                return tempfile.mkdtemp(prefix="lanecode-figures-", dir=candidate)
    sys.exit("no folder on a real disk for the store (give --store-dir)")


def run(command, cpu, env=None):
    """Runs the command pinned to one core; returns its wall seconds."""
    begin = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, env=env,
                   preexec_fn=(lambda: os.sched_setaffinity(0, {cpu})) if cpu is not None else None)
    return time.perf_counter() - begin


def game_args(args, folder):
    return ["--headless", "--autoplay", "--seed", str(args.seed), "--levels", str(args.levels),
            "--data-dir", os.path.join(folder, "data"), "--report", os.path.join(folder, "report.json"),
            "--event-log", os.path.join(folder, "events.log")]


def summary(values, unit, digits=1, best=min):
    """The best run (min for times, max for rates) and the median."""
    name = "min" if best is min else "max"
    return f"{name} {best(values):.{digits}f} {unit}, median {statistics.median(values):.{digits}f} {unit}"


def play(args, program, name, env=None):
    """Runs the seeded headless game args.repeat times; returns (walls, reports, event log of the last run)."""
    walls, reports, log = [], [], None
    base = real_disk_dir(args.store_dir)
    try:
        for i in range(args.repeat):
            folder = os.path.join(base, f"{name}{i}")
            os.makedirs(folder)
            walls.append(run(program + game_args(args, folder), args.cpu, env))
            with open(os.path.join(folder, "report.json")) as f:
                reports.append(json.load(f))
            with open(os.path.join(folder, "events.log"), "rb") as f:
                log = f.read()
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return walls, reports, log


def headless(args):
    program = [os.path.join(args.release, "app", "lanecode")]
    walls, reports, _ = play(args, program, "native")
    game = reports[0]["totals"]["gameSeconds"]
    print(f"headless, {args.levels} levels (seed {args.seed}), whole process on one core, store on a real disk")
    print(f"  real-time factor (game s / wall s): {summary([game / w for w in walls], 'x', 0, max)}"
          f"   (wall {summary(walls, 's', 2)})")
    print(f"  loop only (report): {summary([r['totals']['realTimeFactor'] for r in reports], 'x', 0, max)}")
    for key, label in (("frameCost", "all frames"), ("steadyFrameCost", "from level 2 on")):
        f = reports[0][key]
        print(f"  {label}: {f['frames']} frames, mean {f['meanMs'] * 1e3:.1f} us, p99 {f['p99Ms'] * 1e3:.1f} us, "
              f"max {f['maxMs']:.2f} ms; {f['allocations']} allocations, "
              f"{f['allocationsPerFrame']:.4f} per frame, {f['framesWithAllocations']} frames with any")


def wasm(args):
    node = shutil.which("node") or sys.exit("node is missing")
    script = os.path.join(args.web, "node", "lanecode_node.js")
    env = dict(os.environ, LANECODE_ASSETS=os.path.abspath(os.path.join(args.web, "assets")))
    native_walls, native_reports, native_log = play(args, [os.path.join(args.release, "app", "lanecode")], "native")
    wasm_walls, wasm_reports, wasm_log = play(args, [node, script], "wasm", env)
    native_loop = [r["totals"]["realSeconds"] for r in native_reports]
    wasm_loop = [r["totals"]["realSeconds"] for r in wasm_reports]
    print(f"wasm (node {subprocess.run([node, '--version'], capture_output=True, text=True).stdout.strip()}) "
          f"against native, {args.levels} levels (seed {args.seed}), one core")
    print(f"  frame loop: native {summary(native_loop, 's', 3)}; wasm {summary(wasm_loop, 's', 3)}; "
          f"wasm/native {min(wasm_loop) / min(native_loop):.2f}x (goal <= 1.5x)")
    print(f"  whole process: native {summary(native_walls, 's', 2)}; wasm {summary(wasm_walls, 's', 2)}; "
          f"wasm/native {min(wasm_walls) / min(native_walls):.2f}x")
    print(f"  the same event log: {'yes' if native_log == wasm_log else 'no'}")


def first_frame(args):
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is missing")
    program = os.path.join(args.release, "app", "lanecode")
    times = []
    base = tempfile.mkdtemp(prefix="lanecode-first-frame-")
    try:
        for i in range(args.repeat):
            report = os.path.join(base, f"report{i}.json")
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            subprocess.run(["xvfb-run", "-a", program, "--seconds", "0.1", "--data-dir", os.path.join(base, "data"),
                            "--report", report], check=True, stdout=subprocess.DEVNULL, env=env)
            with open(report) as f:
                startup = json.load(f)["startup"]
            if startup["firstFrameMs"] is None:
                sys.exit("no frame reached the screen (no window?)")
            times.append((startup["hostReadyMs"], startup["gameBuiltMs"], startup["firstFrameMs"]))
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print("desktop start under xvfb-run, milliseconds from the program's start")
    for i, label in enumerate(("window ready", "game built", "first frame on screen (goal <= 200 ms)")):
        print(f"  {label}: {summary([t[i] for t in times], 'ms', 0)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("figure", choices=["headless", "wasm", "first-frame", "all"])
    parser.add_argument("--release", default="build/release", help="build folder of the native program")
    parser.add_argument("--web", default="build/web", help="build folder of the web build (for wasm)")
    parser.add_argument("--levels", type=int, default=100)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=None, help="the core to run on (default: the first allowed)")
    parser.add_argument("--store-dir", default=None, help="a folder on a real disk for the store")
    args = parser.parse_args()
    if args.cpu is None:
        args.cpu = min(os.sched_getaffinity(0))
    figures = {"headless": [headless], "wasm": [wasm], "first-frame": [first_frame],
               "all": [headless, wasm, first_frame]}[args.figure]
    for figure in figures:
        figure(args)


if __name__ == "__main__":
    main()
