// The web page as players really use a browser: keys pressed twice while the
// engine waits, blocked or full storage, two tabs on one game, a reload, a
// phone without keys, uploads over a slot, offline play and a linked game.
// The built site's folder is in OSTRIMAR_SITE (run.sh sets it).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  answer, choose, freshContext, gameText, menuRows, newTab, opened, row, siteAndBrowser, walkToTheSquare,
} from './harness.mjs';

let site;
let browser;
siteAndBrowser((s, b) => {
  site = s;
  browser = b;
});

async function freshPage(options = {}) {
  return newTab(await freshContext(browser, options));
}
const textHas = (page, text) =>
  page.waitForFunction((t) => document.getElementById('text').value.includes(t), text);
const START = ['Nová hra', 'Načti', 'Nastavení', 'Konec'];

// Esc until the menu has this row (a few at most).
async function escapeTo(page, text) {
  for (let i = 0; i < 6 && !(await menuRows(page)).includes(text); i++) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(50);
  }
  const rows = await menuRows(page);
  assert.ok(rows.includes(text), `no way back to "${text}" from ${rows.join(" | ")}`);
}

// Two presses of one key, sent without waiting for the first to be handled.
function pressTwice(page, key) {
  return Promise.all([page.keyboard.press(key), page.keyboard.press(key)]);
}

async function slowCpu(page, rate) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

async function openSlots(page, mode) {
  await page.focus('#menu');
  if (!(await menuRows(page)).includes(mode)) {
    await escapeTo(page, 'Menu');
    await choose(page, 'Menu');
    await page.waitForSelector(row(mode));
  }
  await choose(page, mode);
  await page.waitForFunction(() => {
    const rows = [...document.querySelectorAll('#menu [role="option"]')].map((n) => n.textContent);
    return rows.length && !rows.includes('Ulož') && !rows.includes('Načti');
  });
}

// The rows of the load menu, which name the slots.
async function slotLabels(page) {
  await openSlots(page, 'Načti');
  const rows = await menuRows(page);
  await page.keyboard.press('Escape');
  return rows;
}

// Every key of the kept storage, as a tab of this profile sees it.
function storedKeys(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('ostrimar-files');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('files')) return resolve([]);
          const keys = db.transaction('files').objectStore('files').getAllKeys();
          keys.onsuccess = () => resolve(keys.result.map(String).sort());
        };
      }),
  );
}

test('keys pressed twice while the engine waits neither break it nor answer its questions', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  await slowCpu(page, 4);

  // The close question: the second Enter does not answer "Ne" for the player.
  await page.focus('#menu');
  await page.keyboard.press('End');
  await pressTwice(page, 'Enter');
  await page.waitForSelector('#close-dialog[open]');
  await page.waitForTimeout(100);
  assert.equal(await page.locator('#close-dialog[open]').count(), 1);
  await page.click('#close-no');

  // The name question: the second Enter does not confirm an empty name.
  await page.focus('#menu');
  await page.keyboard.press('Home');
  await pressTwice(page, 'Enter');
  await page.waitForSelector('#input-dialog[open]');
  await page.waitForTimeout(100);
  assert.equal(await page.locator('#input-dialog[open]').count(), 1);
  await answer(page, 'Jirka');
  await page.waitForSelector(row('Pokračuj'));
  await choose(page, 'Pokračuj');
  await page.waitForSelector(row('Jdi'));

  // The options: confirmed twice, written once, and no error for a file that was written.
  await page.focus('#menu');
  await page.keyboard.press('F4');
  await page.waitForSelector('#options-dialog[open]');
  await page.uncheck('#opt-short');
  await page.check('#opt-short');
  await pressTwice(page, 'Enter');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });
  await page.waitForSelector('html[data-storage="saved"]');
  assert.equal(await page.textContent('#error'), '');

  // A slot chosen twice: saved, and the game goes on.
  await openSlots(page, 'Ulož');
  await page.keyboard.press('Home');
  await pressTwice(page, 'Enter');
  await page.waitForSelector('html[data-storage="saved"]');
  await page.waitForTimeout(300);
  await page.focus('#menu');
  await escapeTo(page, 'Jdi');
  await choose(page, 'Jdi');
  await page.waitForSelector(row('Náměstí'));
  assert.deepEqual(page.failures, []);
  assert.ok((await storedKeys(page)).includes('ostrimar/pozice1.sav'));
  await page.context().close();
});

