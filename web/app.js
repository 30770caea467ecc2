// The web page of the game: draws the engine's window model (menu, text,
// party status, dialogs) and sends the player's keys, clicks and the passing
// time back to it. The engine keeps every rule; the page keeps only what it
// drew last, to know what is new.
import createOstrimar from './ostrimar-web.mjs';

const ROOT = '/ostrimar'; // one folder per game, each file kept in IndexedDB
const BUNDLED = 'ostrimar';
const LAST_GAME_KEY = 'ostrimar.lastGame';
const SAVE_NAME = /^(pozice([1-9]|[12][0-9]|30)\.sav|autosave\.sav|saves\.cfg)$/i;
const RESUME = 'pokracovani.sav'; // the game left by a reload or a closed tab
// A scenario is text; anything much bigger than the largest known is refused
// before it is read whole.
const MAX_SCENARIO = 64 * 1024 * 1024;
const KEY = { enter: 0, esc: 1, semicolon: 2, f4: 3, ctrlUp: 4, ctrlDown: 5 };
const PANE = { menu: 1, text: 2, status: 3 };
const HOME = -1000000;
const END = 1000000;

const $ = (id) => document.getElementById(id);
const ui = {
  window: $('window'),
  menu: $('menu'),
  text: $('text'),
  status: $('status'),
  live: $('live'),
  error: $('error'),
  notice: $('notice'),
  loading: $('loading'),
  loadingText: $('loading-text'),
  loadingProgress: $('loading-progress'),
  elsewhere: $('elsewhere'),
  elsewhereText: $('elsewhere-text'),
  takeOver: $('take-over'),
  padBack: $('pad-back'),
  padParty: $('pad-party'),
  padOptions: $('pad-options'),
  pad: $('pad'),
  overwriteDialog: $('overwrite-dialog'),
  overwriteQuestion: $('overwrite-question'),
  ended: $('ended'),
  restart: $('restart'),
  openGame: $('open-game'),
  openGameFile: $('open-game-file'),
  bundledGame: $('bundled-game'),
  uploadSave: $('upload-save'),
  uploadSaveFile: $('upload-save-file'),
  saves: $('saves'),
  savesList: $('saves-list'),
  savesEmpty: $('saves-empty'),
  gameName: $('game-name'),
  optionsDialog: $('options-dialog'),
  optionsForm: $('options-form'),
  optAutoFocus: $('opt-autofocus'),
  optSelect: $('opt-select'),
  optShort: $('opt-short'),
  optionsCancel: $('options-cancel'),
  inputDialog: $('input-dialog'),
  inputQuestion: $('input-question'),
  inputText: $('input-text'),
  closeDialog: $('close-dialog'),
  closeQuestion: $('close-question'),
};

// A screen reader that reads a page as it loads starts where the document's
// caret is: in the menu, a widget that takes the keys itself, so the page is
// not read out and the arrow keys reach the game (the menu also has the
// focus, from the page's autofocus).
window.getSelection()?.collapse(ui.menu, 0);

let engine = null; // the emscripten module
let folder = null; // the running game's folder under ROOT
let model = null; // the model as last drawn
let drawn = null; // what the page drew of it
let dialogOpen = false; // a modal dialog holds the engine suspended
let dialogNews = ''; // new text that came with a dialog: the dialog reads it
let closeRefused = false; // the close question was answered "Ne", no key since
let rowAfterFocus = false; // the next focus on the menu brings its row a moment later
let rowPending = false; // that row is on its way

// ---- messages ----------------------------------------------------------

function showError(text) {
  ui.error.textContent = text;
}

// An error stays until the player's next action into the game.
function clearError() {
  if (ui.error.textContent) ui.error.textContent = '';
}

function showNotice(text) {
  ui.notice.textContent = text;
}

function describe(err) {
  if (!err) return 'neznámá chyba';
  if (err.name && err.name !== 'Error' && err.message) return `${err.name}: ${err.message}`;
  if (err.message) return err.message;
  if (err.errno !== undefined) return `chyba souborového systému ${err.errno}`;
  return String(err);
}

function setStorageState(state) {
  document.documentElement.dataset.storage = state;
}

function storageRefused(err) {
  setStorageState('memory');
  showError(
    `Prohlížeč nedovolil hru uložit (${describe(err)}). Hra běží dál, ` +
      'ale uložené hry a nastavení se po zavření stránky nezachovají.',
  );
}

// ---- calls into the engine -----------------------------------------------
// The exports are called directly, not through ccall: while a dialog holds a
// call suspended, ccall would take any further call for the suspended one.
// A call that opens a dialog returns at once; the engine goes on by itself
// when the dialog is answered. Meanwhile nothing but the clock's ticks (which
// run inside dialogs, as on the desktop) may enter it: a second call would
// run on the suspended call's stack. Keys, taps and file operations wait.

const held = [];

function engineBusy() {
  return dialogOpen || Boolean(engine && engine._ostrimar_in_dialog());
}

function whenFree(fn) {
  if (!engine) return;
  if (engineBusy()) held.push(fn);
  else fn();
}

// The dialog was answered: the engine resumes in a microtask, then what
// waited runs in order (unless the engine asked again).
function releaseHeld() {
  setTimeout(() => {
    while (held.length && !engineBusy()) held.shift()();
  }, 0);
}

function withString(text, fn) {
  const size = engine.lengthBytesUTF8(text) + 1;
  const ptr = engine._malloc(size);
  engine.stringToUTF8(text, ptr, size);
  try {
    return fn(ptr);
  } finally {
    engine._free(ptr);
  }
}

function readModel() {
  return JSON.parse(engine.UTF8ToString(engine._ostrimar_model()));
}

function playing() {
  return Boolean(engine && folder && model && !model.closed);
}

function sendKey(pane, code) {
  if (!playing()) return;
  closeRefused = false;
  whenFree(() => {
    if (!playing()) return;
    clearError();
    syncFocus(pane);
    engine._ostrimar_key(code);
    scheduleDraw();
  });
}

// The model learns which pane the player is in before a key reaches it.
function syncFocus(pane) {
  if (!engine || !model || !folder || engineBusy()) return;
  const now = readModel();
  if (now && now.focus !== pane) engine._ostrimar_focus(PANE[pane]);
}

// ---- drawing -----------------------------------------------------------------

let drawPending = false;
let forceFocus = false;

function scheduleDraw() {
  if (drawPending) return;
  drawPending = true;
  queueMicrotask(() => {
    drawPending = false;
    draw();
  });
}

function freshDrawn() {
  return {
    menuGeneration: -1,
    menuRevision: -1,
    rows: [],
    text: freshPane(),
    status: freshPane(),
    focusRevision: -1,
    optionsShown: false,
    closed: false,
  };
}

function freshPane() {
  return { revision: -1, generation: -1, lineCount: 0, caretRevision: -1 };
}

function draw() {
  if (!engine || !folder) return;
  const m = readModel();
  if (!m) return;
  model = m;
  // The end first: the button takes the focus before the menu behind it
  // (the start menu again) could name a row.
  drawEnded(m.closed);
  drawMenu(m.menu, m.focus === 'menu' && !m.closed);
  const newText = drawPane(ui.text, m.text, drawn.text, closeRefused);
  drawPane(ui.status, m.status, drawn.status);
  // The engine put the caret into the text that has the focus: the pane
  // takes the keyboard (new text with the options AutoFocus and Select).
  if (drawn.text.caretMoved && m.focus === 'text') forceFocus = true;
  drawn.text.caretMoved = false;
  drawn.status.caretMoved = false;
  if (newText) {
    announce(untoldByFocus(newText, m));
    // Zoomed in (or on a phone) the text pane may be off screen.
    ui.text.scrollIntoView({ block: 'nearest' });
  }
  drawOptions(m.options);
  drawFocus(m);
  updateTimer();
}

