// The web page of the game: draws the engine's window model (menu, text,
// party status, dialogs) and sends the player's keys, clicks and the passing
// time back to it. The engine keeps every rule; the page keeps only what it
// drew last, to know what is new.
import createOstrimar from './ostrimar-web.mjs';

const ROOT = '/ostrimar'; // kept in IndexedDB, one folder per game
const BUNDLED = 'ostrimar';
const LAST_GAME_KEY = 'ostrimar.lastGame';
const SAVE_NAME = /^(pozice([1-9]|[12][0-9]|30)\.sav|autosave\.sav|saves\.cfg)$/i;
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

let engine = null; // the emscripten module
let folder = null; // the running game's folder under ROOT
let model = null; // the model as last drawn
let drawn = null; // what the page drew of it
let dialogOpen = false; // a modal dialog holds the engine suspended
let dialogNews = ''; // new text that came with a dialog: the dialog reads it
let closeRefused = false; // the close question was answered "Ne", no key since
let storageMounted = false;

// ---- messages ----------------------------------------------------------

function showError(text) {
  ui.error.textContent = text;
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

function storageFailed(err) {
  setStorageState('failed');
  showError(
    `Prohlížeč nedovolil hru uložit (${describe(err)}). Hra běží dál, ` +
      'ale uložené hry a nastavení se po zavření stránky nezachovají.',
  );
}

// ---- calls into the engine -----------------------------------------------
// The exports are called directly, not through ccall: while a dialog holds a
// call suspended, ccall would take any further call for the suspended one.
// A call that opens a dialog returns at once; the engine goes on by itself
// when the dialog is answered, and the dialog flag keeps keys away meanwhile.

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

function sendKey(pane, code) {
  if (!engine || dialogOpen || !model || model.closed) return;
  closeRefused = false;
  syncFocus(pane);
  engine._ostrimar_key(code);
  scheduleDraw();
}

// The model learns which pane the player is in before a key reaches it.
function syncFocus(pane) {
  if (!engine || !model) return;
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
  drawMenu(m.menu);
  const newText = drawPane(ui.text, m.text, drawn.text, closeRefused);
  drawPane(ui.status, m.status, drawn.status);
  // The engine put the caret into the text that has the focus: the pane
  // takes the keyboard (new text with the options AutoFocus and Select).
  if (drawn.text.caretMoved && m.focus === 'text') forceFocus = true;
  drawn.text.caretMoved = false;
  drawn.status.caretMoved = false;
  if (newText) announce(untoldByFocus(newText, m));
  drawOptions(m.options);
  drawFocus(m);
  drawEnded(m.closed);
  updateTimer();
}

function drawMenu(menu) {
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
    node.setAttribute('aria-selected', String(Number(node.dataset.row) === menu.selected));
  }
  const selected = menu.selected >= 0 ? ui.menu.children[menu.selected] : null;
  if (selected) {
    ui.menu.setAttribute('aria-activedescendant', selected.id);
    selected.scrollIntoView({ block: 'nearest' });
  } else {
    ui.menu.removeAttribute('aria-activedescendant');
  }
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
  if (target) target.classList.add('focused');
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
  document.documentElement.dataset.game = closed ? 'ended' : 'running';
  // The button is described by "Hra skončila.", read with its focus.
  if (closed) ui.restart.focus();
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
  engine._ostrimar_advance(elapsed);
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
  if (!engine || dialogOpen || !model || model.closed) return;
  engine._ostrimar_move(delta);
  scheduleDraw();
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
  if (e.target !== document.body || dialogOpen || !model) return;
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
  if (!row || !engine || dialogOpen || !model || model.closed) return;
  const index = Number(row.dataset.row);
  const now = readModel();
  if (now.menu.selected === index) {
    sendKey('menu', KEY.enter);
  } else {
    syncFocus('menu');
    engine._ostrimar_select(index);
    scheduleDraw();
  }
});

// A click or Tab into a pane gives it the focus in the model too.
for (const [name, el] of Object.entries({ menu: ui.menu, text: ui.text, status: ui.status })) {
  el.addEventListener('focus', () => {
    if (engine && model && !dialogOpen) syncFocus(name);
  });
}