test('with site data blocked the page says saves are not kept, and the game plays', async () => {
  const page = await freshPage();
  // What chromium does when cookies and site data are blocked: the open fails.
  await page.addInitScript(() => {
    IDBFactory.prototype.open = function open() {
      const request = new EventTarget();
      Object.defineProperty(request, 'error', {
        value: new DOMException('The user denied permission to access the database.', 'UnknownError'),
      });
      setTimeout(() => {
        request.onerror?.(new Event('error'));
        request.dispatchEvent(new Event('error'));
      }, 0);
      return request;
    };
  });
  await page.goto(site.url);
  await page.waitForSelector('#error:has-text("nezachovají")', { timeout: 10000 });
  await page.waitForSelector('html[data-game="running"] #menu [role="option"]');
  assert.equal(await page.getAttribute('html', 'data-storage'), 'memory');
  await walkToTheSquare(page);
  assert.deepEqual(page.failures, []);
  await page.context().close();
});

test('a second tab on the same game says so, takes it over, and no save is lost', async () => {
  const context = await freshContext(browser);
  const first = await newTab(context);
  await opened(first, site.url);
  await walkToTheSquare(first);

  const second = await newTab(context);
  await second.goto(site.url);
  await second.waitForSelector('#elsewhere:not([hidden])');
  await second.click('#take-over');
  // The first tab writes what it holds and stops; the second continues it.
  await first.waitForSelector('#elsewhere:not([hidden])');
  await second.waitForSelector('html[data-game="running"] ' + row('Jdi'));
  await textHas(second, 'Hra pokračuje');
  await openSlots(second, 'Ulož');
  await second.keyboard.press('Home');
  await second.keyboard.press('Enter');
  await second.waitForSelector(row('Jdi'));
  await second.waitForSelector('html[data-storage="saved"]');

  // Back to the first tab: it sees the slot the second saved, and writing
  // its options deletes nothing.
  await first.click('#take-over');
  await second.waitForSelector('#elsewhere:not([hidden])');
  await first.waitForSelector('html[data-game="running"] ' + row('Jdi'));
  assert.match((await slotLabels(first))[0], /^Náměstí/);
  await first.focus('#menu');
  await first.keyboard.press('F4');
  await first.waitForSelector('#options-dialog[open]');
  await first.uncheck('#opt-select');
  await first.click('#options-ok');
  await first.waitForSelector('html[data-storage="saved"]');
  const keys = await storedKeys(first);
  assert.ok(keys.includes('ostrimar/pozice1.sav'), keys.join(' '));
  assert.ok(keys.includes('ostrimar/saves.cfg'), keys.join(' '));
  assert.ok(keys.includes('ostrimar/ostrimar.cfg'), keys.join(' '));
  assert.deepEqual([...first.failures, ...second.failures], []);
  await context.close();
});

test('full storage: the failed save is reported, nothing half-written is kept, play goes on', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Storage.overrideQuotaForOrigin', {
    origin: new URL(site.url).origin,
    quotaSize: 30 * 1024,
  });
  await walkToTheSquare(page);
  await openSlots(page, 'Ulož');
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#error:has-text("úložiště prohlížeče je plné")');
  await page.waitForSelector('html[data-storage="failed"]');
  assert.ok(!(await storedKeys(page)).some((k) => k.includes('.tmp')));
  await page.focus('#menu');
  await escapeTo(page, 'Prostředí');
  await choose(page, 'Prostředí');
  await textHas(page, 'Dlážděné');
  // The next action that goes well clears the stale message.
  assert.equal(await page.textContent('#error'), '');
  assert.deepEqual(page.failures, []);
  await page.context().close();
});

