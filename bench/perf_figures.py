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
               report's milliseconds from start to the first frame on screen,
               with the software driver's shader cache warm (a second start)
               and cold (a first start), in turns (--shader-cache)
  all          all three

Wall time on a shared machine is noisy: the best of several runs (the least
time, the highest rate) is the figure to compare; the median shows the spread.

  bench/perf_figures.py all --release build/release --web build/web
  bench/perf_figures.py headless --baseline ../main/build/release   # side by side
  bench/perf_figures.py first-frame --baseline ../main/build/release --repeat 9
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


def play_side_by_side(args, programs):
    """Runs each (name, program, env) args.repeat times, taking turns so that a
    busy moment of the machine falls on all of them alike; returns per name
    (walls, reports, event log of the last run)."""
    results = {name: ([], [], None) for name, _, _ in programs}
    base = real_disk_dir(args.store_dir)
    try:
        for i in range(args.repeat):
            for name, program, env in programs:
                folder = os.path.join(base, f"{name.replace(' ', '-')}{i}")
                os.makedirs(folder)
                walls, reports, _ = results[name]
                walls.append(run(program + game_args(args, folder), args.cpu, env))
                with open(os.path.join(folder, "report.json")) as f:
                    reports.append(json.load(f))
                with open(os.path.join(folder, "events.log"), "rb") as f:
                    results[name] = (walls, reports, f.read())
    finally:
        shutil.rmtree(base, ignore_errors=True)
    return results


def headless(args):
    programs = [("this build", [os.path.join(args.release, "app", "lanecode")], None)]
    if args.baseline:
        programs.append(("baseline", [program_in(args.baseline)], None))
    results = play_side_by_side(args, programs)
    print(f"headless, {args.levels} levels (seed {args.seed}), whole process on one core, store on a real disk")
    for name, _, _ in programs:
        walls, reports, _ = results[name]
        game = reports[0]["totals"]["gameSeconds"]
        print(f" {name}:")
        print(f"  real-time factor (game s / wall s): {summary([game / w for w in walls], 'x', 0, max)}"
              f"   (wall {summary(walls, 's', 2)})")
        print(f"  loop only (report): {summary([r['totals']['realTimeFactor'] for r in reports], 'x', 0, max)}")
        for key, label in (("frameCost", "all frames"), ("steadyFrameCost", "from level 2 on")):
            if key not in reports[0]:
                continue
            means = [r[key]["meanMs"] * 1e3 for r in reports]
            f = reports[0][key]
            line = (f"  {label}: {f['frames']} frames, mean {summary(means, 'us', 1)}, "
                    f"p99 {f['p99Ms'] * 1e3:.1f} us, max {f['maxMs']:.2f} ms")
            if "allocations" in f:
                line += (f"; {f['allocations']} allocations, {f['allocationsPerFrame']:.4f} per frame, "
                         f"{f['framesWithAllocations']} frames with any")
            print(line)
    if args.baseline:
        same = results["this build"][2] == results["baseline"][2]
        print(f"  the same event log as the baseline: {'yes' if same else 'NO'}")


def wasm(args):
    node = shutil.which("node") or sys.exit("node is missing")
    script = os.path.join(args.web, "node", "lanecode_node.js")
    if not os.path.exists(script):
        sys.exit(f"{script} is missing: cmake --build --preset web --target lanecode_node")
    env = dict(os.environ, LANECODE_ASSETS=os.path.abspath(os.path.join(args.web, "assets")))
    results = play_side_by_side(args, [("native", [os.path.join(args.release, "app", "lanecode")], None),
                                       ("wasm", [node, script], env)])
    native_walls, native_reports, native_log = results["native"]
    wasm_walls, wasm_reports, wasm_log = results["wasm"]
    native_loop = [r["totals"]["realSeconds"] for r in native_reports]
    wasm_loop = [r["totals"]["realSeconds"] for r in wasm_reports]
    print(f"wasm (node {subprocess.run([node, '--version'], capture_output=True, text=True).stdout.strip()}) "
          f"against native, {args.levels} levels (seed {args.seed}), one core")
    print(f"  frame loop: native {summary(native_loop, 's', 3)}; wasm {summary(wasm_loop, 's', 3)}; "
          f"wasm/native {min(wasm_loop) / min(native_loop):.2f}x (goal <= 1.5x)")
    print(f"  whole process: native {summary(native_walls, 's', 2)}; wasm {summary(wasm_walls, 's', 2)}; "
          f"wasm/native {min(wasm_walls) / min(native_walls):.2f}x")
    print(f"  the same event log: {'yes' if native_log == wasm_log else 'no'}")


