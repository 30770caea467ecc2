"""What a check expects of a capture: read RUN/report.json (report.py) and
say, per step, whether a text was spoken once and in full."""
import json
import os
import sys


def norm(s):
    return " ".join(s.split())


# What Orca says of the panes themselves, around their text.
ORCA_WORDS = [" selected.", " selected", "region Text", "Text read only entry",
              "Text read only text.", "notification "]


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

    def heard(self, n):
        """What step n made heard, Orca's own words (roles, states) left out:
        the utterances spoken to their end, one after another."""
        words = []
        for t, h in self.spoken(n):
            if h:
                continue
            for own in ORCA_WORDS:
                t = t.replace(own, " ")
            words.append(t)
        return norm(" ".join(words))

    def heard_in_full(self, n, text, what=None):
        """Step n made `text` heard to its end: in one utterance, or in two
        that follow each other (the line at the caret read with the focus,
        the rest by the page's live region)."""
        ok = norm(text) in self.heard(n)
        self.check(ok, what or f"“{norm(text)[:50]}…” spoken in full", n)

    def said(self, n, text, what=None):
        text = norm(text)
        self.check(any(text in t for t, h in self.spoken(n)), what or f"“{text}” spoken", n)

    def once(self, text, what=None):
        """`text` is heard once in the run: its beginning and its end (a line
        read twice shows as one of them twice)."""
        text = norm(text)
        parts = [text[:40], text[-40:]] if len(text) > 40 else [text]
        counts = []
        for part in parts:
            counts.append(sum(self.heard(r["n"]).count(part) for r in self.rows))
        self.check(all(c == 1 for c in counts),
                   f"“{text[:50]}…” heard once (its beginning and end: {counts})")

    def finish(self):
        print(f"{len(self.failures)} failed")
        return 1 if self.failures else 0


def main_check(checks):
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        r = Report(sys.argv[2])
        checks(r)
        sys.exit(r.finish())