test('a reload or a closed tab continues the game once; an ended game starts afresh', async () => {
  const context = await freshContext(browser);
  let page = await newTab(context);
  await opened(page, site.url);
  await walkToTheSquare(page);
  await page.reload();
  await page.waitForSelector('html[data-game="running"] ' + row('Jdi'));
  await textHas(page, 'Hra pokračuje tam, kde jste ji opustili.');
  await choose(page, 'Prostředí');
  await textHas(page, 'Dlážděné');

  // A closed tab, and a new one.
  await page.close({ runBeforeUnload: true });
  page = await newTab(context);
  await opened(page, site.url);
  await textHas(page, 'Hra pokračuje');
  assert.ok((await menuRows(page)).includes('Jdi'));

  // Ended with Konec: the next start is the start menu.
  await page.focus('#menu');
  await escapeTo(page, 'Menu');
  await choose(page, 'Menu');
  await page.waitForSelector(row('Konec'));
  await choose(page, 'Konec');
  await page.click('#close-yes');
  await page.waitForSelector('#ended:not([hidden])');
  await page.reload();
  await page.waitForSelector('html[data-game="running"] ' + row('Nová hra'));
  assert.deepEqual(await menuRows(page), START);
  assert.deepEqual(page.failures, []);
  await context.close();
});

test('on a touch screen Zpět, Družina and Nastavení do what Esc, ";" and F4 do', async () => {
  const page = await freshPage({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
  await opened(page, site.url);
  await walkToTheSquare(page);
  // A tap selects a row, a tap on the selected row chooses it.
  const tapRow = async (text) => {
    await page.waitForSelector(row(text));
    if ((await page.getAttribute(row(text), 'aria-selected')) !== 'true') {
      await page.tap(row(text));
      await page.waitForSelector(row(text) + '[aria-selected="true"]');
    }
    await page.tap(row(text));
  };
  await tapRow('Jdi');
  await tapRow('Radnice');
  await tapRow('V dohledu');
  await tapRow('Starostka Drahomíra');
  await page.waitForSelector(row('Promluv si'));
  const talk = await menuRows(page);
  await page.tap('#pad-back');
  await page.waitForFunction((before) => {
    const rows = [...document.querySelectorAll('#menu [role="option"]')].map((n) => n.textContent);
    return rows.join('|') !== before;
  }, talk.join('|'));
  await page.tap('#pad-party');
  await page.waitForFunction(() => document.getElementById('status').value.startsWith('Hrdina'));
  await page.tap('#pad-options');
  await page.waitForSelector('#options-dialog[open]');
  await page.tap('#options-cancel');
  // The buttons are buttons for the keyboard too.
  assert.equal(await page.locator('#pad button').count(), 3);
  assert.deepEqual(page.failures, []);
  await page.context().close();
});

test('an uploaded save asks before it replaces a slot, and the slot is named after the upload', async () => {
  const page = await freshPage({ acceptDownloads: true });
  await opened(page, site.url);
  await walkToTheSquare(page);
  await openSlots(page, 'Ulož');
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await page.waitForSelector('html[data-storage="saved"]');
  const bytes = await page.evaluate(() => [...window.ostrimarModule.FS.readFile('/ostrimar/ostrimar/pozice1.sav')]);
  const file = { name: 'pozice1.sav', mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) };

  await page.setInputFiles('#upload-save-file', file);
  await page.waitForSelector('#overwrite-dialog[open]');
  await page.click('#overwrite-no');
  await page.waitForSelector('#error:has-text("ponecháno")');
  assert.match((await slotLabels(page))[0], /^Náměstí/);

  await page.setInputFiles('#upload-save-file', { ...file, name: 'pozice2.sav' });
  await page.waitForSelector('#notice:has-text("pozice2.sav")');
  assert.match((await slotLabels(page))[1], /^Nahraná hra \d+\.\d+\.\d{4}/);
  assert.deepEqual(page.failures, []);
  await page.context().close();
});

// Relative luminance contrast of two CSS rgb() colours.
function contrast(a, b) {
  const lum = (css) => {
    const [r, g, bl] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((v) => {
      const c = v / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test('what Enter acts on is shown, in colours that can be read', async () => {
  const page = await freshPage();
  await opened(page, site.url);
  // A new menu: Enter would choose the first row, so it is the selected one.
  await page.waitForSelector('#menu[aria-activedescendant="row-0"]');
  assert.equal(await page.getAttribute('#row-0', 'aria-selected'), 'true');
  await choose(page, 'Nová hra');
  await answer(page, 'Jirka');
  // Drawn as chosen at once; a screen reader is told the selection when the
  // menu has the focus (a list box's selection changing elsewhere would take
  // the screen reader away from the new text).
  await page.waitForSelector(row('Pokračuj') + '.chosen');
  assert.equal(await page.getAttribute(row('Pokračuj'), 'aria-selected'), 'false');
  await page.keyboard.press('Escape');
  await page.waitForSelector(row('Pokračuj') + '[aria-selected="true"]');
  assert.equal(await page.getAttribute('#menu', 'aria-activedescendant'), 'row-0');

  const selected = await page.$eval(row('Pokračuj'), (n) => [getComputedStyle(n).color, getComputedStyle(n).backgroundColor]);
  assert.ok(contrast(...selected) >= 4.5, `selected row ${selected}`);
  const text = await page.$eval('#text', (t) => {
    const s = getComputedStyle(t, '::selection');
    return [s.color, s.backgroundColor];
  });
  assert.ok(contrast(...text) >= 4.5, `new text ${text}`);
  assert.deepEqual(page.failures, []);
  await page.context().close();
});

test('small things: Esc closes the saves list, no pane looks focused under the options, zoomed text is scrolled to', async () => {
  const page = await freshPage({ viewport: { width: 320, height: 180 } });
  await opened(page, site.url);
  await page.click('#saves summary');
  await page.waitForSelector('#saves[open]');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#saves:not([open])');
  assert.equal(await page.evaluate(() => document.activeElement.tagName), 'SUMMARY');

  await page.focus('#menu');
  await page.keyboard.press('F4');
  await page.waitForSelector('#options-dialog[open]');
  await page.waitForFunction(() => !document.querySelector('.pane.focused'));
  await page.keyboard.press('Escape');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });

  await page.evaluate(() => window.scrollTo(0, 0));
  await choose(page, 'Nová hra');
  await answer(page, 'Jirka');
  await textHas(page, 'Tak vítej doma');
  await page.waitForFunction(() => {
    const r = document.getElementById('text').getBoundingClientRect();
    return r.top < innerHeight && r.bottom > 0;
  });
  assert.deepEqual(page.failures, []);
  await page.context().close();
});

test('after one visit the page starts offline, and chromium may install it', async () => {
  // Chromium offers no install in an incognito profile: this one is on disk.
  const dir = await mkdtemp(join(tmpdir(), 'ostrimar-profile-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox'],
    viewport: { width: 1000, height: 700 },
  });
  const page = await newTab(context);
  await opened(page, site.url);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
    }
    return registration.active.state;
  });
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await (await page.request.get(site.url + 'manifest.webmanifest')).json();
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));

  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('html[data-game="running"] ' + row('Nová hra'));
  await choose(page, 'Nová hra');
  await page.waitForSelector('#input-dialog[open]');
  assert.deepEqual(page.failures, []);
  await context.close();
  await rm(dir, { recursive: true, force: true });
});

