#!/usr/bin/env python3
"""The bundled game won in ostrimar-lines on a terminal (a pty), by a player
who reads only what is printed. The dice come from the clock, so the fights
differ from run to run: the player reads each fight menu and decides, and
after a lost fight takes the defeat menu's fight again from the automatic
save (the first fight is lost on purpose once, by taking cover only). The
game's clock runs for real: the player waits for the town bell.

usage: win_on_terminal.py OSTRIMAR_LINES SCENARIO
(WIN_TRANSCRIPT=FILE keeps all that was printed, for reading a fight.)"""
import os
import pty
import re
import select
import shutil
import sys
import tempfile
import time

program, scenario = sys.argv[1], sys.argv[2]
# Generous for a loaded machine; a won game takes a few seconds.
DEADLINE = time.time() + 240
FIGHT_ATTEMPTS = 25
TURNS_PER_ATTEMPT = 200

PARTY = ("Hrdina", "Vesna", "Bořek")
PARROT = "Kapitánův papoušek"
ENEMIES = ("Pašerák s kuší", "Pašerák s hákem", "Pašerák s tesákem", "Morvan", "Utopenec",
           "Utopený lodník", "Bouřný racek", "Černý racek", "Šedý racek", PARROT)
# Who goes for whom first: the sling and the thorns for the crossbowman and
# Morvan at the back, the sabre for the drowned at the front.
AIMS = {
    "Hrdina": ("Utopenec", "Utopený lodník", "Pašerák s tesákem", "Pašerák s hákem", "Morvan"),
    "Bořek": ("Pašerák s kuší", "Morvan"),
    "Vesna": ("Pašerák s kuší", "Morvan"),
}

folder = tempfile.mkdtemp(prefix="ostrimar-lines-win-")
shutil.copy(scenario, os.path.join(folder, "ostrimar.vmr"))

pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm", INPUTRC="/dev/null",
               HOME=folder)
    os.execve(program, [program], env)

raw = b""
text = ""
health = {}  # name -> (health, maximum), from the party's status lines


def plain(data):
    # What a braille line or a screen reader gets: no terminal controls.
    t = data.decode("utf-8", "replace")
    t = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][A-Z0-9]|\x1b[=>]|\x07", "", t)
    return t.replace("\r", "")


def fail(why):
    sys.exit("%s\n--- the last of what was printed:\n%s" % (why, text[-4000:]))


def pump(wait):
    global raw, text
    ready, _, _ = select.select([fd], [], [], wait)
    if not ready:
        return False
    try:
        chunk = os.read(fd, 65536)
    except OSError:
        fail("the program ended")
    if not chunk:
        fail("the program ended")
    raw += chunk
    text = plain(raw)
    return True


PROMPT = re.compile(r"\n(> |Vlož text: |[^\n]*\(a/n\) )$")


def wait_prompt(since):
    """Until what came after `since` ends with a prompt, the player's typed
    line and the game's answer before it."""
    while time.time() < DEADLINE:
        # The prompt comes last: the game's answer before it is whole.
        found = PROMPT.search(text[since:])
        if found:
            return found.group(1)
        pump(0.2)
    fail("no prompt in time")


def send(line):
    since = len(text)
    os.write(fd, (line + "\r").encode("utf-8"))
    prompt = wait_prompt(since)
    for m in re.finditer(r"^(Hrdina|Vesna|Bořek) (?:(\d+)/(\d+)|vyřazen)", text[since:], re.M):
        health[m.group(1)] = (int(m.group(2) or 0), int(m.group(3) or 1))
    return prompt, text[since:]


MENU = re.compile(r"\n\n([^\n]+):\n((?:\d+\. [^\n]*\n)+)")


def menu():
    """The menu last printed: it stands until another is printed."""
    found = None
    for found in MENU.finditer(text):
        pass
    if not found:
        fail("no menu printed")
    rows = [re.sub(r"^\d+\. ", "", r).removesuffix(" (aktivní)")
            for r in found.group(2).splitlines()]
    return found.group(1), rows


def has(row):
    return row in menu()[1]


def choose(row):
    title, rows = menu()
    if row not in rows:
        fail("no row %r in the menu %r: %r" % (row, title, rows))
    prompt, said = send(str(rows.index(row) + 1))
    if "Nabídka se mezitím změnila" in said:
        return choose(row)
    return prompt, said


def answer(line, prompt_was):
    if prompt_was != "Vlož text: ":
        fail("no text input was asked for")
    return send(line)


def back_to_main():
    for _ in range(6):
        if menu()[0] == "Hlavní nabídka":
            return
        send("z")
    fail("the main menu did not come back")


def walk(*places):
    for place in places:
        back_to_main()
        choose("Jdi")
        choose(place)


def see(thing, row):
    back_to_main()
    choose("V dohledu")
    choose(thing)
    return choose(row)


def in_fight():
    return menu()[0].startswith("Boj – ")


def back_to_fight_menu():
    for _ in range(6):
        if in_fight():
            return True
        send("z")
    return in_fight()


def weakest():
    """The living member worst hurt, when someone is below half."""
    hurt = [(h / m, name) for name, (h, m) in health.items() if 0 < h and h * 2 < m]
    return min(hurt)[1] if hurt else None


def aim(who):
    title, rows = menu()
    present = [r for r in rows if r in ENEMIES]
    for name in AIMS.get(who, ()) + ENEMIES:
        if name in present and (name != PARROT or len(present) == 1):
            return name
    return None


def in_a_step_of_a_turn():
    """A menu between the fight menu and the deed: targets, spells, items."""
    title = menu()[0]
    return title.startswith(("Cíl útoku", "Kouzla", "Kouzlo ", "Inventář")) or \
        title.endswith(("(kouzlo)", "(v inventáři)"))


