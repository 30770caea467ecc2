#!/usr/bin/python3
"""The desktop program under Orca: a short sequence, then what Orca spoke.

Inside session.sh:  desktop_check.py PROGRAM SCENARIO   (plays)
Afterwards:         desktop_check.py --check RUN        (checks report.json)
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import expect  # noqa: E402

QUESTION = "U brány tě zastaví strážný s lucernou. Jak se jmenuješ, námořníku?"
GREETING = ("Strážný se usměje: Tak vítej doma. To jméno si pamatuju, tvoje máma o tobě "
            "mluvila každou neděli.")
SQUARE = ("Vejdeš na náměstí. Okna jsou zavřená, lidé mluví potichu a každou chvíli se "
          "ohlížejí k temnému majáku.")
BELL = "Z radniční věže odbíjí zvon."


def checks(r):
    # 1 start, 2 Down, 3 Enter: the dialog, 4 name, 5 Enter, 6 Escape,
    # 7 Enter (Pokračuj), 8 Escape, 9 End, 10 Home, 11 Down, 12 Enter (Jdi),
    # 13 Down, 14 Enter (Náměstí), 15 the bell, 16 Alt+F4, 17 Tab, 18 Ano
    r.said(2, "Nová hra")
    r.said(3, "Sedm let jsi strávil na moři", "the introduction is read with the dialog")
    r.heard_in_full(3, QUESTION)
    r.once(QUESTION)
    r.heard_in_full(5, GREETING)
    r.once(GREETING)
    # Back in a new menu without a chosen row: the list and its size (the
    # first arrow then reads the first row)
    r.said(6, "List with 1 item", "Esc back to a new menu names the list")
    r.heard_in_full(7, "Strážný ztiší hlas")
    r.heard_in_full(7, "(Rada: v hlavním menu najdeš Deník s úkoly, mapou a nápovědou.)")
    r.once("Strážný ztiší hlas")
    r.said(9, "Menu", "End as the first key goes to the last row")
    r.said(10, "Prostředí", "Home goes to the first row")
    r.said(12, "List with 2 items", "a choice that only changes the menu names the new menu")
    r.said(13, "Náměstí")
    r.heard_in_full(14, SQUARE)
    r.once(SQUARE)
    bell = [n for n, t, h in r.all_spoken() if BELL in t and not h]
    r.check(bool(bell), "the bell, written by the clock, is spoken in full")
    r.once(BELL)
    r.said(16, "Opravdu chcete ukončit hru?")
    r.said(16, "Ano")
    r.said(17, "Ne")


expect.main_check(checks)

import orcadrive as od  # noqa: E402

binary, scenario = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
game = os.path.join(od.RUN, "game")
shutil.rmtree(game, ignore_errors=True)
os.makedirs(game)
shutil.copy(scenario, os.path.join(game, "ostrimar.vmr"))

d = od.Driver("desktop (ostrimar, Qt)")
proc = d.launch("(program starts)", [binary], cwd=game, min_wait=4.0)
if not od.wait_window("Ostrimar", 30):
    print("no window")
    sys.exit(1)
S = d.step
S("Down", "Down")
S("Enter (on Nová hra)", "Return", min_wait=2.5)
S("type “Jana”", text="Jana")
S("Enter (name)", "Return", min_wait=2.5)
S("Escape", "Escape")
S("Enter (on Pokračuj)", "Return", min_wait=2.5)
S("Escape", "Escape")
S("End (first key)", "End")
S("Home", "Home")
S("Down (to Jdi)", "Down")
S("Enter (on Jdi)", "Return")
S("Down", "Down")
S("Enter (on Náměstí)", "Return", min_wait=2.5)
# The town-hall bell strikes a few seconds after the arrival.
S("(no key: the bell strikes)", min_wait=10.0)
S("Alt+F4 (close)", "alt+F4", min_wait=2.5)
S("Tab", "Tab")
S("Return (on Ano)", "shift+Tab Return", min_wait=2.0)
d.mark_end()
try:
    proc.wait(10)
except Exception:
    proc.kill()
