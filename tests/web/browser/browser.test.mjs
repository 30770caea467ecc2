// The web page in a real browser (Debian's chromium): a player's road through
// the bundled game with keyboard, mouse and touch, files opened and saves
// moved in and out, failures shown, and what a screen reader is given.
// The built site's folder is in OSTRIMAR_SITE (run.sh sets it).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  answer, choose, freshContext, gameText, menuRows, newTab, opened, row, siteAndBrowser, walkToTheSquare,
} from './harness.mjs';

let site;
let browser;
siteAndBrowser((s, b) => {
  site = s;
  browser = b;
});

// Each test has a browser profile of its own.
async function freshPage(options = {}) {
  return newTab(await freshContext(browser, options));
}
const focused = (page) => page.evaluate(() => document.activeElement.id);
const persisted = (page) => page.waitForSelector('html[data-storage="saved"]');

async function saveIntoSlotOne(page) {
  await choose(page, 'Menu');
  await page.waitForSelector(row('Ulož'));
  await choose(page, 'Ulož');
  await page.waitForSelector(row('Prázdná pozice 1'));
  await choose(page, 'Prázdná pozice 1');
  await page.waitForSelector(row('Jdi'));
  await persisted(page);
}

// From the system menu: the first slot is loaded and the place looked at.
async function loadSlotOne(page) {
  await choose(page, 'Načti');
  await page.waitForSelector('#menu [role="option"]:has-text("Náměstí")');
  await page.focus('#menu');
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await page.waitForSelector(row('Prostředí'));
  await choose(page, 'Prostředí');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Dlážděné náměstí'));
}

test('a new game: the name, a walk, the party, an option and a save survive a reload', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  assert.deepEqual(await menuRows(page), ['Nová hra', 'Načti', 'Nastavení', 'Konec']);
  assert.equal(await page.title(), 'Ostrimar');
  await walkToTheSquare(page);

  // ";" fills the party status and takes the focus there; Esc goes back.
  await page.focus('#menu');
  await page.keyboard.press(';');
  await page.waitForFunction(() => document.getElementById('status').value.startsWith('Hrdina'));
  assert.equal(await focused(page), 'status');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.activeElement.id === 'menu');

  // F4: the options dialog; "Vybrat text" off, OK.
  await page.keyboard.press('F4');
  await page.waitForSelector('#options-dialog[open]');
  assert.equal(await page.isChecked('#opt-select'), true);
  await page.uncheck('#opt-select');
  await page.click('#options-ok');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });
  await persisted(page);

  await saveIntoSlotOne(page);
  // The reload continues the game where it was.
  await page.reload();
  await page.waitForSelector('html[data-game="running"] ' + row('Jdi'));
  await page.waitForFunction(() => document.getElementById('text').value.includes('Hra pokračuje'));

  await page.focus('#menu');
  await page.keyboard.press('F4');
  await page.waitForSelector('#options-dialog[open]');
  assert.deepEqual(
    [
      await page.isChecked('#opt-autofocus'),
      await page.isChecked('#opt-select'),
      await page.isChecked('#opt-short'),
    ],
    [true, false, false],
  );
  await page.keyboard.press('Escape');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });

  await choose(page, 'Menu');
  await page.waitForSelector(row('Načti'));
  await loadSlotOne(page);
  // Without "Vybrat text" the new text takes the caret but is not selected.
  assert.equal(await focused(page), 'text');
  assert.equal(await page.$eval('#text', (t) => t.selectionEnd - t.selectionStart), 0);
  assert.deepEqual(page.failures, []);
});