function drawMenu(menu, focused) {
  const rowsChanged =
    menu.generation !== drawn.menuGeneration ||
    menu.rows.length !== drawn.rows.length ||
    menu.rows.some((row, i) => row !== drawn.rows[i]);
  if (rowsChanged) {
    const nodes = menu.rows.map((row, i) => {
      const node = document.createElement('div');
      node.id = `row-${i}`;
      node.setAttribute('role', 'option');
      node.setAttribute('aria-selected', 'false');
      node.dataset.row = String(i);
      node.textContent = row;
      return node;
    });
    ui.menu.replaceChildren(...nodes);
    drawn.rows = menu.rows.slice();
    drawn.menuGeneration = menu.generation;
    drawn.menuRevision = -1;
  }
  if (menu.revision === drawn.menuRevision && !rowsChanged) return;
  drawn.menuRevision = menu.revision;
  for (const node of ui.menu.children) {
    node.classList.toggle('chosen', Number(node.dataset.row) === menu.selected);
  }
  const selected = menu.selected >= 0 ? ui.menu.children[menu.selected] : null;
  if (selected) selected.scrollIntoView({ block: 'nearest' });
  // Not when the focus is leaving the menu in this same drawing.
  if (focused) exposeChosenRow();
}

// The chosen row is the list box's selection for a screen reader only while
// the menu has the focus: a list box that changes its selection elsewhere
// takes Orca's focus there (away from the text being read), even when the
// change comes just before the focus leaves. The focus brings the row along.
function exposeChosenRow() {
  if (document.activeElement !== ui.menu || drawn?.closed || rowPending) return;
  let chosen = null;
  for (const node of ui.menu.children) {
    const isChosen = node.classList.contains('chosen');
    if (node.getAttribute('aria-selected') !== String(isChosen)) {
      node.setAttribute('aria-selected', String(isChosen));
    }
    if (isChosen) chosen = node;
  }
  if (chosen) ui.menu.setAttribute('aria-activedescendant', chosen.id);
  else ui.menu.removeAttribute('aria-activedescendant');
}

// The focus that comes back to the menu from a dialog or from the end of the
// game leaves an application for the document, and Orca takes it there
// without a word. So the menu takes the focus without a row, and the row
// follows a moment later, once that has reached Orca: a new selection, which
// Orca names.
const ROW_AFTER_FOCUS_MS = 250;
function hideChosenRow() {
  for (const node of ui.menu.children) {
    if (node.getAttribute('aria-selected') === 'true') node.setAttribute('aria-selected', 'false');
  }
  ui.menu.removeAttribute('aria-activedescendant');
}

function nameRowAfterFocus() {
  rowAfterFocus = true;
  hideChosenRow();
}

ui.menu.addEventListener('focus', () => {
  if (!rowAfterFocus) {
    exposeChosenRow();
    return;
  }
  rowAfterFocus = false;
  rowPending = true;
  hideChosenRow();
  setTimeout(() => {
    rowPending = false;
    exposeChosenRow();
  }, ROW_AFTER_FOCUS_MS);
});

// Runs `fn` once what the page changed until now has been drawn (and so
// told to a screen reader).
function afterDrawn(fn) {
  if (document.hidden) setTimeout(fn, 0);
  else requestAnimationFrame(() => setTimeout(fn, 0));
}

// Draws one text pane; returns the text that is new since the last drawing
// (none after the close question was refused if the text stayed as it was).
function drawPane(area, pane, seen, keepSameText = false) {
  let fresh = '';
  if (pane.revision !== seen.revision) {
    const value = pane.lines.join('\n');
    const same = area.value === value;
    if (!same) area.value = value;
    const newLines =
      pane.generation === seen.generation ? pane.lines.slice(seen.lineCount) : pane.lines;
    fresh = same && keepSameText ? '' : newLines.join('\n');
    seen.revision = pane.revision;
    seen.generation = pane.generation;
    seen.lineCount = pane.lines.length;
    select(area, pane);
  }
  if (pane.caretRevision !== seen.caretRevision) {
    seen.caretRevision = pane.caretRevision;
    select(area, pane);
    scrollToPosition(area, pane.selStart);
    seen.caretMoved = true;
  }
  return fresh.trim() ? fresh : '';
}

// Only a selection that differs is set: the player's own (say, one made
// backwards with Shift) keeps its direction. The engine's has the caret at
// its start, where a screen reader reads on from.
function select(area, pane) {
  const end = pane.selStart + pane.selLength;
  if (area.selectionStart !== pane.selStart || area.selectionEnd !== end) {
    area.setSelectionRange(pane.selStart, end, 'backward');
  }
}

// Brings a text position to the top of the pane (or as near as the text
// allows), measured on a hidden copy of the pane with the same wrapping.
const mirror = document.createElement('div');
mirror.setAttribute('aria-hidden', 'true');
mirror.style.cssText =
  'position:absolute;visibility:hidden;left:-9999px;top:0;white-space:pre-wrap;overflow-wrap:break-word;';
document.body.appendChild(mirror);

function scrollToPosition(area, position) {
  if (position <= 0) {
    area.scrollTop = 0;
    return;
  }
  const style = getComputedStyle(area);
  mirror.style.font = style.font;
  mirror.style.lineHeight = style.lineHeight;
  mirror.style.padding = style.padding;
  mirror.style.border = style.border;
  mirror.style.boxSizing = style.boxSizing;
  mirror.style.width = `${area.offsetWidth}px`;
  const marker = document.createElement('span');
  marker.textContent = '\u200b';
  mirror.replaceChildren(document.createTextNode(area.value.slice(0, position)), marker);
  area.scrollTop = Math.max(0, marker.offsetTop - parseFloat(style.paddingTop || '0') - 2);
}

// New text that takes the focus from its start: a screen reader reads the
// pane's line at the caret with the focus, so the live region gets the rest.
function untoldByFocus(text, m) {
  const area = ui.text;
  const start = area.selectionStart;
  const takesFocus =
    forceFocus && m.focus === 'text' && !dialogOpen && document.activeElement !== area;
  if (!takesFocus || area.value.slice(start) !== text) return text;
  return text.slice(lineEndAt(area, start) - start);
}

// Where the line the pane shows from `position` on ends (the offset of the
// next line's first character), measured on the hidden copy of the pane:
// the first character drawn below the one at `position`.
function lineEndAt(area, position) {
  const style = getComputedStyle(area);
  mirror.style.font = style.font;
  mirror.style.lineHeight = style.lineHeight;
  mirror.style.letterSpacing = style.letterSpacing;
  mirror.style.wordSpacing = style.wordSpacing;
  mirror.style.padding = '0';
  mirror.style.border = '0';
  mirror.style.boxSizing = 'content-box';
  const inner =
    area.clientWidth - parseFloat(style.paddingLeft || '0') - parseFloat(style.paddingRight || '0');
  mirror.style.width = `${inner}px`;
  const value = area.value;
  const node = document.createTextNode(value);
  mirror.replaceChildren(node);
  const range = document.createRange();
  const topAt = (k) => {
    range.setStart(node, k);
    range.setEnd(node, k + 1);
    return range.getBoundingClientRect().top;
  };
  // A line break ends the line where it stands.
  const breakAt = value.indexOf('\n', position);
  let high = breakAt < 0 ? value.length : breakAt + 1;
  if (high - position < 2) return high;
  const top = topAt(position);
  if (topAt(high - 1) <= top) return high;
  let low = position;
  high -= 1;
  while (high - low > 1) {
    const middle = (low + high) >> 1;
    if (topAt(middle) > top) high = middle;
    else low = middle;
  }
  return high;
}

