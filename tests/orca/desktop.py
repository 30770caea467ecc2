#!/usr/bin/python3
"""The desktop program (Qt) under Orca: a blind player's first minutes.

Run inside session.sh:  desktop.py OSTRIMAR_BINARY SCENARIO.vmr [keys]
("keys": only the start menu's End/Home/PageDown/arrows, see sequence.py)
Plays in a fresh folder $RUN/game holding a copy of the scenario (so the
options are the defaults), then report.py $RUN prints what Orca spoke.
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orcadrive as od  # noqa: E402
import sequence  # noqa: E402

binary, scenario = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
game = os.path.join(od.RUN, "game")
shutil.rmtree(game, ignore_errors=True)
os.makedirs(game)
shutil.copy(scenario, os.path.join(game, "ostrimar.vmr"))

d = od.Driver("desktop (ostrimar, Qt)")
proc = d.launch("(program starts)", [binary], cwd=game, min_wait=5.0)
if not od.wait_window("Ostrimar", 20):
    print("no window"); sys.exit(1)

S = d.step
if len(sys.argv) > 3 and sys.argv[3] == "keys":
    sequence.menu_keys(S)
    S("Alt+F4 (close)", "alt+F4", min_wait=2.5)
    S("Return (on Ano)", "Return", min_wait=2.5)
    d.mark_end()
    proc.wait(10)
    sys.exit(0)
sequence.start_menu_and_name(S)
sequence.first_minutes(S)
# The close question's buttons: Ano (focused), Ne.
sequence.close_question(S, ["Tab"])
# Alt+F4: the close question again; Ano (its default button) ends the program
S("Alt+F4 (close)", "alt+F4", min_wait=2.5)
S("Return (on Ano)", "Return", min_wait=2.5)
time.sleep(1)
d.mark_end()
print("program still running" if proc.poll() is None else f"program ended, status {proc.returncode}")
if proc.poll() is None:
    proc.terminate()
    try:
        proc.wait(5)
    except Exception:
        proc.kill()