test('saves downloaded from one browser are uploaded into another and loaded', async () => {
  const first = await freshPage({ acceptDownloads: true });
  await opened(first, site.url);
  await walkToTheSquare(first);
  await saveIntoSlotOne(first);
  await first.click('#saves summary');
  await first.waitForSelector('#saves-list a:text-is("saves.cfg")');
  assert.deepEqual(await first.locator('#saves-list a').allTextContents(), [
    'pozice1.sav',
    'saves.cfg',
  ]);
  const files = [];
  for (const name of ['pozice1.sav', 'saves.cfg']) {
    const [download] = await Promise.all([
      first.waitForEvent('download'),
      first.click(`#saves-list a:text-is("${name}")`),
    ]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    files.push({ name, mimeType: 'application/octet-stream', buffer: Buffer.concat(chunks) });
  }
  assert.ok(files[0].buffer.length > 100);

  const second = await freshPage();
  await opened(second, site.url);
  const renamed = { ...files[0], name: 'pozice1 (1).sav' };
  await second.setInputFiles('#upload-save-file', [...files, renamed]);
  await second.waitForSelector('#error:has-text("pozice1 (1).sav")');
  await second.waitForSelector('#notice:has-text("pozice1.sav, saves.cfg")');
  await loadSlotOne(second);
  assert.deepEqual(second.failures, []);
});

// A small scenario of its own, in the code page of scenario files.
function cp1250(text) {
  const map = { á: 0xe1, é: 0xe9, í: 0xed, ó: 0xf3, ú: 0xfa, ů: 0xf9, ý: 0xfd, č: 0xe8,
    ě: 0xec, ř: 0xf8, š: 0x9a, ž: 0x9e, Š: 0x8a, Ž: 0x8e };
  return Buffer.from([...text].map((c) => map[c] ?? c.charCodeAt(0)));
}

const kMill = cp1250(
  [
    '<ScenarioStart>mlyn</ScenarioStart>',
    '<NewObject><ID>GlobalActions</ID><IntroText>Stojíš u starého mlýna.</IntroText></NewObject>',
    '<NewObject><ID>mlyn</ID><Type>okno</Type><Name>Mlýn</Name><PathsOnStart>potok</PathsOnStart>' +
      '<OnEnter>Kolo mlýna se točí.</OnEnter></NewObject>',
    '<NewObject><ID>potok</ID><Type>okno</Type><Name>Potok</Name><PathsOnStart>mlyn</PathsOnStart>' +
      '<OnEnter>Brodíš se studeným potokem.</OnEnter></NewObject>',
    '<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>',
    '',
  ].join('\r\n'),
);

test('a scenario opened from disk is played, comes back after a reload, and one is dropped', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  await page.setInputFiles('#open-game-file', {
    name: 'Malý mlýn.vmr',
    mimeType: 'application/octet-stream',
    buffer: kMill,
  });
  await page.waitForSelector('#game-name:text-is("Hra: maly-mlyn")');
  await choose(page, 'Nová hra');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Stojíš u starého mlýna.'));
  await page.waitForSelector(row('Jdi'));
  await choose(page, 'Jdi');
  await page.waitForSelector(row('Potok'));
  await choose(page, 'Potok');
  await page.waitForFunction(() => document.getElementById('text').value.includes('studeným potokem'));
  await persisted(page);

  await page.reload();
  await page.waitForSelector('html[data-game="running"] ' + row('Jdi'));
  assert.equal(await page.textContent('#game-name'), 'Hra: maly-mlyn');
  // Dropped on the page, a scenario is opened as from the file picker.
  await page.evaluate((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], 'Potok.vmr'));
    const drop = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
    document.getElementById('window').dispatchEvent(drop);
  }, [...kMill]);
  await page.waitForSelector('#game-name:text-is("Hra: potok")');
  await choose(page, 'Nová hra');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Stojíš u starého mlýna.'));
  assert.deepEqual(page.failures, []);
});

test('a scenario written in UTF-8 is opened with its letters, and what code page 1250 lacks is a "?"', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  const text = [
    '<ScenarioStart>mlyn</ScenarioStart>',
    '<NewObject><ID>GlobalActions</ID><IntroText>Stojíš u starého mlýna → sever.</IntroText></NewObject>',
    '<NewObject><ID>mlyn</ID><Type>okno</Type><Name>Mlýn</Name></NewObject>',
    '<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>',
    '',
  ].join('\n');
  await page.setInputFiles('#open-game-file', {
    name: 'mlyn-utf8.vmr',
    mimeType: 'application/octet-stream',
    buffer: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]),
  });
  await page.waitForSelector('#game-name:text-is("Hra: mlyn-utf8")');
  await choose(page, 'Nová hra');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Stojíš u starého mlýna ? sever.'));
  assert.deepEqual(page.failures, []);
});

const kHall = cp1250(
  [
    '<ScenarioStart>sin</ScenarioStart>',
    '<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><ItemsOnStart>kniha#zamek</ItemsOnStart></NewObject>',
    '<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>',
    '<NewObject><ID>kniha</ID><Type>predmet</Type><Name>Kniha</Name><Use>RunDelayedAction(dvere,200);#' +
      'Kniha chce heslo. READ(S01);</Use></NewObject>',
    '<NewObject><ID>zamek</ID><Type>predmet</Type><Name>Zámek</Name>' +
      '<Use>[S01=kotva] Zámek povolí.#[S01xkotva] Zámek drží.</Use></NewObject>',
    '<NewObject><ID>dvere</ID><Name>Dveře</Name><Use>Dveře se otevřely.</Use></NewObject>',
    '',
  ].join('\r\n'),
);