// Each new text goes once to the live region, as one new paragraph; while a
// dialog is open (the page behind it is out of a screen reader's reach) to
// the dialog, which reads it with its question.
function announce(text) {
  if (dialogOpen) {
    dialogNews = dialogNews ? `${dialogNews}\n${text}` : text;
    return;
  }
  const paragraph = document.createElement('p');
  paragraph.textContent = text;
  ui.live.replaceChildren(paragraph);
}

function drawOptions(options) {
  if (options.shown && !drawn.optionsShown) {
    ui.optAutoFocus.checked = options.autoFocus;
    ui.optSelect.checked = options.select;
    ui.optShort.checked = options.shortFightOutput;
    // Modeless, as on the desktop: the window stays usable while it is open.
    if (!ui.optionsDialog.open) ui.optionsDialog.show();
    ui.optAutoFocus.focus();
  } else if (!options.shown && drawn.optionsShown) {
    if (ui.optionsDialog.open) ui.optionsDialog.close();
    forceFocus = true;
  }
  drawn.optionsShown = options.shown;
}

function paneElement(focus) {
  return { menu: ui.menu, text: ui.text, status: ui.status }[focus] || null;
}

function drawFocus(m) {
  for (const el of [ui.menu, ui.text, ui.status]) el.classList.toggle('focused', false);
  const target = paneElement(m.focus);
  // While the options dialog has the keyboard, no pane looks focused.
  if (target && !ui.optionsDialog.contains(document.activeElement)) {
    target.classList.add('focused');
  }
  // The game is over: the focus stays on "Spustit znovu".
  if (m.closed) return;
  const moved = m.focusRevision !== drawn.focusRevision;
  drawn.focusRevision = m.focusRevision;
  if (!(moved || forceFocus) || dialogOpen || ui.optionsDialog.contains(document.activeElement)) {
    return;
  }
  forceFocus = false;
  if (target && document.activeElement !== target) target.focus({ preventScroll: true });
}

function drawEnded(closed) {
  if (closed === drawn.closed) return;
  drawn.closed = closed;
  ui.ended.hidden = !closed;
  ui.ended.classList.remove('leaving');
  // A menu that chooses nothing any more is out of reach: neither the
  // keyboard nor a screen reader lands on it. The text stays to be read.
  ui.menu.inert = closed;
  ui.pad.inert = closed;
  if (closed) nameRowAfterFocus();
  document.documentElement.dataset.game = closed ? 'ended' : 'running';
  if (closed) {
    // The button is described by "Hra skončila.", read with its focus.
    ui.restart.focus();
    // An ended game is not continued on the next start.
    removeFile(folder, RESUME);
  }
}

// ---- the game clock ------------------------------------------------------
// The engine ticks every 20 ms of the time it is given and takes at most
// 100 ms at once, so a throttled background tab makes no jump; while the tab
// is hidden the loop stops and starts afresh when it is shown again.

let timer = 0;
let lastTime = 0;

function updateTimer() {
  const run = Boolean(engine && model && model.timer && !model.closed && !document.hidden);
  if (run && !timer) {
    lastTime = performance.now();
    timer = setInterval(tick, 20);
  } else if (!run && timer) {
    clearInterval(timer);
    timer = 0;
  }
}

function tick() {
  const now = performance.now();
  const elapsed = now - lastTime;
  lastTime = now;
  if (engine && folder) engine._ostrimar_advance(elapsed);
}

document.addEventListener('visibilitychange', updateTimer);

// ---- keys and pointer -------------------------------------------------------

function pageSize() {
  const row = ui.menu.firstElementChild;
  const height = row ? row.offsetHeight : 22;
  return Math.max(1, Math.floor(ui.menu.clientHeight / height) - 1);
}

ui.menu.addEventListener('keydown', (e) => {
  if (e.altKey || e.metaKey) return;
  let handled = true;
  if (e.key === 'Enter') sendKey('menu', KEY.enter);
  else if (e.key === 'Escape') sendKey('menu', KEY.esc);
  else if (e.key === ';') sendKey('menu', KEY.semicolon);
  else if (e.key === 'F4') openOptions('menu');
  else if (e.key === 'ArrowUp') move(-1);
  else if (e.key === 'ArrowDown') move(1);
  else if (e.key === 'PageUp') move(-pageSize());
  else if (e.key === 'PageDown') move(pageSize());
  else if (e.key === 'Home') move(HOME);
  else if (e.key === 'End') move(END);
  else handled = false;
  if (handled) e.preventDefault();
});

function move(delta) {
  if (!playing()) return;
  whenFree(() => {
    if (!playing()) return;
    engine._ostrimar_move(delta);
    scheduleDraw();
  });
}

ui.text.addEventListener('keydown', (e) => {
  if (e.altKey || e.metaKey) return;
  let handled = true;
  if (e.key === 'Enter') sendKey('text', KEY.enter);
  else if (e.key === 'Escape') sendKey('text', KEY.esc);
  else if (e.key === ';') sendKey('text', KEY.semicolon);
  else if (e.key === 'F4') openOptions('text');
  else if (e.ctrlKey && e.key === 'ArrowUp') sendKey('text', KEY.ctrlUp);
  else if (e.ctrlKey && e.key === 'ArrowDown') sendKey('text', KEY.ctrlDown);
  else handled = false;
  if (handled) e.preventDefault();
});

ui.status.addEventListener('keydown', (e) => {
  if (e.altKey || e.metaKey) return;
  let handled = true;
  if (e.key === 'Escape') sendKey('status', KEY.esc);
  else if (e.key === ';') sendKey('status', KEY.semicolon);
  else handled = false;
  if (handled) e.preventDefault();
});

// A key pressed outside the panes (after a click on the background) brings
// the keyboard back to the pane the game has in focus.
document.addEventListener('keydown', (e) => {
  if (e.target !== document.body || dialogOpen || !model || !folder) return;
  const target = paneElement(model.focus) || ui.menu;
  target.focus();
  if (['Enter', 'Escape', ';', 'F4', 'ArrowUp', 'ArrowDown'].includes(e.key)) e.preventDefault();
});

function openOptions(pane) {
  sendKey(pane, KEY.f4);
  // Already open: F4 brings the player back into it.
  if (ui.optionsDialog.open) queueMicrotask(() => ui.optAutoFocus.focus());
}

// A tap or click selects a row; a tap on the selected row chooses it (so a
// double click chooses too).
ui.menu.addEventListener('click', (e) => {
  const row = e.target.closest('[role="option"]');
  if (!row || !playing()) return;
  const index = Number(row.dataset.row);
  whenFree(() => {
    if (!playing()) return;
    const now = readModel();
    if (now.menu.selected === index) {
      sendKey('menu', KEY.enter);
    } else if (index < now.menu.rows.length) {
      syncFocus('menu');
      engine._ostrimar_select(index);
      scheduleDraw();
    }
  });
});

