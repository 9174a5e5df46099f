"""The seeded headless runs the screenshot scripts choose their moments from:
the built-in player from a prepared save, for one seed after another, with
the event log of each run read back as a list of entries."""
import json, os, shutil, subprocess, tempfile


def first(log, event, after=0.0, **fields):
    """The game time of the first delivery of `event` at or after `after`
    whose fields have these values, or None."""
    for entry in log:
        if entry["time"] >= after and entry["event"] == event and all(entry["fields"].get(k) == v for k, v in fields.items()):
            return entry["time"]
    return None


def runs(program, prefs, seeds, levels=3, seconds=240, skill="novice"):
    """Yields (seed, log) for each seed: a run of `levels` levels at most, by
    the built-in player of this skill (the novice fails now and then, the
    expert steers close calls)."""
    work = tempfile.mkdtemp()
    try:
        for seed in seeds:
            data = os.path.join(work, "data")
            shutil.rmtree(data, ignore_errors=True)
            os.makedirs(data)
            shutil.copy(prefs, os.path.join(data, "prefs.json"))
            events = os.path.join(work, "events.jsonl")
            subprocess.run([program, "--headless", "--autoplay", "--skill", skill, "--seed", str(seed), "--levels", str(levels),
                            "--seconds", str(seconds), "--data-dir", data, "--event-log", events],
                           check=True, stdout=subprocess.DEVNULL)
            yield seed, [json.loads(line) for line in open(events)]
    finally:
        shutil.rmtree(work, ignore_errors=True)