// A small scenario in the code page of scenario files.
function cp1250(text) {
  const map = { á: 0xe1, é: 0xe9, í: 0xed, ý: 0xfd, č: 0xe8, ě: 0xec, ř: 0xf8, š: 0x9a, ž: 0x9e };
  return Buffer.from([...text].map((c) => map[c] ?? c.charCodeAt(0)));
}
const kMill = cp1250(
  [
    '<ScenarioStart>mlyn</ScenarioStart>',
    '<NewObject><ID>GlobalActions</ID><IntroText>Stojíš u starého mlýna.</IntroText></NewObject>',
    '<NewObject><ID>mlyn</ID><Type>okno</Type><Name>Mlýn</Name></NewObject>',
    '<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>',
    '',
  ].join('\r\n'),
);

test('?hra= plays a linked scenario in its own folder; a missing or wrong one is said', async () => {
  const context = await freshContext(browser);
  // An author's site elsewhere, which allows the page to read its files.
  await context.route('http://autor.example/**', (route) => {
    const path = new URL(route.request().url()).pathname;
    const cors = { 'Access-Control-Allow-Origin': '*' };
    if (path === '/hry/Stary%20mlyn.vmr') return route.fulfill({ body: kMill, headers: cors });
    if (path === '/hry/obrazek.vmr') return route.fulfill({ body: Buffer.from([0x89, 0, 1]), headers: cors });
    return route.fulfill({ status: 404, body: 'not found', headers: cors });
  });
  const page = await newTab(context);
  const link = (url) => `${site.url}?hra=${encodeURIComponent(url)}`;
  await page.goto(link('http://autor.example/hry/Stary%20mlyn.vmr'));
  await page.waitForSelector('#game-name:text-is("Hra: stary-mlyn")');
  await choose(page, 'Nová hra');
  await textHas(page, 'Stojíš u starého mlýna.');

  for (const [url, reason] of [
    ['http://autor.example/hry/chybi.vmr', 'server odpověděl 404'],
    ['http://autor.example/hry/obrazek.vmr', 'nelze hrát: není to textový soubor scénáře'],
    ['javascript:alert(1)', 'není adresa http nebo https'],
  ]) {
    await page.goto(link(url));
    await page.waitForSelector(`#error:has-text("${reason}")`);
    // The player is not stranded: the game played before starts.
    await page.waitForSelector('html[data-game="running"] #menu [role="option"]');
  }
  assert.deepEqual(page.failures, []);
  await context.close();
});

