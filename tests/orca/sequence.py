"""The key sequence both front-ends get: a blind player's first minutes of
the bundled game, from the start menu to the close question.

S is Driver.step. The rows named in the labels are those of the bundled
game "Ostrimar" as it starts: the start menu (Nová hra, Načti, Nastavení,
Konec), the gate's main menu (Prostředí, Jdi, …, Menu), its "Jdi" list
(Náměstí, Pobřežní cesta), the square's "Jdi" list (Radnice, Bylinkářství, …).
"""


def start_menu_and_name(S):
    # Home first: the first row, whether or not the start menu has one chosen
    S("Home", "Home")
    S("Down", "Down")
    S("Down", "Down")
    S("Up", "Up")
    S("Up", "Up")
    S("Enter (on Nová hra)", "Return", min_wait=3.0)
    # The guard's question: a name to type
    S("type “Jana”", text="Jana")
    S("Enter (name)", "Return", min_wait=3.0)


def first_minutes(S):
    # The first text; read on with the arrow key, back to the menu, go on
    S("Down (in the text)", "Down")
    S("Escape", "Escape")
    S("Enter (on Pokračuj)", "Return", min_wait=3.0)
    S("Escape", "Escape")
    S("Tab", "Tab")
    S("shift+Tab", "shift+Tab")
    S("Escape (in the main menu)", "Escape")
    # The gate: Jdi → Náměstí; stay for the town-hall bell
    S("Home", "Home")
    S("Down (to Jdi)", "Down")
    S("Enter (on Jdi)", "Return")
    S("KP_Enter (Orca: where am I)", "KP_Enter")
    # Home, not Down: the page chooses the first row of a new menu already
    S("Home (to Náměstí)", "Home")
    S("Enter (on Náměstí)", "Return", min_wait=3.0)
    S("(no key, 8 s: the bell strikes)", min_wait=8.0)
    S("Escape", "Escape")
    # Look around, then Jdi → Bylinkářství
    S("Home (to Prostředí)", "Home")
    S("Enter (on Prostředí)", "Return", min_wait=3.0)
    S("Escape", "Escape")
    S("Home", "Home")
    S("Down (to Jdi)", "Down")
    S("Enter (on Jdi)", "Return")
    S("Home (to Radnice)", "Home")
    S("Down (to Bylinkářství)", "Down")
    S("Enter (on Bylinkářství)", "Return", min_wait=3.0)
    S("Escape", "Escape")
    # The party status
    S("; (party status)", "semicolon")
    S("Escape", "Escape")
    # The options: untick and tick again, then Storno
    S("F4 (options)", "F4", min_wait=2.5)
    S("Tab", "Tab")
    S("space", "space")
    S("space", "space")
    S("Tab", "Tab")
    S("Tab", "Tab")
    S("Tab", "Tab")
    S("Escape (Storno)", "Escape")


def close_question(S, to_no, back=True):
    """Menu → Konec: the close question; hear the buttons, answer Ne (the
    game goes on). to_no: the keys that walk the buttons and end on Ne;
    back: then Zpět do hry."""
    # End twice: the second End, on the last row already, must say nothing.
    S("End (to Menu)", "End")
    S("End (again)", "End")
    S("Enter (on Menu)", "Return")
    S("End (to Konec)", "End")
    S("End (again)", "End")
    S("Enter (on Konec)", "Return", min_wait=2.5)
    for key in to_no:
        S(key, key)
    S("Return (on Ne)", "Return", min_wait=2.5)
    if back:
        # Esc does not leave the system menu; its first row does.
        S("Home (to Zpět do hry)", "Home")
        S("Enter (on Zpět do hry)", "Return")


def menu_keys(S):
    """The start menu's keys: End, Home, PageDown as the first key, then the
    arrows (run with Orca's position speaking on to hear "n of m")."""
    S("End (first key)", "End")
    S("End (again)", "End")
    S("Home", "Home")
    S("Page_Down", "Page_Down")
    S("Up", "Up")
    S("Up", "Up")
