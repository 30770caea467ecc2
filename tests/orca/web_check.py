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


def checks(r):
    # 1 opens, 2 End, 3 Home, 4 Enter: the dialog, 5 name, 6 Enter, 7 Escape,
    # 8 Enter (Pokračuj), 9 Escape, 10 End, 11 Enter (Menu), 12 End,
    # 13 Enter (Konec), 14 shift+Tab, 15 Tab, 16 Return (Ne), 17 Home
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
    r.once(GREETING)
    r.said(7, "List with 1 item", "Esc back to a new menu names the list")
    r.heard_in_full(8, "(Rada: v hlavním menu najdeš Deník s úkoly, mapou a nápovědou.)")
    r.once("Strážný ztiší hlas")
    r.said(10, "Menu")
    r.said(13, "Opravdu chcete ukončit hru?", "the close question is spoken")
    r.said(14, "Ano")
    r.said(15, "Ne")
    r.check(not any("Strážný ztiší hlas" in t for t, h in r.spoken(16)),
            "after Ne the last text is not read again")
    r.said(17, "Zpět do hry", "after the dialog the keys reach the menu")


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
    S("Escape", "Escape")
    S("Enter (on Pokračuj)", "Return", min_wait=2.5)
    S("Escape", "Escape")
    S("End (to Menu)", "End")
    S("Enter (on Menu)", "Return")
    S("End (to Konec)", "End")
    S("Enter (on Konec)", "Return", min_wait=2.5)
    S("shift+Tab (to Ano)", "shift+Tab")
    S("Tab (to Ne)", "Tab")
    S("Return (on Ne)", "Return", min_wait=2.5)
    S("Home (to Zpět do hry)", "Home")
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