// What the previous page kept: emscripten's IDBFS database named after its
// mount point, a record per path with the file's bytes, mode and time.
function writeOldStorage(page, files) {
  return page.evaluate(
    (entries) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/ostrimar', 21);
        open.onupgradeneeded = () => {
          const store = open.result.createObjectStore('FILE_DATA');
          store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction('FILE_DATA', 'readwrite');
          const store = tx.objectStore('FILE_DATA');
          const timestamp = new Date(2024, 0, 1);
          for (const dir of ['/ostrimar', '/ostrimar/ostrimar', '/ostrimar/mlyn']) {
            store.put({ timestamp, mode: 0o40777 }, dir);
          }
          for (const [path, bytes] of entries) {
            store.put({ timestamp, mode: 0o100666, contents: new Uint8Array(bytes) }, path);
          }
          tx.oncomplete = () => {
            db.close();
            resolve();
          };
          tx.onabort = () => reject(tx.error);
        };
      }),
    files,
  );
}

function storedFile(page, key) {
  return page.evaluate(
    (k) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('ostrimar-files');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('files').objectStore('files').get(k);
          get.onsuccess = () => resolve(get.result ? [...get.result] : null);
        };
      }),
    key,
  );
}

test('saves, slot names, options and opened games kept by the previous page are taken over', async () => {
  // A save in slot 1, its name and the options, as the engine writes them.
  const player = await freshPage();
  await opened(player, site.url);
  await walkToTheSquare(player);
  await player.focus('#menu');
  await player.keyboard.press('F4');
  await player.waitForSelector('#options-dialog[open]');
  await player.uncheck('#opt-select');
  await player.click('#options-ok');
  await player.waitForSelector('#options-dialog:not([open])', { state: 'attached' });
  await openSlots(player, 'Ulož');
  await player.keyboard.press('Home');
  await player.keyboard.press('Enter');
  await player.waitForSelector(row('Jdi'));
  await player.waitForSelector('html[data-storage="saved"]');
  const read = (name) =>
    player.evaluate((n) => [...window.ostrimarModule.FS.readFile(`/ostrimar/ostrimar/${n}`)], name);
  const save = await read('pozice1.sav');
  const labels = await read('saves.cfg');
  const options = await read('ostrimar.cfg');
  assert.ok((await storedKeys(player)).includes('ostrimar/pozice1.sav'));
  await player.context().close();

  // Another browser profile, where only the previous page was ever used.
  const context = await freshContext(browser);
  let page = await newTab(context);
  await page.goto(site.url + 'nic.txt'); // the site's origin, before the page starts
  const newer = [...Buffer.from('novější')];
  await writeOldStorage(page, [
    ['/ostrimar/ostrimar/pozice1.sav', save],
    ['/ostrimar/ostrimar/saves.cfg', labels],
    ['/ostrimar/ostrimar/ostrimar.cfg', options],
    ['/ostrimar/ostrimar/ostrimar.vmr', [...Buffer.from('stará kopie')]],
    ['/ostrimar/ostrimar/.pozice2.sav.tmp', [1, 2, 3]],
    ['/ostrimar/mlyn/ostrimar.vmr', [...kMill]],
    ['/ostrimar/mlyn/pozice3.sav', [...Buffer.from('starší')]],
  ]);
  // A file the new storage already holds is not overwritten by the old one.
  await page.evaluate(
    (bytes) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('ostrimar-files', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('files');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction('files', 'readwrite');
          tx.objectStore('files').put(new Uint8Array(bytes), 'mlyn/pozice3.sav');
          tx.oncomplete = () => {
            open.result.close();
            resolve();
          };
        };
      }),
    newer,
  );

  // The first start is cut short in the middle of the copy: it says so, and
  // the next start copies them again.
  await page.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function cutShort(...args) {
      const request = put.apply(this, args);
      const tx = this.transaction;
      if (this.name === 'files' && document.getElementById('menu')) {
        tx.puts = (tx.puts || 0) + 1;
        if (tx.puts === 2) tx.abort();
      }
      return request;
    };
  });
  await opened(page, site.url);
  await page.waitForSelector('#error:has-text("předchozí verze stránky")');
  assert.ok(!(await storedKeys(page)).includes('ostrimar/pozice1.sav'));
  await page.close();
  page = await newTab(context);
  await opened(page, site.url);
  assert.equal(await page.textContent('#error'), '');
  assert.match((await slotLabels(page))[0], /^Náměstí/);
  await page.focus('#menu');
  await page.keyboard.press('F4');
  await page.waitForSelector('#options-dialog[open]');
  assert.equal(await page.isChecked('#opt-select'), false);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#options-dialog:not([open])', { state: 'attached' });
  await openSlots(page, 'Načti');
  await page.keyboard.press('Home');
  await page.keyboard.press('Enter');
  await page.waitForSelector(row('Prostředí'));
  await choose(page, 'Prostředí');
  await textHas(page, 'Dlážděné náměstí');

  const keys = await storedKeys(page);
  for (const key of ['ostrimar/pozice1.sav', 'ostrimar/saves.cfg', 'ostrimar/ostrimar.cfg', 'mlyn/ostrimar.vmr']) {
    assert.ok(keys.includes(key), `${key} not taken over: ${keys.join(' ')}`);
  }
  assert.ok(!keys.includes('ostrimar/ostrimar.vmr'), keys.join(' '));
  assert.ok(!keys.some((k) => k.includes('.tmp')), keys.join(' '));
  assert.deepEqual(await storedFile(page, 'mlyn/pozice3.sav'), newer);
  assert.deepEqual(await storedFile(page, 'mlyn/ostrimar.vmr'), [...kMill]);
  // The old database stays as it was.
  assert.ok((await page.evaluate(() => indexedDB.databases())).some((d) => d.name === '/ostrimar'));
  assert.deepEqual(page.failures, []);
  await context.close();
});

