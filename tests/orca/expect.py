"""What a check expects of a capture: read RUN/report.json (report.py) and
say, per step, whether a text was spoken once and in full."""
import json
import os
import sys


def norm(s):
    return " ".join(s.split())


class Report:
    def __init__(self, run):
        self.rows = json.load(open(os.path.join(run, "report.json"), encoding="utf-8"))
        self.failures = []

    def step(self, n):
        return self.rows[n - 1]

    def spoken(self, n):
        """The utterances of step n (not key echoes), each (text, heard)."""
        return [(norm(s["text"]), s["heard"]) for s in self.step(n)["speech"]
                if s["kind"] in ("speech", "sayall")]

    def all_spoken(self):
        return [(r["n"], t, h) for r in self.rows
                for (t, h) in self.spoken(r["n"])]

    def check(self, ok, what, n=None):
        where = f"step {n} ({self.step(n)['label']}): " if n else ""
        print(("ok   " if ok else "FAIL ") + where + what, flush=True)
        if not ok:
            if n:
                print("       Orca spoke: " + " · ".join(
                    f"“{t}”" + (f" [{h}]" if h else "") for t, h in self.spoken(n)), flush=True)
            self.failures.append(what)

    def heard_in_full(self, n, text, what=None):
        """Some utterance of step n holds `text` and was spoken to its end."""
        text = norm(text)
        ok = any(text in t and not h for t, h in self.spoken(n))
        self.check(ok, what or f"“{text[:50]}…” spoken in full", n)

    def said(self, n, text, what=None):
        text = norm(text)
        self.check(any(text in t for t, h in self.spoken(n)), what or f"“{text}” spoken", n)

    def once(self, text, what=None):
        """`text` is heard (in full or more than its first words) once in the run."""
        text = norm(text)
        hits = []
        for n, t, h in self.all_spoken():
            if text not in t:
                continue
            if h.startswith("CUT after ~"):
                got = int(h.split("~")[1].split()[0])
                if got <= t.index(text) + 10:
                    continue  # cut before the text was reached
            if h == "NOT SPOKEN":
                continue
            hits.append(n)
        self.check(len(hits) == 1, f"“{text[:50]}…” heard once (steps {hits})")

    def finish(self):
        print(f"{len(self.failures)} failed")
        return 1 if self.failures else 0


def main_check(checks):
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        r = Report(sys.argv[2])
        checks(r)
        sys.exit(r.finish())
