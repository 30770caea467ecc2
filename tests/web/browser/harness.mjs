// What the browser tests and the screenshot script share: a static server for
// the built site on a free port of 127.0.0.1, and Debian's chromium driven by
// playwright-core (no browser of its own is downloaded).
import { after, before } from 'node:test';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.vmr': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export async function serve(siteDir) {
  const root = resolve(siteDir);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://127.0.0.1');
      let path = decodeURIComponent(url.pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside the site');
      // The build's precompressed copies, as a well set up server sends them.
      const accepted = String(req.headers['accept-encoding'] || '');
      let body = null;
      let encoding = null;
      for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (body || !accepted.includes(name)) continue;
        body = await readFile(file + suffix).catch(() => null);
        if (body) encoding = name;
      }
      if (!body) body = await readFile(file);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, dir: siteDir, close: () => new Promise((d) => server.close(d)) };
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox'],
  });
}

// For a test file: the built site (OSTRIMAR_SITE, set by run.sh) served and
// chromium started before its tests, both closed after them; `ready` gets
// the server and the browser.
export function siteAndBrowser(ready) {
  const siteDir = process.env.OSTRIMAR_SITE;
  if (!siteDir) throw new Error('OSTRIMAR_SITE must name the built site (build-web/site)');
  let site;
  let browser;
  before(async () => {
    site = await serve(siteDir);
    browser = await launch();
    ready(site, browser);
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });
}

// A profile of its own (empty IndexedDB and localStorage); pages of one
// context share its storage, as tabs do.
export function freshContext(browser, options = {}) {
  return browser.newContext({ viewport: { width: 1000, height: 700 }, ...options });
}

// A page that keeps the script errors it meets in `failures`.
export async function newTab(context) {
  const page = await context.newPage();
  page.failures = [];
  page.on('pageerror', (err) => page.failures.push(err.message));
  return page;
}

export const row = (text) => `#menu [role="option"]:text-is("${text}")`;

// The page has started a game and drawn its first menu.
export async function opened(page, url) {
  await page.goto(url);
  await page.waitForSelector('html[data-game="running"] #menu [role="option"]');
}

export function menuRows(page) {
  return page.locator('#menu [role="option"]').allTextContents();
}

// Selects the row with this text by keyboard (Home, then arrows) and chooses
// it with Enter, as a player without a mouse does.
export async function choose(page, row) {
  await page.focus('#menu');
  const rows = await menuRows(page);
  const index = rows.indexOf(row);
  if (index < 0) throw new Error(`no row "${row}" in the menu: ${rows.join(' | ')}`);
  await page.keyboard.press('Home');
  for (let i = 0; i < index; i++) await page.keyboard.press('ArrowDown');
  await page.waitForSelector(`#menu [role="option"][aria-selected="true"]:text-is("${row}")`);
  await page.keyboard.press('Enter');
}

export function gameText(page) {
  return page.locator('#text').inputValue();
}

// The text-input dialog is open; types the answer and confirms it.
export async function answer(page, text) {
  await page.waitForSelector('#input-dialog[open]');
  await page.fill('#input-text', text);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#input-dialog:not([open])', { state: 'attached' });
}

const optionRow = (text) => `#menu [role="option"]:text-is("${text}")`;

// A new game of the bundled scenario, from the name question to the square.
export async function walkToTheSquare(page) {
  await choose(page, 'Nová hra');
  await answer(page, 'Jirka');
  await page.waitForSelector(optionRow('Pokračuj'));
  await choose(page, 'Pokračuj');
  await page.waitForSelector(optionRow('Jdi'));
  await choose(page, 'Jdi');
  await page.waitForSelector(optionRow('Náměstí'));
  await choose(page, 'Náměstí');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Vejdeš na náměstí'));
}