def follow(who, plan):
    """Chooses the plan's rows (None: an enemy to aim at) while they are
    offered. True when the turn was taken."""
    for step in plan:
        row = step or aim(who)
        if row is None or not has(row):
            return False
        choose(row)
        if not in_a_step_of_a_turn():
            return True
    return False


def turn(who, state):
    if who == "Hrdina" and state["gulls"] and not state["bow"]:
        # The sabre does not reach the gulls: taking the bow costs this turn.
        state["bow"] = True
        plans = [["Inventář", "Krátký luk", "Zvol zbraň"]]
    elif who == "Vesna":
        patient = weakest()
        plans = [["Kouzlo", "Trnový šíp", "Použij", None], ["Zaútočit", None]]
        if patient:
            plans.insert(0, ["Kouzlo", "Hojivý dotek", "Použij", patient])
    else:
        plans = [["Zaútočit", None]]
    for plan in plans:
        if follow(who, plan):
            return
        # Not to be done (no mana, nobody in reach): back to the fight menu.
        if not back_to_fight_menu():
            return
    choose("Krýt se")


def fight(gulls=False, lose_first=False):
    """Fights the fight that has just begun until it is won. With
    `lose_first` the party only takes cover until it falls, the first time."""
    attempts = 1
    state = {"gulls": gulls, "bow": False}
    covering = lose_first
    turns = 0
    while True:
        if time.time() > DEADLINE:
            fail("out of time in a fight")
        title = menu()[0]
        if title.startswith("Boj – "):
            turns += 1
            if turns > TURNS_PER_ATTEMPT:
                fail("a fight that does not end")
            if covering:
                choose("Krýt se")
            else:
                turn(title[len("Boj – "):], state)
        elif title == "Prohraný boj":
            attempts += 1
            if attempts > FIGHT_ATTEMPTS:
                fail("the fight was lost %d times" % FIGHT_ATTEMPTS)
            health.clear()
            choose("Začni znovu poslední boj")
            if not in_fight():
                fail("the fight did not begin again")
            covering = False
            state["bow"] = False
            turns = 0
        else:
            # Covering alone seldom wins, but parried blows are struck back.
            return attempts
        if len(text) > 20_000_000:
            fail("too much output")


try:
    start = time.time()
    wait_prompt(0)
    prompt, _ = choose("Nová hra")
    answer("Jirka", prompt)
    choose("Pokračuj")
    walk("Náměstí")
    # The town bell strikes a few seconds after the arrival, on the clock.
    bell_from = len(text)
    while "Z radniční věže odbíjí zvon." not in text[bell_from:]:
        if time.time() > DEADLINE - 200:
            fail("the town bell never struck")
        pump(0.2)
    wait_prompt(bell_from)
    walk("Radnice")
    see("Starostka Drahomíra", "Promluv si")
    back_to_main()
    choose("Deník")
    choose("Úkoly")
    send("z")
    choose("Rychlá cesta městem")
    choose("Bylinkářství")
    back_to_main()
    choose("Inventář")
    choose("Mořská perla")
    choose("Prodej")
    see("Lektvar hojení", "Kup")
    see("Bylinkářka Vesna", "Promluv si")
    walk("Přístav", "Kovárna")
    see("Krátký luk", "Kup")
    walk("Přístav", "Staré molo", "Ústí jeskyně")
    prompt, _ = see("Železná mříž", "Promluv si")
    answer("kotva", prompt)
    walk("Pašerácká sluj")
    if not in_fight():
        fail("the fight in the smugglers' den did not begin")
    # The first time the party only takes cover and falls: the defeat menu
    # starts the fight again from the automatic save.
    tries = [fight(lose_first=True)]

    see("Strážce Havran", "Promluv si")
    back_to_main()
    choose("Inventář")
    choose("Havranův amulet")
    choose("Nasaď si")
    # Vesna heals whoever the fight hurt, as long as her mana lasts.
    back_to_main()
    choose("Výběr postavy")
    choose("Vesna")
    for _ in range(4):
        back_to_main()
        patient = weakest()
        if not patient or not follow("Vesna", ["Kouzlo", "Hojivý dotek", "Použij", patient]):
            break
    back_to_main()
    choose("Výběr postavy")
    choose("Hrdina")
    walk("Ostrůvek", "Zřícená kaple")
    choose("Odmítnout a tasit zbraň")
    if not in_fight():
        fail("the fight with Morvan did not begin")
    tries.append(fight())

    see("Oko moře", "Vezmi")
    walk("Ostrůvek", "Pata majáku")
    if not in_fight():
        fail("the gulls' fight did not begin")
    tries.append(fight(gulls=True))

    back_to_main()
    choose("Inventář")
    choose("Klíč od majáku")
    choose("Použij")
    choose("Okované dveře")
    walk("Schodiště majáku", "Lucerna majáku")
    choose("Pokračuj")
    if "KONEC - Ostrimar je zachráněn. Děkujeme za hru!" not in text:
        fail("the game was not won")
    if menu()[0] != "Menu hry":
        fail("no system menu after the end")
    # Konec asks, and Ano ends the program.
    prompt, _ = choose("Konec")
    if not prompt.endswith("(a/n) "):
        fail("Konec did not ask")
    os.write(fd, b"a\r")
    end = time.time() + 10
    while time.time() < end and os.waitpid(pid, os.WNOHANG) == (0, 0):
        time.sleep(0.05)
    if os.environ.get("WIN_TRANSCRIPT"):
        open(os.environ["WIN_TRANSCRIPT"], "w").write(text)
    print("won in %.1f s; the fights took %s attempts" % (time.time() - start, tries))
finally:
    try:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    except (ProcessLookupError, ChildProcessError):
        pass
    shutil.rmtree(folder, ignore_errors=True)