async function useItem(page, item) {
  await page.focus('#menu');
  while (!(await menuRows(page)).includes('V dohledu')) await page.keyboard.press('Escape');
  await choose(page, 'V dohledu');
  await page.waitForSelector(row(item));
  await choose(page, item);
  await page.waitForSelector(row('Použij'));
  await choose(page, 'Použij');
}

test('the game clock runs on while the text input is open, as on the desktop', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  await page.setInputFiles('#open-game-file', {
    name: 'sin.vmr',
    mimeType: 'application/octet-stream',
    buffer: kHall,
  });
  await page.waitForSelector('#game-name:text-is("Hra: sin")');
  await choose(page, 'Nová hra');
  await page.waitForSelector(row('V dohledu'));
  await useItem(page, 'Kniha');
  await page.waitForSelector('#input-dialog[open]');
  // The delayed action comes due inside the open dialog.
  await page.waitForFunction(() => document.getElementById('text').value.includes('Dveře se otevřely.'));
  assert.equal(await page.locator('#input-dialog[open]').count(), 1);
  await page.fill('#input-text', ' ko(tva) ');
  // Esc answers as OK does; spaces and brackets are left out of the answer.
  await page.keyboard.press('Escape');
  await page.waitForSelector('#input-dialog:not([open])', { state: 'attached' });
  await useItem(page, 'Zámek');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Zámek povolí.'));
  assert.deepEqual(page.failures, []);
});

test('a file that is no scenario is refused with the reason, and the game goes on', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  await walkToTheSquare(page);
  const broken = [
    { name: 'obrazek.vmr', buffer: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 0, 0x0d]), reason: 'není to textový soubor scénáře' },
    { name: 'poznamky.vmr', buffer: Buffer.from('Nakoupit chleba.\r\n'), reason: 'neobsahuje žádný objekt hry' },
    { name: 'prazdny.vmr', buffer: Buffer.alloc(0), reason: 'soubor je prázdný' },
  ];
  for (const { name, buffer, reason } of broken) {
    await page.setInputFiles('#open-game-file', { name, mimeType: 'application/octet-stream', buffer });
    await page.waitForSelector(`#error:has-text("Soubor ${name} nelze hrát: ${reason}")`);
  }
  // Dropped on the page, a file is checked the same way.
  await page.evaluate((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], 'upusteny.vmr'));
    const drop = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
    document.getElementById('window').dispatchEvent(drop);
  }, [...Buffer.from('jen text\r\n')]);
  await page.waitForSelector('#error:has-text("Soubor upusteny.vmr nelze hrát")');
  assert.ok((await gameText(page)).includes('Vejdeš na náměstí'));
  await choose(page, 'Prostředí');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Dlážděné náměstí'));
  assert.deepEqual(page.failures, []);
});

test('storage that the browser refuses is reported, and the game is played all the same', async () => {
  const page = await freshPage();
  await page.addInitScript(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('IndexedDB is not allowed here', 'SecurityError');
    };
  });
  await opened(page, site.url);
  await page.waitForSelector('#error:has-text("nezachovají")');
  assert.match(await page.textContent('#error'), /SecurityError/);
  await walkToTheSquare(page);
  assert.deepEqual(page.failures, []);
});

test('files that cannot be written are reported: the options hold for the run, the save is refused', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  await walkToTheSquare(page);
  // The game's folder turns read-only, as a full or locked storage would.
  await page.evaluate(() => window.ostrimarModule.FS.chmod('/ostrimar/ostrimar', 0o555));

  await page.focus('#menu');
  await page.keyboard.press('F4');
  await page.waitForSelector('#options-dialog[open]');
  await page.uncheck('#opt-select');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#error:has-text("Nastavení se nepodařilo uložit do souboru ostrimar.cfg:")');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });

  await choose(page, 'Prostředí');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Dlážděné náměstí'));
  await page.waitForFunction(() => document.activeElement.id === 'text');
  assert.equal(await page.$eval('#text', (t) => t.selectionEnd - t.selectionStart), 0);

  await page.focus('#menu');
  await page.keyboard.press('Escape');
  await choose(page, 'Menu');
  await page.waitForSelector(row('Ulož'));
  await choose(page, 'Ulož');
  await page.waitForSelector(row('Prázdná pozice 1'));
  await choose(page, 'Prázdná pozice 1');
  await page.waitForFunction(() =>
    document.getElementById('text').value.includes('Hru se nepodařilo uložit do souboru'),
  );
  assert.deepEqual(page.failures, []);
});