// The keys a pointer player has no keyboard for.
ui.padBack.addEventListener('click', () => sendKey(padPane(), KEY.esc));
ui.padParty.addEventListener('click', () => sendKey(padPane(), KEY.semicolon));
ui.padOptions.addEventListener('click', () => openOptions(padPane() === 'text' ? 'text' : 'menu'));

// The pane the key goes to: the game's own focus (the status pane takes no
// F4 or Enter, the menu every key).
function padPane() {
  return model && (model.focus === 'text' || model.focus === 'status') ? model.focus : 'menu';
}

// A click or Tab into a pane gives it the focus in the model too.
for (const [name, el] of Object.entries({ menu: ui.menu, text: ui.text, status: ui.status })) {
  el.addEventListener('focus', () => {
    if (engine && model && folder && !engineBusy()) syncFocus(name);
  });
}

// The player's own caret moves in the text pane reach the model.
function caretMoved() {
  if (!engine || !model || !folder || engineBusy() || document.activeElement !== ui.text) return;
  const start = ui.text.selectionStart;
  const length = ui.text.selectionEnd - start;
  if (start === model.text.selStart && length === model.text.selLength) return;
  engine._ostrimar_caret(start, length);
  scheduleDraw();
}
document.addEventListener('selectionchange', caretMoved);
// The arrow keys read on from the caret, which the engine puts at the start
// of the selected new text (a browser would go from the selection's end).
ui.text.addEventListener('keydown', (e) => {
  if (e.key !== 'ArrowDown' && e.key !== 'ArrowUp') return;
  if (e.shiftKey || e.ctrlKey || e.altKey || e.metaKey) return;
  const area = ui.text;
  if (area.selectionStart !== area.selectionEnd && area.selectionDirection === 'backward') {
    area.setSelectionRange(area.selectionStart, area.selectionStart);
  }
});
ui.text.addEventListener('select', caretMoved);

// The panes take no edit (the browser moves a caret only in text it could
// edit): typing, pasting, cutting, dropping and deleting are refused before
// they happen, and what cannot be refused (an input method's composition) is
// undone at once.
for (const [name, area] of [
  ['text', ui.text],
  ['status', ui.status],
]) {
  area.addEventListener('beforeinput', (e) => e.preventDefault());
  area.addEventListener('input', () => {
    const pane = model && model[name];
    const value = pane ? pane.lines.join('\n') : '';
    if (area.value !== value) area.value = value;
    if (pane) select(area, pane);
  });
}
ui.text.addEventListener('keyup', caretMoved);
ui.text.addEventListener('pointerup', caretMoved);

// ---- dialogs the engine asks for --------------------------------------------

// A key that opened a dialog may come twice (a quick double press): the
// second one must not answer the question the first one asked.
const SETTLE_MS = 300;

function modal(dialog, setup, shown = () => {}) {
  return new Promise((resolve) => {
    dialogOpen = true;
    nameRowAfterFocus();
    // What the engine wrote before it asked goes with the dialog. The live
    // region behind a modal dialog leaves a screen reader's reach, and comes
    // back when the dialog closes: empty, or its text would be read again.
    dialogNews = '';
    ui.live.replaceChildren();
    draw();
    setup();
    const opened = performance.now();
    // Only an Enter before anything was typed can be the opening key's twin.
    const early = (e) => {
      const typed = dialog === ui.inputDialog && ui.inputText.value !== '';
      if (e.key === 'Enter' && !typed && performance.now() - opened < SETTLE_MS) e.preventDefault();
    };
    dialog.addEventListener('keydown', early, true);
    dialog.addEventListener(
      'close',
      () => {
        dialog.removeEventListener('keydown', early, true);
        dialogOpen = false;
        forceFocus = true;
        resolve(dialog.returnValue);
        scheduleDraw();
        releaseHeld();
      },
      { once: true },
    );
    dialog.returnValue = '';
    dialog.showModal();
    shown();
  });
}

function askClose(question) {
  const text = () => (dialogNews ? `${dialogNews}\n${question}` : question);
  return modal(
    ui.closeDialog,
    () => {
      ui.closeQuestion.textContent = '';
    },
    // Written into the empty alert once the dialog has been drawn: new text
    // in an alert is spoken wherever the focus is. The same text that stayed
    // from the last time would be no news to a screen reader, so the alert is
    // emptied when the dialog closes and filled anew each time it is asked.
    () => {
      afterDrawn(() => {
        if (ui.closeDialog.open && !ui.closeQuestion.textContent) {
          ui.closeQuestion.textContent = text();
        }
      });
    },
  ).then((answer) => {
    ui.closeQuestion.textContent = '';
    closeRefused = answer !== 'yes';
    return answer === 'yes';
  });
}

// Esc closes it as OK does: the text typed so far is the answer.
function inputText(question) {
  return modal(ui.inputDialog, () => {
    // The text that leads up to the question ends with the question.
    ui.inputQuestion.textContent = dialogNews || question;
    ui.inputText.value = '';
  }).then(() => ui.inputText.value);
}

ui.optionsForm.addEventListener('submit', (e) => {
  e.preventDefault();
  whenFree(() => {
    if (!folder) return;
    const ok = engine._ostrimar_options_ok(
      ui.optAutoFocus.checked ? 1 : 0,
      ui.optSelect.checked ? 1 : 0,
      ui.optShort.checked ? 1 : 0,
    );
    if (!ok) {
      const why = engine.UTF8ToString(engine._ostrimar_last_write_error()) || 'neznámá chyba';
      showError(
        `Nastavení se nepodařilo uložit do souboru ostrimar.cfg: ${why}. ` +
          'Volba platí, dokud hru nezavřete.',
      );
    } else {
      clearError();
    }
    scheduleDraw();
  });
});

function cancelOptions() {
  whenFree(() => {
    if (!folder) return;
    engine._ostrimar_options_cancel();
    scheduleDraw();
  });
}
ui.optionsCancel.addEventListener('click', cancelOptions);
ui.optionsDialog.addEventListener('keydown', (e) => {
  if (e.key === 'Escape') {
    e.preventDefault();
    cancelOptions();
  } else if (e.key === 'Enter' && e.target.type === 'checkbox') {
    e.preventDefault();
    ui.optionsForm.requestSubmit();
  }
});
ui.optionsDialog.addEventListener('focusin', () => scheduleDraw());
ui.optionsDialog.addEventListener('focusout', () => scheduleDraw());

// A question of the page's own (not the engine's): true for the first button.
function askPage(dialog, questionNode, question) {
  return new Promise((resolve) => {
    questionNode.textContent = question;
    dialog.returnValue = '';
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'yes'), { once: true });
    dialog.showModal();
  });
}

// ---- storage -----------------------------------------------------------------
// Every game folder lives in the engine's memory file system; IndexedDB keeps
// each file under "folder/name", written one by one as the engine writes it.
// A tab never writes a folder whole, so it cannot bring back or wipe files
// another tab wrote. Without IndexedDB (blocked site data) the game is
// played in memory only.

const DB_NAME = 'ostrimar-files';
const STORE = 'files';
let db = null;
let writes = Promise.resolve();
let writesPending = 0;
let writeFailed = false;

function openDb() {
  return new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open(DB_NAME, 1);
    } catch (err) {
      resolve({ error: err });
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve({ db: request.result });
    request.onerror = () => resolve({ error: request.error || new Error('IndexedDB') });
    request.onblocked = () => resolve({ error: new Error('IndexedDB je zablokovaná') });
  });
}

