// How long the page stops answering while a player opens a large scenario:
//   node bench/open_large_scenario.mjs build-web/site [MEGABYTES]
// The bundled game with objects added up to the size (18 MB by default) is
// opened through "Otevřít hru…"; the page counts the longest gap between two
// animation frames (the longest freeze), until the new game's menu is drawn,
// and how long that took in all. Debian's chromium, no throttling.
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, opened, serve } from '../tests/web/browser/harness.mjs';

const [siteDir, megabytes = '18'] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node bench/open_large_scenario.mjs SITE_DIR [MEGABYTES]');
  process.exit(2);
}
const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const bundled = await readFile(join(root, 'games/ostrimar/ostrimar.vmr'));
const target = Number(megabytes) * 1024 * 1024;
const parts = [bundled];
let size = bundled.length;
for (let i = 0; size < target; i++) {
  const text =
    `\r\n<NewObject><ID>kamen${i}</ID><Type>predmet</Type><Name>Kamen ${i}</Name>` +
    `<Look>${'Obycejny sedy kamen, jakych je u cesty plno. '.repeat(8)}</Look></NewObject>`;
  const chunk = Buffer.from(text, 'latin1');
  parts.push(chunk);
  size += chunk.length;
}
const scenario = Buffer.concat(parts);

// From a file on disk, as a player opens it: a buffer handed to the page
// through the DevTools protocol would itself hold the page for seconds.
const dir = await mkdtemp(join(tmpdir(), 'ostrimar-large-'));
const path = join(dir, 'velka.vmr');
await writeFile(path, scenario);

const site = await serve(siteDir);
const browser = await launch();
try {
  const page = await browser.newPage();
  await opened(page, `${site.url}?nosw`);
  await page.evaluate(() => {
    window.longestGap = 0;
    let last = performance.now();
    const frame = (now) => {
      window.longestGap = Math.max(window.longestGap, now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    window.openedAt = performance.now();
    // The engine's two long calls, timed apart: the check and the start.
    window.calls = {};
    const m = window.ostrimarModule;
    const wrap = (owner, name, label) => {
      const call = owner[name].bind(owner);
      owner[name] = (...args) => {
        const t = performance.now();
        try {
          return call(...args);
        } finally {
          window.calls[label] = (window.calls[label] || 0) + performance.now() - t;
        }
      };
    };
    for (const name of Object.keys(m).filter((k) => k.startsWith('_ostrimar_'))) wrap(m, name, name);
    wrap(m.FS, 'writeFile', 'FS.writeFile');
    wrap(m.FS, 'readFile', 'FS.readFile');
    wrap(IDBObjectStore.prototype, 'put', 'IndexedDB put');
    // When the file reached the page, and when the progress was shown.
    window.marks = {};
    const mark = (name) => {
      window.marks[name] ??= Math.round(performance.now() - window.openedAt);
    };
    document.getElementById('open-game-file').addEventListener('change', () => mark('file chosen'), true);
    new MutationObserver(() => {
      if (!document.getElementById('loading').hidden) mark('progress shown');
      if (!document.getElementById('loading-progress').hidden) mark('progress bar shown');
    }).observe(document.getElementById('loading'), { attributes: true, subtree: true });
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        window.longTasks.push([Math.round(e.startTime - window.openedAt), Math.round(e.duration)]);
      }
    }).observe({ type: 'longtask' });
  });
  await page.setInputFiles('#open-game-file', path);
  await page.waitForSelector('#game-name:text-is("Hra: velka")', { timeout: 600000 });
  await page.waitForSelector('html[data-game="running"] #menu [role="option"]');
  const { gap, total, calls } = await page.evaluate(() => ({
    gap: window.longestGap,
    total: performance.now() - window.openedAt,
    calls: window.calls,
  }));
  const long = await page.evaluate(() => window.longTasks);
  const marks = await page.evaluate(() => window.marks);
  console.log(
    `scenario ${(scenario.length / 1048576).toFixed(1)} MB: longest freeze ${Math.round(gap)} ms, ` +
      `opened in ${Math.round(total)} ms`,
  );
  const slow = Object.entries(calls).filter(([, ms]) => ms >= 20);
  console.log('calls of 20 ms or more:', slow.map(([n, ms]) => `${n} ${Math.round(ms)} ms`).join(', '));
  console.log('long tasks [start, length] ms:', JSON.stringify(long));
  console.log('marks (ms from the start):', JSON.stringify(marks));
} finally {
  await browser.close();
  await site.close();
  await rm(dir, { recursive: true, force: true });
}