// The player's own caret moves in the text pane reach the model.
function caretMoved() {
  if (!engine || !model || document.activeElement !== ui.text) return;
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
ui.text.addEventListener('keyup', caretMoved);
ui.text.addEventListener('pointerup', caretMoved);

// ---- dialogs the engine asks for --------------------------------------------

function modal(dialog, setup, opened = () => {}) {
  return new Promise((resolve) => {
    dialogOpen = true;
    // What the engine wrote before it asked goes with the dialog. The live
    // region behind a modal dialog leaves a screen reader's reach, and comes
    // back when the dialog closes: empty, or its text would be read again.
    dialogNews = '';
    ui.live.replaceChildren();
    draw();
    setup();
    dialog.addEventListener(
      'close',
      () => {
        dialogOpen = false;
        forceFocus = true;
        resolve(dialog.returnValue);
        scheduleDraw();
      },
      { once: true },
    );
    dialog.returnValue = '';
    dialog.showModal();
    opened();
  });
}

function askClose(question) {
  const text = () => (dialogNews ? `${dialogNews}\n${question}` : question);
  return modal(
    ui.closeDialog,
    () => {
      ui.closeQuestion.textContent = '';
    },
    // Written once the dialog shows: an alert, spoken wherever the focus is.
    () => {
      ui.closeQuestion.textContent = text();
    },
  ).then((answer) => {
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
  if (!engine) return;
  const ok = engine._ostrimar_options_ok(
    ui.optAutoFocus.checked ? 1 : 0,
    ui.optSelect.checked ? 1 : 0,
    ui.optShort.checked ? 1 : 0,
  );
  if (!ok) {
    const why = engine.UTF8ToString(engine._ostrimar_last_write_error());
    showError(
      `Nastavení se nepodařilo uložit do souboru ostrimar.cfg: ${why}. ` +
        'Volba platí, dokud hru nezavřete.',
    );
  }
  scheduleDraw();
});

function cancelOptions() {
  if (!engine) return;
  engine._ostrimar_options_cancel();
  scheduleDraw();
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

let syncTimer = 0;
let syncing = false;
let syncAgain = false;

// Files written in the game's folder go to IndexedDB soon after, one sync at
// a time.
function persistSoon() {
  if (!storageMounted) return;
  setStorageState('pending');
  clearTimeout(syncTimer);
  syncTimer = setTimeout(() => {
    syncTimer = 0;
    persist();
  }, 200);
}

function persist() {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  engine.FS.syncfs(false, (err) => {
    syncing = false;
    if (err) storageFailed(err);
    else if (syncAgain) {
      syncAgain = false;
      persist();
    } else setStorageState('saved');
  });
}

// Leaving the page: what is still waiting goes to IndexedDB now.
window.addEventListener('pagehide', () => {
  if (!syncTimer || !storageMounted) return;
  clearTimeout(syncTimer);
  syncTimer = 0;
  persist();
});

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

function startGame(name) {
  if (dialogOpen) {
    showError('Nejdřív odpovězte na otevřené okno hry.');
    return false;
  }
  engine._ostrimar_stop();
  folder = name;
  model = null;
  drawn = freshDrawn();
  ui.live.replaceChildren();
  ui.text.value = '';
  ui.status.value = '';
  ui.menu.replaceChildren();
  ui.ended.hidden = true;
  ui.loading.hidden = true;
  if (ui.optionsDialog.open) ui.optionsDialog.close();
  withString(folderPath(name), (path) =>
    engine._ostrimar_start(path, seed(), Math.round(performance.now())),
  );
  rememberGame(name);
  ui.bundledGame.hidden = name === BUNDLED;
  ui.gameName.textContent = name === BUNDLED ? '' : `Hra: ${name}`;
  document.documentElement.dataset.game = 'running';
  forceFocus = true;
  refreshSaves();
  draw();
  return true;
}

function seed() {
  const fixed = new URLSearchParams(location.search).get('seed');
  if (fixed !== null && /^\d+$/.test(fixed)) return Number(fixed) >>> 0;
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

async function startBundled() {
  const path = folderPath(BUNDLED);
  ensureFolder(path);
  try {
    const response = await fetch('games/ostrimar.vmr');
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    engine.FS.writeFile(`${path}/ostrimar.vmr`, new Uint8Array(await response.arrayBuffer()));
  } catch (err) {
    if (!engine.FS.analyzePath(`${path}/ostrimar.vmr`).exists) {
      showError(`Přibalenou hru se nepodařilo stáhnout (${describe(err)}).`);
      return false;
    }
    showError(`Přibalenou hru se nepodařilo stáhnout (${describe(err)}); hraje se uložená kopie.`);
  }
  return startGame(BUNDLED);
}

async function openGameFile(file) {
  if (!engine) return;
  if (dialogOpen) {
    showError('Nejdřív odpovězte na otevřené okno hry.');
    return;
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (err) {
    showError(`Soubor ${file.name} nelze přečíst: ${describe(err)}.`);
    return;
  }
  const probe = '/tmp/probe.vmr';
  engine.FS.writeFile(probe, bytes);
  const problem = withString(probe, (p) =>
    engine.UTF8ToString(engine._ostrimar_scenario_problem(p)),
  );
  engine.FS.unlink(probe);
  if (problem) {
    showError(`Soubor ${file.name} nelze hrát: ${problem}.`);
    return;
  }
  const name = folderNameFor(file.name);
  try {
    ensureFolder(folderPath(name));
    engine.FS.writeFile(`${folderPath(name)}/ostrimar.vmr`, bytes);
  } catch (err) {
    showError(`Soubor ${file.name} nelze uložit: ${describe(err)}.`);
    return;
  }
  showError('');
  if (startGame(name)) {
    showNotice(`Hraje se ${file.name}. Uložené hry má ve své vlastní složce.`);
    persistSoon();
  }
}

async function uploadSaves(files) {
  if (!engine || !folder) return;
  const done = [];
  const refused = [];
  for (const file of files) {
    if (!SAVE_NAME.test(file.name)) {
      refused.push(file.name);
      continue;
    }
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      engine.FS.writeFile(`${folderPath(folder)}/${file.name.toLowerCase()}`, bytes);
      done.push(file.name.toLowerCase());
    } catch (err) {
      refused.push(`${file.name} (${describe(err)})`);
    }
  }
  if (refused.length) {
    showError(
      `Nelze nahrát: ${refused.join(', ')}. Uložené hry se jmenují pozice1.sav až ` +
        'pozice30.sav, autosave.sav a saves.cfg.',
    );
  } else {
    showError('');
  }
  if (done.length) {
    persistSoon();
    // The engine reads the slot names when it starts: at the start menu, where
    // nothing can be lost, it starts again to show the new ones.
    const labels = done.includes('saves.cfg');
    if (labels && atStartMenu()) startGame(folder);
    showNotice(
      `Nahráno: ${done.join(', ')}. Hru načtete v menu Načti` +
        (labels && !atStartMenu() ? ' (nová jména pozic ukáže až nové spuštění hry).' : '.'),
    );
    refreshSaves();
  }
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
    names = engine.FS.readdir(folderPath(folder)).filter((n) => SAVE_NAME.test(n));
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
ui.restart.addEventListener('click', () => {
  if (folder) startGame(folder);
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

function mountStorage() {
  const FS = engine.FS;
  FS.mkdir(ROOT);
  try {
    FS.mount(FS.filesystems.IDBFS, {}, ROOT);
  } catch (err) {
    storageFailed(err);
    return Promise.resolve();
  }
  return new Promise((resolve) => {
    FS.syncfs(true, (err) => {
      if (err) {
        storageFailed(err);
      } else {
        storageMounted = true;
        setStorageState('saved');
      }
      resolve();
    });
  });
}

async function main() {
  document.documentElement.dataset.game = 'loading';
  setStorageState('memory');
  try {
    engine = await createOstrimar({
      ostrimarAskClose: askClose,
      ostrimarInputText: inputText,
      ostrimarModelChanged: scheduleDraw,
      ostrimarFileWritten: () => {
        persistSoon();
        if (ui.saves.open) refreshSaves();
      },
    });
  } catch (err) {
    ui.loading.textContent = 'Hru se nepodařilo spustit.';
    showError(`Hru se nepodařilo spustit: ${describe(err)}.`);
    return;
  }
  // A handle for the browser's console (and the tests): the engine's module.
  window.ostrimarModule = engine;
  await mountStorage();
  const last = lastGame();
  if (
    last &&
    last !== BUNDLED &&
    /^[a-z0-9_-]+$/.test(last) &&
    engine.FS.analyzePath(`${folderPath(last)}/ostrimar.vmr`).exists
  ) {
    startGame(last);
  } else {
    await startBundled();
  }
  persistSoon();
}

main();