function idbRequest(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

// Copies the kept files of one folder (or of all, for null) into memory.
async function loadFolders(name) {
  if (!db) return;
  const store = db.transaction(STORE, 'readonly').objectStore(STORE);
  const range = name === null ? null : IDBKeyRange.bound(`${name}/`, `${name}/\uffff`);
  const [keys, values] = await Promise.all([
    idbRequest(store.getAllKeys(range)),
    idbRequest(store.getAll(range)),
  ]);
  // Files another tab removed (a resume file it continued) leave memory too.
  if (name !== null && engine.FS.analyzePath(folderPath(name)).exists) {
    const kept = new Set(keys.map(String));
    for (const file of engine.FS.readdir(folderPath(name))) {
      if (file === '.' || file === '..' || kept.has(`${name}/${file}`)) continue;
      if (name === BUNDLED && file === 'ostrimar.vmr') continue;
      engine.FS.unlink(`${folderPath(name)}/${file}`);
    }
  }
  keys.forEach((key, i) => {
    const [dir, file] = String(key).split('/');
    if (!/^[a-z0-9_-]+$/.test(dir) || !file) return;
    ensureFolder(folderPath(dir));
    engine.FS.writeFile(`${folderPath(dir)}/${file}`, values[i]);
  });
}

// ---- saves of the previous page ----------------------------------------------
// The previous page kept its folders in emscripten's IDBFS: a database named
// after the mount point, one record per path ("/ostrimar/<game>/<file>")
// holding { contents, mode, timestamp }. Its files are copied once into the
// store, never over a file the store already holds, in one transaction with
// the mark that they were: a copy cut short (full storage, a closed tab)
// leaves neither files nor mark and is made again at the next start.
// The old database is left as it was. It costs only room; deleting it would
// gain little and lose the only other copy of the player's saves if this
// copy were ever found wanting, and a tab of the previous page still open
// keeps working on it.

const OLD_DB = ROOT;
const OLD_STORE = 'FILE_DATA';
const MIGRATED = '#migrated-from-idbfs'; // no folder name: loadFolders skips it
const S_IFMT = 0o170000;
const S_IFREG = 0o100000;

// The previous page's database, or null when there never was one (opening
// one that does not exist would create it: the creation is called off).
function openOldDb() {
  return new Promise((resolve, reject) => {
    let absent = false;
    let request;
    try {
      request = indexedDB.open(OLD_DB);
    } catch (err) {
      reject(err);
      return;
    }
    request.onupgradeneeded = () => {
      absent = true;
      request.transaction.abort();
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = (e) => {
      if (!absent) {
        reject(request.error || new Error('IndexedDB'));
        return;
      }
      e.preventDefault();
      resolve(null);
    };
    request.onblocked = () => reject(new Error('stará databáze je zablokovaná'));
  });
}

// "folder/name" → bytes of every game file the previous page kept.
async function readOldFiles() {
  const old = await openOldDb();
  if (!old) return null;
  try {
    if (!old.objectStoreNames.contains(OLD_STORE)) return null;
    const store = old.transaction(OLD_STORE, 'readonly').objectStore(OLD_STORE);
    const range = IDBKeyRange.bound(`${ROOT}/`, `${ROOT}/\uffff`);
    const [keys, values] = await Promise.all([
      idbRequest(store.getAllKeys(range)),
      idbRequest(store.getAll(range)),
    ]);
    const files = new Map();
    keys.forEach((key, i) => {
      const entry = values[i];
      const path = /^\/ostrimar\/([a-z0-9_-]+)\/([^/]+)$/.exec(String(key));
      if (!path || !entry || entry.contents == null) return; // the folders themselves
      if (entry.mode !== undefined && (entry.mode & S_IFMT) !== S_IFREG) return;
      const [, dir, name] = path;
      // A write cut short left its temporary file (".name.tmp").
      if (name.startsWith('.')) return;
      // The bundled scenario comes with the site, the player's copy may be stale.
      if (dir === BUNDLED && name === 'ostrimar.vmr') return;
      const { contents } = entry;
      files.set(
        `${dir}/${name}`,
        contents instanceof Uint8Array ? contents : new Uint8Array(contents),
      );
    });
    return files;
  } finally {
    old.close();
  }
}

async function migrateOldFiles() {
  const done = await idbRequest(db.transaction(STORE, 'readonly').objectStore(STORE).count(MIGRATED));
  if (done) return;
  let files;
  try {
    files = await readOldFiles();
  } catch (err) {
    showError(
      `Uložené hry z předchozí verze stránky se nepodařilo přečíst (${describe(err)}). ` +
        'Zůstávají v prohlížeči; zkusím je převzít při příštím spuštění.',
    );
    return;
  }
  if (!files) return;
  const copied = await new Promise((resolve) => {
    let tx;
    try {
      tx = db.transaction(STORE, 'readwrite');
      const store = tx.objectStore(STORE);
      // Checked again in the transaction: another tab may have copied them,
      // or the player saved since.
      const mark = store.count(MIGRATED);
      const have = store.getAllKeys();
      have.onsuccess = () => {
        if (mark.result) return;
        const kept = new Set(have.result.map(String));
        for (const [key, bytes] of files) {
          if (!kept.has(key)) store.put(bytes, key);
        }
        store.put({ from: OLD_DB, files: [...files.keys()], at: Date.now() }, MIGRATED);
      };
    } catch (err) {
      resolve(err);
      return;
    }
    tx.oncomplete = () => resolve(null);
    tx.onabort = () => resolve(tx.error || new Error('zápis přerušen'));
  });
  if (copied) {
    const full = copied.name === 'QuotaExceededError';
    showError(
      'Uložené hry z předchozí verze stránky se nepodařilo převzít (' +
        (full ? 'úložiště prohlížeče je plné' : describe(copied)) +
        '). Zůstávají v prohlížeči; zkusím je převzít při příštím spuštění.',
    );
  }
}

function updateStorageState() {
  if (!db) setStorageState('memory');
  else if (writesPending) setStorageState('pending');
  else setStorageState(writeFailed ? 'failed' : 'saved');
}

// The file as it now stands in memory goes to IndexedDB (or, gone from
// memory, leaves it); one write at a time, in the order they were asked for.
function keepFile(dir, name) {
  if (!db || !dir) return Promise.resolve();
  writesPending++;
  updateStorageState();
  writes = writes.then(
    () =>
      new Promise((resolve) => {
        let bytes = null;
        try {
          bytes = engine.FS.readFile(`${folderPath(dir)}/${name}`);
        } catch {
          bytes = null;
        }
        let tx;
        try {
          tx = db.transaction(STORE, 'readwrite');
          if (bytes) tx.objectStore(STORE).put(bytes, `${dir}/${name}`);
          else tx.objectStore(STORE).delete(`${dir}/${name}`);
        } catch (err) {
          resolve(err);
          return;
        }
        tx.oncomplete = () => resolve(null);
        tx.onabort = () => resolve(tx.error || new Error('zápis přerušen'));
      }),
  );
  writes = writes.then((err) => {
    writesPending--;
    if (err) {
      writeFailed = true;
      const full = err.name === 'QuotaExceededError';
      showError(
        `Soubor ${name} se nepodařilo uložit do prohlížeče (` +
          (full ? 'úložiště prohlížeče je plné' : describe(err)) +
          '). Hra běží dál; po zavření stránky tento soubor chybět bude' +
          (SAVE_NAME.test(name) ? ', stáhněte si ho ze „Stáhnout uložené hry“.' : '.'),
      );
    } else {
      writeFailed = false;
    }
    updateStorageState();
  });
  return writes;
}

function removeFile(dir, name) {
  if (!engine || !dir) return;
  if (name === RESUME) {
    try {
      localStorage.removeItem(resumeKey(dir));
    } catch {
      // Nothing kept there.
    }
  }
  const path = `${folderPath(dir)}/${name}`;
  if (!engine.FS.analyzePath(path).exists) return;
  engine.FS.unlink(path);
  keepFile(dir, name);
}

// ---- one writer per game ---------------------------------------------------------
// A game folder is played in one tab at a time (Web Locks). A second tab
// says so and offers to take the game over; the first one then writes what
// it holds (the running game as the resume file), stops and lets go.

const channel = 'BroadcastChannel' in window ? new BroadcastChannel('ostrimar') : null;
let held_lock = null; // { name, release }
let stoppedHere = null; // the game another tab took over from this one

function lockName(name) {
  return `ostrimar-game:${name}`;
}

// Resolves true once this tab holds the game; with `wait`, after the holder
// has let go (a holder that does not answer is overruled after a while).
function lockGame(name, wait) {
  if (!navigator.locks) return Promise.resolve(true);
  if (held_lock && held_lock.name === name) return Promise.resolve(true);
  // The game played so far stays locked until the new one is granted.
  return new Promise((resolve) => {
    let granted = false;
    const take = (options) =>
      navigator.locks
        .request(lockName(name), options, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          granted = true;
          return new Promise((release) => {
            const previous = held_lock;
            held_lock = { name, release };
            if (previous) previous.release();
            resolve(true);
          });
        })
        .catch(() => {
          // Taken over by another tab by force: it plays now.
          if (granted) lostGame(name);
        });
    if (!wait) {
      take({ ifAvailable: true });
      return;
    }
    channel?.postMessage({ type: 'release', game: name });
    const waiting = new AbortController();
    take({ signal: waiting.signal });
    setTimeout(() => {
      if (granted) return;
      waiting.abort();
      take({ steal: true });
    }, 4000);
  });
}

function releaseLock() {
  if (!held_lock) return;
  held_lock.release();
  held_lock = null;
}

channel?.addEventListener('message', async (e) => {
  const { type, game } = e.data || {};
  if (type !== 'release' || !held_lock || held_lock.name !== game) return;
  await handOver();
});

// Another tab asks for this tab's game: the game goes to the resume file,
// every write lands, then the lock is let go.
async function handOver() {
  const lock = held_lock;
  if (folder === lock.name) {
    writeResume();
    await writes;
  }
  held_lock = null;
  lostGame(lock.name);
  lock.release();
}

function lostGame(name) {
  if (held_lock && held_lock.name === name) held_lock = null;
  if (folder !== name) return;
  stopGame();
  stoppedHere = name;
  showElsewhere('Hra teď běží v jiné kartě. Tady je zastavená, aby si karty nepřepsaly uložené hry.');
}

function showElsewhere(text) {
  ui.bundledGame.hidden = stoppedHere === BUNDLED;
  ui.elsewhereText.textContent = text;
  ui.elsewhere.hidden = false;
  ui.loading.hidden = true;
  ui.takeOver.focus();
}

ui.takeOver.addEventListener('click', async () => {
  const name = stoppedHere;
  if (!name) return;
  ui.elsewhereText.textContent = 'Přebírám hru z jiné karty…';
  ui.takeOver.disabled = true;
  await lockGame(name, true);
  ui.takeOver.disabled = false;
  try {
    await loadFolders(name);
  } catch (err) {
    showError(`Uložené hry se nepodařilo načíst (${describe(err)}).`);
  }
  ui.elsewhere.hidden = true;
  stoppedHere = null;
  if (name === BUNDLED) await startBundled(false);
  else startGame(name);
});

// ---- files -------------------------------------------------------------------

function folderPath(name) {
  return `${ROOT}/${name}`;
}

function ensureFolder(path) {
  try {
    engine.FS.mkdir(path);
  } catch (err) {
    if (!engine.FS.analyzePath(path).exists) throw err;
  }
}

function rememberGame(name) {
  try {
    localStorage.setItem(LAST_GAME_KEY, name);
  } catch {
    // Storage refused (a private window): the page starts the bundled game next time.
  }
}

function lastGame() {
  try {
    return localStorage.getItem(LAST_GAME_KEY);
  } catch {
    return null;
  }
}

function folderNameFor(fileName) {
  let name = fileName
    .replace(/\.[^.]*$/, '')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/[^a-z0-9_-]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, 40);
  if (!name) name = 'hra';
  // The bundled game's folder is rewritten at every start: keep others apart.
  if (name === BUNDLED) name = `${BUNDLED}-vlastni`;
  return name;
}

