#!/usr/bin/python3
"""The web page under Orca in chromium: a short sequence, then what Orca spoke.

Inside session.sh:  web_check.py SITE_DIR        (plays)
Afterwards:         web_check.py --check RUN     (checks report.json)
No Insert+A anywhere: the game's keys must reach the menu by themselves.
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import expect  # noqa: E402

QUESTION = "U brány tě zastaví strážný s lucernou. Jak se jmenuješ, námořníku?"
GREETING = ("Strážný se usměje: Tak vítej doma. To jméno si pamatuju, tvoje máma o tobě "
            "mluvila každou neděli.")
SQUARE = ("Vejdeš na náměstí. Okna jsou zavřená, lidé mluví potichu a každou chvíli se "
          "ohlížejí k temnému majáku.")
BELL = "Z radniční věže odbíjí zvon."
CLOSE = "Opravdu chcete ukončit hru?"


def checks(r):
    # 1 opens, 2 End, 3 Home, 4 Enter: the dialog, 5 name, 6 Enter, 7 Down
    # (in the text), 8 Escape, 9 Enter (Pokračuj), 10 Escape, 11 Down (Jdi),
    # 12 Enter (Jdi), 13 Enter (Náměstí), 14 the bell, 15 Escape, 16 End,
    # 17 Enter (Menu), 18 End, 19 Enter (Konec), 20 shift+Tab, 21 Tab,
    # 22 Return (Ne), 23 Enter (Konec again), 24 shift+Tab, 25 Return (Ano)
    r.check(not any("Browse mode" in t for n, t, h in r.all_spoken()),
            "Orca never goes to browse mode")
    r.check(not any("Klávesy: šipky" in t for n, t, h in r.all_spoken()),
            "the page is not read out on load")
    r.said(2, "Konec", "the first key reaches the menu")
    r.said(3, "Nová hra")
    r.said(4, "Sedm let jsi strávil na moři", "the introduction is read with the dialog")
    r.heard_in_full(4, QUESTION)
    r.once(QUESTION)
    r.heard_in_full(6, GREETING)
    r.once(GREETING, "the greeting is heard once before the arrow key reads on")
    r.check(any(t and t in GREETING and not GREETING.startswith(t) for t, h in r.spoken(7)),
            "↓ in the text reads its next line", 7)
    r.said(8, "List with 1 item", "Esc back to a new menu names the list")
    r.heard_in_full(9, "(Rada: v hlavním menu najdeš Deník s úkoly, mapou a nápovědou.)")
    r.once("Strážný ztiší hlas")
    r.heard_in_full(13, SQUARE)
    r.once(SQUARE)
    bell = [n for n, t, h in r.all_spoken() if BELL in t and not h]
    r.check(bool(bell), "the bell, written by the clock, is spoken in full")
    r.once(BELL)
    r.said(16, "Menu")
    r.said(19, CLOSE, "the close question is spoken")
    r.said(20, "Ano")
    r.said(21, "Ne")
    r.check(not any("Vejdeš na náměstí" in t for t, h in r.spoken(22)),
            "after Ne the last text is not read again")
    r.said(22, "Konec", "back in the menu after Ne its row is named")
    r.said(23, CLOSE, "the close question asked again is spoken again")
    r.said(25, "Hra skončila.", "the end of the game is said")
    r.said(25, "Spustit znovu", "the button that starts again is named")
    r.check(not any("List with" in t for t, h in r.spoken(25)),
            "the menu behind the end is not announced", 25)
    r.check(sum(t.count("Hra skončila") for n, t, h in r.all_spoken() if not h) == 1,
            "“Hra skončila.” is heard once")


expect.main_check(checks)

import orcadrive as od  # noqa: E402

site = os.path.abspath(sys.argv[1])
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
url = f"http://127.0.0.1:{port}/"
server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1"],
                          cwd=site, stdout=open(os.path.join(od.RUN, "logs", "http.log"), "w"),
                          stderr=subprocess.STDOUT)
for _ in range(100):
    try:
        urllib.request.urlopen(url, timeout=1).read()
        break
    except Exception:
        time.sleep(0.2)

profile = os.path.join(od.RUN, "chrome")
shutil.rmtree(profile, ignore_errors=True)
# A fresh profile without the translation offer (a Czech page in an English
# browser would get an alert that Orca reads).
os.makedirs(os.path.join(profile, "Default"))
with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
    json.dump({"translate": {"enabled": False}, "browser": {"has_seen_welcome_page": True}}, f)
argv = ["chromium", "--force-renderer-accessibility", f"--user-data-dir={profile}",
        "--no-first-run", "--no-default-browser-check", "--disable-sync",
        "--disable-features=Translate,MediaRouter", "--password-store=basic",
        "--window-position=0,0", "--window-size=1270,890", "--no-sandbox", url]

d = od.Driver("web page (chromium)")
proc = None
try:
    proc = d.launch("(page opens)", argv, min_wait=12.0)
    S = d.step
    S("End (to Konec)", "End")
    S("Home (to Nová hra)", "Home")
    S("Enter (on Nová hra)", "Return", min_wait=2.5)
    S("type “Jana”", text="Jana")
    S("Enter (name)", "Return", min_wait=2.5)
    S("Down (in the text)", "Down")
    S("Escape", "Escape")
    S("Enter (on Pokračuj)", "Return", min_wait=2.5)
    S("Escape", "Escape")
    S("Down (to Jdi)", "Down")
    S("Enter (on Jdi)", "Return")
    # The page chooses the first row of a new menu: Náměstí
    S("Enter (on Náměstí)", "Return", min_wait=2.5)
    # The town-hall bell strikes a few seconds after the arrival.
    S("(no key: the bell strikes)", min_wait=10.0)
    S("Escape", "Escape")
    S("End (to Menu)", "End")
    S("Enter (on Menu)", "Return")
    S("End (to Konec)", "End")
    S("Enter (on Konec)", "Return", min_wait=2.5)
    S("shift+Tab (to Ano)", "shift+Tab")
    S("Tab (to Ne)", "Tab")
    S("Return (on Ne)", "Return", min_wait=2.5)
    S("Enter (on Konec, again)", "Return", min_wait=2.5)
    S("shift+Tab (to Ano)", "shift+Tab")
    S("Return (on Ano)", "Return", min_wait=3.0)
    d.mark_end()
finally:
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except Exception:
            proc.kill()
    server.terminate()
    server.wait(5)