// The accessibility tree as chromium gives it to screen readers.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const find = (role, name) =>
    nodes.filter((n) => n.role?.value === role && (name === undefined || n.name?.value === name));
  const children = (node) => (node.childIds || []).map((id) => byId.get(id)).filter(Boolean);
  return { find, children };
}

test('Konec asks before the game ends; No keeps it, Yes ends it and it can start again', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  await choose(page, 'Konec');
  await page.waitForSelector('#close-dialog[open]');
  await page.waitForFunction(
    () => document.getElementById('close-question').textContent === 'Opravdu chcete ukončit hru?',
  );
  await page.click('#close-no');
  await page.waitForSelector('#close-dialog:not([open])', { state: 'attached' });
  assert.deepEqual(await menuRows(page), ['Nová hra', 'Načti', 'Nastavení', 'Konec']);

  // Ano by keyboard, as a screen reader's user answers: the end is said by
  // the focused button, and the start menu behind it is out of reach (it
  // chose its row while the dialog gave the focus back to it).
  await choose(page, 'Konec');
  await page.waitForSelector('#close-dialog[open]');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Space');
  await page.waitForSelector('#ended:not([hidden])');
  assert.equal(await focused(page), 'restart');
  const ended = await axTree(page);
  const [restart] = ended.find('button', 'Spustit znovu');
  assert.equal(restart?.description?.value, 'Hra skončila.');
  assert.deepEqual(ended.find('listbox', 'Nabídka').filter((n) => !n.ignored), []);
  assert.deepEqual(ended.find('option').filter((n) => !n.ignored), []);
  assert.equal(await page.$('#menu[aria-activedescendant]'), null);
  await page.keyboard.press('Shift+Tab');
  assert.notEqual(await focused(page), 'menu');
  await page.click('#restart');
  await page.waitForSelector('#ended[hidden]', { state: 'attached' });
  await choose(page, 'Nová hra');
  await page.waitForSelector('#input-dialog[open]');
  assert.deepEqual(page.failures, []);
});

test('on a phone the panes are stacked and a tap selects a row, a second tap chooses it', async () => {
  const page = await freshPage({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
  await opened(page, site.url);
  const menu = await page.locator('#menu').boundingBox();
  const text = await page.locator('#text').boundingBox();
  const status = await page.locator('#status').boundingBox();
  assert.ok(menu.y + menu.height <= text.y && text.y + text.height <= status.y);
  assert.ok(menu.x + menu.width <= 360 && text.x + text.width <= 360);

  await page.tap(row('Nastavení'));
  await page.waitForSelector(row('Nastavení') + '[aria-selected="true"]');
  assert.equal(await page.locator('#options-dialog[open]').count(), 0);
  await page.tap(row('Nastavení'));
  await page.waitForSelector('#options-dialog[open]');
  await page.tap('#options-cancel');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });
  assert.deepEqual(page.failures, []);
});

test('the wide window keeps the desktop layout: the menu is 34 % of the width', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  const width = await page.evaluate(() => document.getElementById('window').clientWidth);
  const menu = await page.locator('#menu').boundingBox();
  const text = await page.locator('#text').boundingBox();
  assert.equal(Math.round(menu.width), Math.round(width * 0.34));
  assert.equal(Math.round(text.x), Math.round(menu.x + menu.width + 40));
  assert.equal(Math.round(text.x + text.width), width - 20);
});