def program_in(folder_or_program):
    """The native program of a build folder, or the program itself."""
    if os.path.isfile(folder_or_program):
        return folder_or_program
    return os.path.join(folder_or_program, "app", "lanecode")


def first_frame(args):
    if not shutil.which("xvfb-run"):
        sys.exit("xvfb-run is missing")
    programs = [("this build", program_in(args.release))]
    if args.baseline:
        programs.append(("baseline", program_in(args.baseline)))
    base = tempfile.mkdtemp(prefix="lanecode-first-frame-")

    def start(name, program, env, report):
        subprocess.run(["xvfb-run", "-a", program, "--seconds", "0.1",
                        "--data-dir", os.path.join(base, name, "data"), "--report", report],
                       check=True, stdout=subprocess.DEVNULL, env=env)
        with open(report) as f:
            startup = json.load(f)["startup"]
        if startup["firstFrameMs"] is None:
            sys.exit("no frame reached the screen (no window?)")
        return startup["hostReadyMs"], startup["gameBuiltMs"], startup["firstFrameMs"]

    # The software driver keeps compiled shaders in an on-disk cache: a
    # player's second start finds it warm, the first start cold. Each build
    # is measured with caches of its own (the user's is left alone); its warm
    # one is filled by a start that is not counted.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "MESA_SHADER_CACHE_DISABLE", "MESA_SHADER_CACHE_DIR")}

    def cache_env(name, cache):
        if cache == "warm":
            return dict(env, MESA_SHADER_CACHE_DIR=os.path.join(base, name, "shader-cache"))
        return dict(env, MESA_SHADER_CACHE_DISABLE="true")

    wanted = ["warm", "cold"] if args.shader_cache == "both" else [args.shader_cache]
    times = {(name, cache): [] for name, _ in programs for cache in wanted}
    try:
        for name, program in programs:
            os.makedirs(os.path.join(base, name))
            start(name, program, cache_env(name, "warm"), os.path.join(base, name, "fill.json"))
        for i in range(args.repeat):
            for cache in wanted:  # in turns, so that a change of load falls on all of them
                for name, program in programs:
                    report = os.path.join(base, name, f"report-{cache}{i}.json")
                    times[(name, cache)].append(start(name, program, cache_env(name, cache), report))
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print("desktop start under xvfb-run, milliseconds from the program's start")
    for cache in wanted:
        for name, _ in programs:
            print(f" {name}, {cache} shader cache:")
            for i, label in enumerate(("window ready", "game built", "first frame on screen (goal <= 200 ms)")):
                print(f"  {label}: {summary([t[i] for t in times[(name, cache)]], 'ms', 0)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("figure", choices=["headless", "wasm", "first-frame", "all"])
    parser.add_argument("--release", default="build/release", help="build folder of the native program")
    parser.add_argument("--baseline", default=None,
                        help="build folder of another native program (main's), run side by side for headless; "
                             "for first-frame also the program itself")
    parser.add_argument("--web", default="build/web", help="build folder of the web build (for wasm)")
    parser.add_argument("--levels", type=int, default=100)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--shader-cache", choices=["warm", "cold", "both"], default="both",
                        help="first-frame: the software driver's shader cache filled by an earlier start, empty, or both")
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