// Two wolves at the gate, met at the start: the row that starts the fight
// is one Enter away.
const kGate = cp1250(
  [
    '<ScenarioStart>brana</ScenarioStart>',
    '<NewObject><ID>GlobalActions</ID><IntroText>Stojíš před branou.</IntroText></NewObject>',
    '<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><ItemsOnStart>vlk#vlk</ItemsOnStart>' +
      '<Look>Za branou je cesta.</Look><OnWinFight>Brána je volná.</OnWinFight></NewObject>',
    '<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><WeaponStrength>10</WeaponStrength>' +
      '<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT40</AttributesOnStart></NewObject>',
    '<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>1</WeaponStrength>' +
      '<AttributesOnStart>SPD30,HPT5,MHP5,EXP50,DEX1,INT1</AttributesOnStart></NewObject>',
    '',
  ].join('\r\n'),
);

test('Enter pressed twice on the row that starts a fight: the automatic save is kept and the fight is fought', async () => {
  const context = await freshContext(browser);
  await context.route('http://autor.example/**', (route) =>
    route.fulfill({ body: kGate, headers: { 'Access-Control-Allow-Origin': '*' } }),
  );
  const page = await newTab(context);
  await opened(page, `${site.url}?hra=${encodeURIComponent('http://autor.example/hry/brana.vmr')}`);
  await choose(page, 'Nová hra');
  await page.waitForSelector(row('V dohledu'));
  await choose(page, 'V dohledu');
  await page.waitForSelector(row('Vlk'));
  await choose(page, 'Vlk');
  await page.waitForSelector(row('Zaútočit'));
  await slowCpu(page, 4);

  // The first Enter starts the fight (and its automatic save), the second
  // acts on the fight's first row; neither is lost nor breaks the engine.
  await page.waitForSelector(row('Zaútočit') + '[aria-selected="true"]');
  await pressTwice(page, 'Enter');
  await textHas(page, 'Na řadě Hrdina');
  await page.waitForFunction(() => {
    const rows = [...document.querySelectorAll('#menu [role="option"]')].map((n) => n.textContent);
    return !rows.includes('Popis');
  });
  await page.waitForSelector('html[data-storage="saved"]');
  assert.ok((await storedKeys(page)).includes('brana/autosave.sav'));
  const autosave = await page.evaluate(() => [...window.ostrimarModule.FS.readFile('/ostrimar/brana/autosave.sav')]);
  assert.deepEqual(await storedFile(page, 'brana/autosave.sav'), autosave);

  // The fight goes on to its end, key by key.
  for (let turn = 0; turn < 60 && !(await gameText(page)).includes('Brána je volná.'); turn++) {
    const rows = await menuRows(page);
    if (rows.includes('Zaútočit')) {
      await choose(page, 'Zaútočit');
      await page.waitForFunction(() => {
        const rows = [...document.querySelectorAll('#menu [role="option"]')].map((n) => n.textContent);
        return rows.length && rows.every((r) => r === 'Vlk');
      });
    } else {
      await choose(page, rows[0]);
      await page.waitForFunction(() => {
        const rows = [...document.querySelectorAll('#menu [role="option"]')].map((n) => n.textContent);
        return rows.includes('Prostředí');
      });
    }
  }
  await textHas(page, 'Brána je volná.');
  assert.equal(await page.textContent('#error'), '');
  assert.deepEqual(page.failures, []);
  await context.close();
});