function stopGame() {
  if (timer) {
    clearInterval(timer);
    timer = 0;
  }
  if (engine) engine._ostrimar_stop();
  folder = null;
  model = null;
  if (ui.optionsDialog.open) ui.optionsDialog.close();
  ui.menu.replaceChildren();
  ui.menu.removeAttribute('aria-activedescendant');
  ui.text.value = '';
  ui.status.value = '';
  if (!restarting) ui.ended.hidden = true;
  ui.menu.inert = false;
  ui.pad.inert = false;
  document.documentElement.dataset.game = 'stopped';
}

// Starts the game of a folder this tab holds; a game left by a reload or a
// closed tab continues where it was.
function startGame(name) {
  if (engineBusy()) {
    showError('Nejdřív odpovězte na otevřené okno hry.');
    return false;
  }
  stopGame();
  folder = name;
  drawn = freshDrawn();
  ui.live.replaceChildren();
  ui.loading.hidden = true;
  ui.elsewhere.hidden = true;
  withString(folderPath(name), (path) =>
    engine._ostrimar_start(path, seed(), Math.round(performance.now())),
  );
  rememberGame(name);
  ui.bundledGame.hidden = name === BUNDLED;
  ui.gameName.textContent = name === BUNDLED ? '' : `Hra: ${name}`;
  document.documentElement.dataset.game = 'running';
  forceFocus = true;
  takeResumeCopy(name);
  if (engine.FS.analyzePath(`${folderPath(name)}/${RESUME}`).exists) {
    const resumed = withString(RESUME, (file) => engine._ostrimar_resume(file));
    // Continued once: the next reload writes the file again.
    removeFile(name, RESUME);
    if (resumed) document.documentElement.dataset.resumed = 'yes';
  }
  refreshSaves();
  draw();
  return true;
}

// The page is left (a reload, a closed tab, another app in front): the
// running game goes to the resume file; a game not in progress leaves none.
function writeResume() {
  if (!engine || !folder || engineBusy() || !held_lock_or_unlocked()) return;
  const result = withString(RESUME, (file) => engine._ostrimar_write_resume(file));
  if (result < 0) {
    removeFile(folder, RESUME);
  } else if (result > 0) {
    // An IndexedDB write begun while the page unloads may never land; the
    // synchronous local storage keeps a copy until the next start.
    const bytes = engine.FS.readFile(`${folderPath(folder)}/${RESUME}`);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    }
    try {
      localStorage.setItem(resumeKey(folder), text);
    } catch {
      // No room or refused: the IndexedDB copy is all there is.
    }
  }
}

function resumeKey(name) {
  return `ostrimar.resume:${name}`;
}