test('screen readers get named regions, a listbox of options and each new text once', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  // Every text added to the live region, in order.
  await page.evaluate(() => {
    window.announced = [];
    new MutationObserver((records) => {
      for (const r of records) for (const n of r.addedNodes) window.announced.push(n.textContent);
    }).observe(document.getElementById('live'), { childList: true, subtree: true });
  });

  const ax = await axTree(page);
  assert.equal(ax.find('region', 'Text').length, 1);
  assert.equal(ax.find('region', 'Družina').length, 1);
  const [listbox] = ax.find('listbox', 'Nabídka');
  assert.ok(listbox);
  const options = ax.children(listbox).filter((n) => !n.ignored);
  assert.deepEqual(
    options.map((n) => [n.role.value, n.name.value]),
    ['Nová hra', 'Načti', 'Nastavení', 'Konec'].map((name) => ['option', name]),
  );
  assert.equal(ax.find('status').length + ax.find('alert').length >= 1, true);

  // The selected row is the listbox's active descendant.
  await page.focus('#menu');
  await page.keyboard.press('End');
  await page.waitForSelector('#menu[aria-activedescendant="row-3"]');
  assert.equal(await page.getAttribute('#row-3', 'aria-selected'), 'true');

  // The name question, and the text that leads up to it, is the
  // text-input dialog's description (the page behind a modal dialog is out
  // of a screen reader's reach).
  await choose(page, 'Nová hra');
  await page.waitForSelector('#input-dialog[open]');
  const dialogAx = await axTree(page);
  const [dialog] = dialogAx.find('dialog', 'Vlož text');
  assert.ok(dialog);
  assert.match(dialog.description?.value ?? '', /^Sedm let jsi strávil na moři\..*Jak se jmenuješ, námořníku\?$/s);
  await answer(page, 'Jirka');

  // With the default options the new text is focused and selected, from
  // where it begins (after the answered question) to the end, the caret at
  // its start.
  const greeting = 'Strážný se usměje: Tak vítej doma.';
  await page.waitForFunction((g) => document.getElementById('text').value.includes(g), greeting);
  await page.waitForFunction(() => document.activeElement.id === 'text');
  const selection = await page.$eval('#text', (t) => [
    t.selectionStart,
    t.selectionEnd,
    t.selectionDirection,
    t.value.indexOf('Strážný se usměje'),
    t.value.length,
  ]);
  assert.deepEqual(selection, [selection[3], selection[4], 'backward', selection[3], selection[4]]);

  // More changes that bring no text: the party status, moves in the menu.
  await page.keyboard.press(';');
  await page.waitForFunction(() => document.activeElement.id === 'status');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.activeElement.id === 'menu');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await choose(page, 'Pokračuj');
  await page.waitForSelector(row('Jdi'));

  // New text that takes the focus: a screen reader reads the pane's line at
  // the caret with the focus, the live region the rest, once.
  const announced = await page.evaluate(() => window.announced);
  const fullGreeting =
    'Strážný se usměje: Tak vítej doma. To jméno si pamatuju, tvoje máma o tobě mluvila každou neděli.';
  assert.equal(
    announced.filter((t) => fullGreeting.endsWith(t) && !t.startsWith('Strážný')).length,
    1,
    announced.join('\n---\n'),
  );
  assert.equal(announced.filter((t) => t.includes('Jak se jmenuješ')).length, 0);
  assert.ok(announced.at(-1).includes('(Rada: v hlavním menu najdeš Deník'));
  assert.deepEqual(page.failures, []);
});

test('the arrow keys read the text on line by line, and typing into it changes nothing', async () => {
  // Narrow: the guard's greeting takes two lines of the pane.
  const page = await freshPage({ viewport: { width: 700, height: 700 } });
  await opened(page, site.url);
  await choose(page, 'Nová hra');
  await answer(page, 'Jirka');
  await page.waitForFunction(() => document.activeElement.id === 'text');
  const caret = () => page.$eval('#text', (t) => [t.selectionStart, t.selectionEnd]);
  const text = await gameText(page);
  const [start] = await caret();
  assert.equal(
    text.slice(start),
    'Strážný se usměje: Tak vítej doma. To jméno si pamatuju, tvoje máma o tobě mluvila každou neděli.',
  );
  await page.keyboard.press('ArrowDown');
  const [next, nextEnd] = await caret();
  assert.ok(next > start && next < text.length && nextEnd === next, `the caret went from ${start} to ${next}`);
  await page.keyboard.press('ArrowUp');
  assert.deepEqual(await caret(), [start, start]);

  await page.keyboard.type('xy');
  for (const key of ['Backspace', 'Delete', 'Control+x', 'Control+v']) await page.keyboard.press(key);
  // An input method's text cannot be refused before it comes: it goes at once.
  await page.$eval('#text', (t) => {
    t.value += 'ž';
    t.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', data: 'ž' }));
  });
  assert.equal(await gameText(page), text);

  // For a screen reader it is read-only text all the same, as is the party.
  const ax = await axTree(page);
  const readOnly = (node) => node?.properties?.some((p) => p.name === 'readonly' && p.value.value === true);
  assert.ok(readOnly(ax.find('textbox', 'Text')[0]));
  assert.ok(readOnly(ax.find('textbox', 'Družina')[0]));
  await page.keyboard.press('Escape');
  await page.waitForSelector(row('Pokračuj'));
  assert.deepEqual(page.failures, []);
});