test('a large opened scenario shows how far the reading got, then plays', async () => {
  // The bundled game grown to 4 MB by objects nobody meets.
  const bundled = await readFile(join(site.dir, 'games/ostrimar.vmr'));
  const parts = [bundled];
  let size = bundled.length;
  for (let i = 0; size < 4 * 1024 * 1024; i++) {
    const part = Buffer.from(
      `\r\n<NewObject><ID>kamen${i}</ID><Type>predmet</Type><Name>Kamen ${i}</Name>` +
        `<Look>${'Obycejny sedy kamen u cesty. '.repeat(10)}</Look></NewObject>`,
      'latin1',
    );
    parts.push(part);
    size += part.length;
  }
  const dir = await mkdtemp(join(tmpdir(), 'ostrimar-large-'));
  const path = join(dir, 'velka.vmr');
  await writeFile(path, Buffer.concat(parts));

  const page = await freshPage();
  await opened(page, site.url);
  await page.evaluate(() => {
    window.seen = [];
    new MutationObserver(() => {
      const bar = document.getElementById('loading-progress');
      if (!bar.hidden) window.seen.push(['bar', bar.value]);
      if (!document.getElementById('loading').hidden) {
        window.seen.push(['text', document.getElementById('loading-text').textContent]);
      }
    }).observe(document.getElementById('loading'), { attributes: true, subtree: true, childList: true });
  });
  await page.setInputFiles('#open-game-file', path);
  await page.waitForSelector('#game-name:text-is("Hra: velka")');
  await page.waitForSelector('html[data-game="running"] ' + row('Nová hra'));
  const seen = await page.evaluate(() => window.seen);
  assert.ok(seen.some(([kind, v]) => kind === 'bar' && v > 0), JSON.stringify(seen));
  assert.ok(seen.some(([kind, v]) => kind === 'text' && v.includes('velka.vmr')), JSON.stringify(seen));
  assert.ok(await page.isHidden('#loading'));
  await choose(page, 'Nová hra');
  await page.waitForSelector('#input-dialog[open]');
  assert.deepEqual(page.failures, []);
  await page.context().close();
  await rm(dir, { recursive: true, force: true });
});