// The copy in local storage, if any, becomes the folder's resume file.
function takeResumeCopy(name) {
  let text = null;
  try {
    text = localStorage.getItem(resumeKey(name));
    localStorage.removeItem(resumeKey(name));
  } catch {
    return;
  }
  if (text === null) return;
  const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
  engine.FS.writeFile(`${folderPath(name)}/${RESUME}`, bytes);
}

function held_lock_or_unlocked() {
  return !navigator.locks || (held_lock && held_lock.name === folder);
}

document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') writeResume();
});
window.addEventListener('pagehide', writeResume);

function seed() {
  const fixed = new URLSearchParams(location.search).get('seed');
  if (fixed !== null && /^\d+$/.test(fixed)) return Number(fixed) >>> 0;
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

let bundledBytes = null;

function fetchBundled() {
  if (!bundledBytes) {
    bundledBytes = fetch('games/ostrimar.vmr').then(async (response) => {
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      return new Uint8Array(await response.arrayBuffer());
    });
    bundledBytes.catch(() => {
      bundledBytes = null;
    });
  }
  return bundledBytes;
}

// The bundled game's scenario comes with the site each time (the service
// worker keeps it for offline play); its folder keeps only the player's files.
async function startBundled(lock = true) {
  if (lock && !(await lockGame(BUNDLED, false))) {
    stopGame();
    stoppedHere = BUNDLED;
    showElsewhere('Tato hra je otevřená v jiné kartě.');
    return false;
  }
  const path = folderPath(BUNDLED);
  ensureFolder(path);
  try {
    engine.FS.writeFile(`${path}/ostrimar.vmr`, await fetchBundled());
  } catch (err) {
    if (!engine.FS.analyzePath(`${path}/ostrimar.vmr`).exists) {
      showError(`Přibalenou hru se nepodařilo stáhnout (${describe(err)}).`);
      return false;
    }
  }
  return startGame(BUNDLED);
}

// A game folder of its own: locked, refreshed from storage, started.
async function playFolder(name) {
  if (!(await lockGame(name, false))) {
    stopGame();
    stoppedHere = name;
    showElsewhere('Tato hra je otevřená v jiné kartě.');
    return false;
  }
  try {
    await loadFolders(name);
  } catch {
    // What memory holds is played.
  }
  return startGame(name);
}

// Why these bytes cannot be played, in Czech; '' when they can.
function scenarioProblem(bytes) {
  const probe = '/tmp/probe.vmr';
  engine.FS.writeFile(probe, bytes);
  try {
    return withString(probe, (p) => engine.UTF8ToString(engine._ostrimar_scenario_problem(p)));
  } finally {
    engine.FS.unlink(probe);
  }
}

function showProgress(text, fraction) {
  ui.loadingText.textContent = text;
  ui.loadingProgress.hidden = fraction === undefined;
  if (fraction !== undefined) ui.loadingProgress.value = fraction;
  ui.loading.hidden = false;
}

function hideProgress() {
  ui.loading.hidden = true;
  ui.loadingProgress.hidden = true;
}

// Reads a stream in chunks, showing how far it got; refuses more than the limit.
async function readWithProgress(stream, total, label) {
  const reader = stream.getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > MAX_SCENARIO) {
      await reader.cancel();
      throw new RangeError('soubor je příliš velký');
    }
    chunks.push(value);
    if (total > 256 * 1024) showProgress(label, total ? Math.min(1, size / total) : undefined);
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// Yields to the browser so that the progress is drawn before a long step.
function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

// Checks a scenario and plays it in a folder of its own; `label` names it
// for the player.
async function playScenario(bytes, fileName, label) {
  if (bytes.length > 256 * 1024) {
    showProgress(`Kontroluji ${label}…`);
    await nextFrame();
  }
  if (engineBusy()) {
    hideProgress();
    showError('Nejdřív odpovězte na otevřené okno hry.');
    return false;
  }
  const problem = scenarioProblem(bytes);
  hideProgress();
  if (problem) {
    showError(`Soubor ${label} nelze hrát: ${problem}.`);
    return false;
  }
  const name = folderNameFor(fileName);
  if (!(await lockGame(name, false))) {
    showError(`Hra ${label} je otevřená v jiné kartě; tam ji dohrajte, nebo ji tam zavřete.`);
    return false;
  }
  try {
    await loadFolders(name);
    ensureFolder(folderPath(name));
    engine.FS.writeFile(`${folderPath(name)}/ostrimar.vmr`, bytes);
  } catch (err) {
    showError(`Soubor ${label} nelze uložit: ${describe(err)}.`);
    return false;
  }
  showError('');
  if (!startGame(name)) return false;
  showNotice(`Hraje se ${label}. Uložené hry má ve své vlastní složce.`);
  keepFile(name, 'ostrimar.vmr');
  return true;
}

async function openGameFile(file) {
  if (!engine) return;
  if (engineBusy()) {
    showError('Nejdřív odpovězte na otevřené okno hry.');
    return;
  }
  if (file.size > MAX_SCENARIO) {
    showError(`Soubor ${file.name} nelze hrát: soubor je příliš velký.`);
    return;
  }
  let bytes;
  try {
    bytes = await readWithProgress(file.stream(), file.size, `Načítám ${file.name}…`);
  } catch (err) {
    hideProgress();
    showError(`Soubor ${file.name} nelze přečíst: ${describe(err)}.`);
    return;
  }
  await playScenario(bytes, file.name, file.name);
}

// ?hra=URL: a scenario linked from an author's page. Only http(s); checked
// as an opened file is, and played in a folder named after the file.
async function openLinkedGame(address) {
  let url;
  try {
    url = new URL(address, location.href);
  } catch {
    url = null;
  }
  if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
    showError(`Odkaz na hru (${address}) není adresa http nebo https.`);
    return false;
  }
  const label = decodeURIComponent(url.pathname.split('/').pop() || url.hostname);
  showProgress(`Stahuji hru ${label}…`);
  let bytes;
  try {
    const response = await fetch(url, { credentials: 'omit', redirect: 'follow' });
    if (!response.ok) throw new Error(`server odpověděl ${response.status}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (total > MAX_SCENARIO) throw new RangeError('soubor je příliš velký');
    bytes = await readWithProgress(response.body, total, `Stahuji hru ${label}…`);
  } catch (err) {
    hideProgress();
    const why = err instanceof TypeError ? 'server je nedostupný nebo stažení nedovolil' : describe(err);
    showError(`Hru z odkazu ${url.href} se nepodařilo stáhnout: ${why}.`);
    return false;
  }
  hideProgress();
  const name = /\.vmr$/i.test(label) ? label : `${label}.vmr`;
  return playScenario(bytes, name, label);
}

// "Nahraná hra" and the date: the slot's new label.
function uploadedLabel() {
  const d = new Date();
  const pad = (n) => String(n).padStart(2, '0');
  return `Nahraná hra ${d.getDate()}.${d.getMonth() + 1}.${d.getFullYear()} ${d.getHours()}:${pad(d.getMinutes())}`;
}

async function uploadSaves(files) {
  if (!engine || !folder) return;
  const game = folder;
  const done = [];
  const refused = [];
  const labelled = [];
  for (const file of files) {
    const name = file.name.toLowerCase();
    if (!SAVE_NAME.test(file.name)) {
      refused.push(file.name);
      continue;
    }
    const path = `${folderPath(game)}/${name}`;
    if (name !== 'saves.cfg' && engine.FS.analyzePath(path).exists) {
      const yes = await askPage(
        ui.overwriteDialog,
        ui.overwriteQuestion,
        `Pozice ${name} už obsahuje uloženou hru. Přepsat ji nahranou?`,
      );
      if (!yes) {
        refused.push(`${file.name} (ponecháno)`);
        continue;
      }
    }
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (folder !== game) return;
      engine.FS.writeFile(path, bytes);
      keepFile(game, name);
      done.push(name);
      const slot = /^pozice(\d+)\.sav$/.exec(name);
      if (slot) labelled.push(Number(slot[1]));
    } catch (err) {
      refused.push(`${file.name} (${describe(err)})`);
    }
  }
  if (refused.length) {
    showError(
      `Nenahráno: ${refused.join(', ')}. Uložené hry se jmenují pozice1.sav až ` +
        'pozice30.sav, autosave.sav a saves.cfg.',
    );
  } else {
    showError('');
  }
  if (!done.length) return;
  const labels = done.includes('saves.cfg');
  whenFree(() => {
    if (folder !== game) return;
    // A slot uploaded without its labels file is named after the upload.
    if (!labels) {
      for (const n of labelled) withString(uploadedLabel(), (l) => engine._ostrimar_label_slot(n, l));
    } else if (atStartMenu()) {
      // The engine reads the labels file when it starts: at the start menu,
      // where nothing can be lost, it starts again to show the new ones.
      startGame(game);
    }
    showNotice(
      `Nahráno: ${done.join(', ')}. Hru načtete v menu Načti` +
        (labels && !atStartMenu() ? ' (nová jména pozic ukáže až nové spuštění hry).' : '.'),
    );
    refreshSaves();
  });
}

function atStartMenu() {
  const m = engine && folder ? readModel() : null;
  if (!m || m.timer || m.closed) return false;
  return m.menu.rows.join('|') === 'Nová hra|Načti|Nastavení|Konec';
}

let saveUrls = [];

function refreshSaves() {
  for (const url of saveUrls) URL.revokeObjectURL(url);
  saveUrls = [];
  let names = [];
  try {
    names = folder ? engine.FS.readdir(folderPath(folder)).filter((n) => SAVE_NAME.test(n)) : [];
  } catch {
    names = [];
  }
  names.sort((a, b) => a.localeCompare(b, 'cs', { numeric: true }));
  const items = names.map((name) => {
    const bytes = engine.FS.readFile(`${folderPath(folder)}/${name}`);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    saveUrls.push(url);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = name;
    const item = document.createElement('li');
    item.append(link);
    return item;
  });
  ui.savesList.replaceChildren(...items);
  ui.savesEmpty.hidden = items.length > 0;
}

// ---- toolbar -------------------------------------------------------------------

ui.openGame.addEventListener('click', () => ui.openGameFile.click());
ui.openGameFile.addEventListener('change', () => {
  const file = ui.openGameFile.files[0];
  ui.openGameFile.value = '';
  if (file) openGameFile(file);
});
ui.bundledGame.addEventListener('click', async () => {
  if (engineBusy()) return;
  showError('');
  showNotice('');
  await startBundled();
});
ui.uploadSave.addEventListener('click', () => ui.uploadSaveFile.click());
ui.uploadSaveFile.addEventListener('change', () => {
  const files = [...ui.uploadSaveFile.files];
  ui.uploadSaveFile.value = '';
  if (files.length) uploadSaves(files);
});
ui.saves.addEventListener('toggle', () => {
  if (ui.saves.open && engine && folder) refreshSaves();
});
// Esc closes the list as it closes a menu, and the keyboard stays on it.
ui.saves.addEventListener('keydown', (e) => {
  if (e.key !== 'Escape' || !ui.saves.open) return;
  e.preventDefault();
  e.stopPropagation();
  ui.saves.open = false;
  ui.saves.querySelector('summary').focus();
});
// The box is taken away a moment after the menu has the focus: taken away
// with the focus in it, it makes Orca move its own focus into the menu
// without a word (before the menu could name its row). Till then it is only
// out of sight.
const ENDED_LINGERS_MS = 500;
let restarting = false;
ui.restart.addEventListener('click', () => {
  if (!folder) return;
  restarting = true;
  try {
    if (!startGame(folder)) return;
  } finally {
    restarting = false;
  }
  ui.ended.classList.add('leaving');
  setTimeout(() => {
    ui.ended.classList.remove('leaving');
    if (drawn && !drawn.closed) ui.ended.hidden = true;
  }, ENDED_LINGERS_MS);
});

// A scenario dropped anywhere on the page is opened.
function hasFiles(e) {
  return e.dataTransfer && [...e.dataTransfer.types].includes('Files');
}
document.addEventListener('dragover', (e) => {
  if (!hasFiles(e)) return;
  e.preventDefault();
  ui.window.classList.add('dragging');
});
document.addEventListener('dragleave', (e) => {
  if (e.target === document.documentElement || e.target === ui.window) {
    ui.window.classList.remove('dragging');
  }
});
document.addEventListener('drop', (e) => {
  if (!hasFiles(e)) return;
  e.preventDefault();
  ui.window.classList.remove('dragging');
  const file = e.dataTransfer.files[0];
  if (file) openGameFile(file);
});

// ---- start -------------------------------------------------------------------------

async function openStorage() {
  const opened = await openDb();
  if (opened.error) {
    storageRefused(opened.error);
    return;
  }
  db = opened.db;
  // Another version of the page wants the database: this one lets go.
  db.onversionchange = () => db.close();
  try {
    await migrateOldFiles();
  } catch (err) {
    showError(`Uložené hry z předchozí verze stránky se nepodařilo převzít (${describe(err)}).`);
  }
  try {
    await loadFolders(null);
    updateStorageState();
  } catch (err) {
    db = null;
    storageRefused(err);
  }
}

async function main() {
  document.documentElement.dataset.game = 'loading';
  setStorageState('memory');
  const linked = new URLSearchParams(location.search).get('hra');
  // The bundled game downloads beside the engine (the page preloads it).
  if (!linked) fetchBundled().catch(() => {});
  try {
    engine = await createOstrimar({
      ostrimarAskClose: askClose,
      ostrimarInputText: inputText,
      ostrimarModelChanged: scheduleDraw,
      ostrimarFileWritten: (name) => {
        keepFile(folder, name);
        if (ui.saves.open) refreshSaves();
      },
    });
  } catch (err) {
    ui.loadingText.textContent = 'Hru se nepodařilo spustit.';
    showError(`Hru se nepodařilo spustit: ${describe(err)}.`);
    return;
  }
  // A handle for the browser's console (and the tests): the engine's module.
  window.ostrimarModule = engine;
  engine.FS.mkdir(ROOT);
  await openStorage();
  let started = false;
  if (linked) started = await openLinkedGame(linked);
  const last = lastGame();
  if (started) {
    // The linked game runs.
  } else if (
    last &&
    last !== BUNDLED &&
    /^[a-z0-9_-]+$/.test(last) &&
    engine.FS.analyzePath(`${folderPath(last)}/ostrimar.vmr`).exists
  ) {
    await playFolder(last);
  } else {
    await startBundled();
  }
  registerServiceWorker();
}

// Offline play: the worker keeps the site once the game has started, so its
// downloads never compete with the first start.
function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || new URLSearchParams(location.search).has('nosw')) return;
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without it the page still plays; it only needs the network next time.
  });
}

main();
