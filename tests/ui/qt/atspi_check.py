# The desktop program as a screen reader sees it: through AT-SPI, in the
# session atspi_session.sh sets up. Starts the program on the bundled game,
# presses keys as a player would and reads the tree and the events.
#   atspi_check.py PROGRAM FOLDER
import subprocess
import sys

import pyatspi
from gi.repository import GLib

program, folder = sys.argv[1], sys.argv[2]
QUESTION = 'U brány tě zastaví strážný s lucernou. Jak se jmenuješ, námořníku?'
# Each step may wait this many polls of 250 ms for what it expects.
PATIENCE = 80

events = []
failures = []


def on_event(e):
    try:
        events.append((e.type, e.source.getRoleName(), e.source.name or '', e.detail1))
    except Exception:
        pass


def find(acc, pred, depth=0):
    if acc is None or depth > 8:
        return None
    try:
        if pred(acc):
            return acc
        for c in acc:
            r = find(c, pred, depth + 1)
            if r:
                return r
    except Exception:
        return None
    return None


def named(role, name):
    return lambda a: a.getRoleName() == role and a.name == name


def the_app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == 'Ostrimar':
            return a
    return None


def key(sym):
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)


def check(cond, what):
    print(('ok   ' if cond else 'FAIL ') + what, flush=True)
    if not cond:
        failures.append(what)


def focused(name, after):
    return [i for i, e in enumerate(after)
            if e[0] == 'object:state-changed:focused' and e[2] == name and e[3] == 1]


def text_of(app, name):
    pane = find(app, named('text', name))
    return pane.queryText() if pane else None


# Each step returns None while it waits, else a list of (passed, what).
def start(app):
    frame = find(app, lambda x: x.getRoleName() == 'frame')
    # Keys go to the active window only.
    if not frame or not frame.getState().contains(pyatspi.STATE_ACTIVE):
        return None
    results = [(frame.name == 'Ostrimar', 'the main window is a frame named Ostrimar')]
    for role, name in (('list', 'Nabídka'), ('text', 'Text'), ('text', 'Družina')):
        results.append((find(app, named(role, name)) is not None, 'a %s named %s' % (role, name)))
    key(0xff54)  # Down: Nová hra
    key(0xff0d)  # Enter: the guard asks the name
    return results


def dialog_opens(app):
    dialog = find(app, lambda x: x.getRoleName() == 'dialog' and
                  x.getState().contains(pyatspi.STATE_VISIBLE))
    if not dialog:
        return None
    field = find(dialog, lambda x: x.getRoleName() == 'text')
    results = [
        # The dialog reads the text that leads up to the question and the
        # question; the field only names itself, so the question is heard once.
        (dialog.description.startswith('Sedm let') and dialog.description.endswith(QUESTION),
         'the dialog reads the introduction and the question: %r' % dialog.description),
        (field is not None and field.name == 'Vlož text' and not field.description,
         'the dialog field is named, without the question again'),
    ]
    pyatspi.Registry.generateKeyboardEvent(0, 'Jirka', pyatspi.KEY_STRING)
    state['field'] = field
    return results


def name_typed(app):
    field = state['field']
    if field is None or field.queryText().getText(0, -1) != 'Jirka':
        return None
    state['mark'] = len(events)
    key(0xff0d)  # Enter closes the dialog
    return []


def text_selected_after_focus(app, last):
    after = events[state['mark']:]
    focus = focused('Text', after)
    sel = [i for i, e in enumerate(after) if e[0] == 'object:text-selection-changed' and e[2] == 'Text']
    text = text_of(app, 'Text')
    ok_order = bool(focus) and bool(sel) and sel[-1] > focus[-1]
    selection = text.getSelection(0) if text and text.getNSelections() else (-1, -1)
    count = text.characterCount if text else -1
    # The new text is what follows the answered question.
    selected = text.getText(selection[0], selection[1]) if text else ''
    ok_sel = selected.startswith('Strážný se usměje') and selection[1] == count
    caret = text.caretOffset if text else -1
    # A screen reader reads the line at the caret with the focus: all of it.
    line = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)[0] if text else None
    ok_line = line == selected
    if not (ok_order and ok_sel and ok_line and caret == selection[0]) and not last:
        return None
    state['mark'] = len(events)
    key(0xff1b)  # Esc: back to the menu
    return [(ok_order, 'a selection change on Text follows its focus: %s' % after),
            (ok_sel, 'the new text is selected: %s of %d' % (tuple(selection), count)),
            (caret == selection[0], 'the caret stands at the start of the new text: %d' % caret),
            (ok_line, 'the line at the caret is the new text: %r' % line)]


def menu_announces_row(app, last):
    after = events[state['mark']:]
    rows = [e for e in after if e[1] == 'list item' and e[2] and
            (e[0] == 'focus:' or (e[0] == 'object:state-changed:focused' and e[3] == 1))]
    if not rows and not last:
        return None
    state['mark'] = len(events)
    key(0x3b)  # ;
    return [(bool(rows), 'returning to the menu announces a row: %s' % after)]


def status_focused(app, last):
    after = events[state['mark']:]
    status = text_of(app, 'Družina')
    has_text = status is not None and status.characterCount > 0
    ok = bool(focused('Družina', after))
    if not (ok and has_text) and not last:
        return None
    return [(ok, '";" focuses the named status pane: %s' % after),
            (has_text, 'the status pane holds the party\'s status')]


steps = [start, dialog_opens, name_typed, text_selected_after_focus, menu_announces_row,
         status_focused]
waiting_steps = {text_selected_after_focus, menu_announces_row, status_focused}
state = {'step': 0, 'tries': 0, 'mark': 0, 'field': None}


def poll():
    app = the_app()
    step = steps[state['step']]
    state['tries'] += 1
    last = state['tries'] >= PATIENCE
    results = None
    if app is not None:
        results = step(app, last) if step in waiting_steps else step(app)
    if results is None:
        if last:
            check(False, '%s happened in time' % step.__name__)
            pyatspi.Registry.stop()
            return False
        return True
    for passed, what in results:
        check(passed, what)
    state['step'] += 1
    state['tries'] = 0
    if state['step'] == len(steps):
        pyatspi.Registry.stop()
        return False
    return True


proc = subprocess.Popen([program], cwd=folder)
pyatspi.Registry.registerEventListener(on_event, 'focus:', 'object:state-changed:focused',
                                       'object:text-selection-changed')
GLib.timeout_add(250, poll)
pyatspi.Registry.start()
proc.kill()
proc.wait()
print('%d failed' % len(failures))
sys.exit(1 if failures else 0)
