"""Drives a program with xdotool key presses inside session.sh and records,
for each press, the time window in which Orca's speech belongs to it.

A step presses its keys, then waits as a patient listener would: until the
stand-in synthesizer has been silent for QUIET seconds (every utterance
ended or cut), at least MIN_WAIT seconds, at most TIMEOUT seconds.
The steps go to $RUN/steps.json; report.py turns them and the logs into a
table of what Orca spoke for each key.
"""
import json
import os
import subprocess
import time
from datetime import datetime

RUN = os.environ.get("RUN", "/tmp/orca-run")
SYNTH_LOG = os.environ.get("SYNTH_LOG", os.path.join(RUN, "logs", "synth.log"))

MIN_WAIT = float(os.environ.get("MIN_WAIT", "1.5"))
QUIET = float(os.environ.get("QUIET", "1.2"))
TIMEOUT = float(os.environ.get("STEP_TIMEOUT", "120"))


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split()[2] != "Z"
    except OSError:
        return False


def synth_busy():
    """True while an utterance of the stand-in synthesizer is in progress;
    the time of the last line of its log."""
    try:
        with open(SYNTH_LOG, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return False, 0.0
    open_pids = {}
    last = 0.0
    for ln in lines:
        parts = ln.split(" ", 4)
        if len(parts) < 3:
            continue
        try:
            last = max(last, float(parts[1]))
        except ValueError:
            continue
        if parts[0] == "B":
            open_pids[parts[2]] = True
        elif parts[0] == "E":
            open_pids.pop(parts[2], None)
    busy = any(_alive(p) for p in open_pids)
    return busy, last


def wait_quiet(min_wait=None, quiet=None, timeout=None):
    min_wait = MIN_WAIT if min_wait is None else min_wait
    quiet = QUIET if quiet is None else quiet
    timeout = TIMEOUT if timeout is None else timeout
    t0 = time.time()
    time.sleep(min_wait)
    while time.time() - t0 < timeout:
        busy, last = synth_busy()
        if not busy and time.time() - max(last, t0) >= quiet:
            return True
        time.sleep(0.1)
    return False


class Driver:
    def __init__(self, name):
        self.name = name
        self.steps = []
        self.path = os.path.join(RUN, "steps.json")
        self._save()

    def _save(self):
        with open(self.path, "w", encoding="utf-8") as f:
            json.dump({"name": self.name, "steps": self.steps}, f, ensure_ascii=False, indent=1)

    def _begin(self, label, note=""):
        st = {"label": label, "note": note, "start": time.time(),
              "start_clock": datetime.now().strftime("%H:%M:%S.%f")}
        self.steps.append(st)
        return st

    def _end(self, st, quiet_ok):
        st["end"] = time.time()
        st["quiet"] = quiet_ok
        self._save()
        print(f"[{len(self.steps):2}] {st['label']}  ({st['end'] - st['start']:.1f}s"
              f"{'' if quiet_ok else ', speech did not stop'})", flush=True)

    def step(self, label, keys=None, text=None, note="", min_wait=None, timeout=None,
             action=None):
        """Press keys (xdotool key names, a list or a space-separated string), or
        type text, or run action(); then listen until Orca is silent."""
        st = self._begin(label, note)
        if action is not None:
            action()
        if keys:
            if isinstance(keys, str):
                keys = keys.split()
            for k in keys:
                subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=False)
                time.sleep(0.05)
        if text:
            subprocess.run(["xdotool", "type", "--delay", "120", text], check=False)
        ok = wait_quiet(min_wait=min_wait, timeout=timeout)
        self._end(st, ok)
        return ok

    def heard_last_step(self):
        """What the stand-in synthesizer began to say during the last step."""
        st = self.steps[-1]
        out = []
        try:
            with open(SYNTH_LOG, encoding="utf-8", errors="replace") as f:
                for ln in f:
                    p = ln.rstrip("\n").split(" ", 4)
                    if p[0] == "B" and len(p) > 4 and st["start"] <= float(p[1]) <= st["end"]:
                        out.append(p[4])
        except OSError:
            pass
        return out

    def launch(self, label, argv, cwd=None, env=None, min_wait=4.0):
        holder = {}

        def go():
            holder["proc"] = subprocess.Popen(argv, cwd=cwd, env=env,
                                              stdout=open(os.path.join(RUN, "logs", "app.out"), "w"),
                                              stderr=subprocess.STDOUT)
        self.step(label, action=go, min_wait=min_wait)
        return holder["proc"]

    def mark_end(self):
        st = self._begin("(end)")
        st["end"] = st["start"]
        st["quiet"] = True
        self._save()


def window_ids(pattern):
    r = subprocess.run(["xdotool", "search", "--name", pattern], capture_output=True, text=True)
    return r.stdout.split()


def wait_window(pattern, timeout=30):
    t0 = time.time()
    while time.time() - t0 < timeout:
        ids = window_ids(pattern)
        if ids:
            return ids
        time.sleep(0.2)
    return []
