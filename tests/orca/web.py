#!/usr/bin/python3
"""The web page under Orca in Debian's chromium: the same first minutes.

Run inside session.sh:  web.py SITE_DIR [naive]
("naive": the arrow keys straight after loading, then Tab, shift+Tab and
the start menu's End/Home/PageDown, see sequence.py)
Serves SITE_DIR on http://127.0.0.1:8123 (python3 -m http.server), opens it
in chromium (not headless; --force-renderer-accessibility, a fresh profile in
$RUN/chrome), then report.py $RUN prints what Orca spoke.
"""
import json
import os
import shutil
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orcadrive as od  # noqa: E402
import sequence  # noqa: E402

site = os.path.abspath(sys.argv[1])
port = int(os.environ.get("PORT", "8123"))
url = f"http://127.0.0.1:{port}/"
server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1"],
                          cwd=site, stdout=open(os.path.join(od.RUN, "logs", "http.log"), "w"),
                          stderr=subprocess.STDOUT)
for _ in range(50):
    try:
        urllib.request.urlopen(url, timeout=1).read()
        break
    except Exception:
        time.sleep(0.2)

profile = os.path.join(od.RUN, "chrome")
shutil.rmtree(profile, ignore_errors=True)
# A fresh profile, but without the translation offer (a Czech page in an
# English browser gets an "alert Translate this page?" that Orca reads).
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
    if len(sys.argv) > 2 and sys.argv[2] == "naive":
        # What a player hears who starts with the arrow keys, as the page's
        # help says; then Tab and back (Orca: focus mode by native Tab).
        S("Down", "Down")
        S("Down", "Down")
        S("Tab", "Tab")
        S("shift+Tab", "shift+Tab")
        sequence.menu_keys(S)
        d.mark_end()
        sys.exit(0)
    # No Insert+a: the page keeps Orca in focus mode, so the arrow keys move
    # the menu's selection, not Orca's reading cursor.
    sequence.start_menu_and_name(S)
    sequence.first_minutes(S)
    # The close dialog's buttons are Ano, Ne (Ne focused); Tab from the last
    # button leaves the page for the browser's toolbar, so shift+Tab first.
    sequence.close_question(S, ["shift+Tab", "Tab"], back=False)
    S("Home (to Zpět do hry)", "Home")
    S("Enter (on Zpět do hry)", "Return")
    # Menu → Konec again, Ano: the game ends.
    S("End (to Menu)", "End")
    S("End (again)", "End")
    S("Enter (on Menu)", "Return")
    S("End (to Konec)", "End")
    S("End (again)", "End")
    S("Enter (on Konec)", "Return", min_wait=2.5)
    S("shift+Tab", "shift+Tab")
    S("Return (on Ano)", "Return", min_wait=3.0)
    # Where is the player now? ("Hra skončila." and the button Spustit znovu)
    S("KP_Enter (Orca: where am I)", "KP_Enter")
    S("Tab", "Tab")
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
