#!/usr/bin/env python3
"""ostrimar-lines on a terminal (a pty), read only by what it prints: the
bundled game's clock writes while the player types, the typed line comes
back after the text, the transcript file keeps what was typed, and Ctrl+D
asks before it ends the running game.

usage: terminal_play.py OSTRIMAR_LINES SCENARIO"""
import os
import pty
import re
import select
import shutil
import sys
import tempfile
import time

program, scenario = sys.argv[1], sys.argv[2]
folder = tempfile.mkdtemp(prefix="ostrimar-lines-pty-")
shutil.copy(scenario, os.path.join(folder, "ostrimar.vmr"))

pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm", INPUTRC="/dev/null")
    os.execve(program, [program], env)

seen = ""


def plain(text):
    # What a braille line or a screen reader gets: no terminal controls.
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][A-Z0-9]|\x1b[=>]", "", text)
    return text.replace("\r", "")


def read_until(pattern, timeout=10.0):
    global seen
    deadline = time.time() + timeout
    while time.time() < deadline:
        if re.search(pattern, plain(seen), re.S):
            return
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                seen += os.read(fd, 4096).decode("utf-8", "replace")
            except OSError:
                break
    sys.exit("did not see %r in:\n%s" % (pattern, plain(seen)[-3000:]))


def send(text):
    os.write(fd, text.encode("utf-8"))


def mark():
    return len(plain(seen))


try:
    read_until(r"Menu hry:.*> $")
    send("nova\r")
    read_until(r"Vlož text: $")
    send("Jirka\r")
    read_until(r"Čekání:.*> $")
    send("pokr\r")
    read_until(r"Hlavní nabídka:.*> $")
    send("jdi\r")
    read_until(r"Jdi:.*> $")
    send("nam\r")
    read_until(r"Místo: Náměstí.*Hlavní nabídka:.*> $")
    # The bell strikes four seconds after the arrival; the player is typing.
    start = mark()
    send("V doh")
    read_until(r"Z radniční věže odbíjí zvon\..*> V doh$", timeout=15)
    after = plain(seen)[start:]
    # The text is not glued to the half-typed line, which comes back below it.
    if re.search(r"V dohZ radniční", after):
        sys.exit("the clock's text broke into the typed line:\n" + after)
    send("ledu\r")
    read_until(r"V dohledu:\n1\. ")
    # zapis: the transcript file gets what is printed and what the player
    # typed after its prompt, which the line editor drew; no terminal controls.
    send("zapis hra.txt\r")
    read_until(r"Zapisuji do souboru hra\.txt\.\n> $")
    send("kde\r")
    read_until(r"Nabídka: V dohledu\.\n> $")
    send("zapis\r")
    read_until(r"Zápis ukončen\.\n> $")
    with open(os.path.join(folder, "hra.txt"), encoding="utf-8") as f:
        kept = f.read()
    if kept != ("Zapisuji do souboru hra.txt.\n> kde\n\nMísto: Náměstí\n"
                "Nabídka: V dohledu.\n> zapis\nZápis ukončen.\n"):
        sys.exit("the transcript file holds:\n" + repr(kept))
    # Ctrl+D asks; No keeps the game; Ctrl+D at the question ends it.
    send("\x04")
    read_until(r"Opravdu chcete ukončit hru\? \(a/n\) $")
    send("n\r")
    read_until(r"\(a/n\) n\n+> $")
    send("\x04")
    read_until(r"Opravdu chcete ukončit hru\? \(a/n\) $")
    send("\x04")
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("ended with status %d" % status)
    print("played through a terminal")
finally:
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
    shutil.rmtree(folder, ignore_errors=True)
