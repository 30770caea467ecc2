// The web page's first start: how long until the first menu is drawn and how
// many bytes cross the wire, on a fresh profile, median of five runs, both
// on a throttled link (1.6 Mbit/s, 150 ms, as a slow mobile connection) and
// unthrottled. The server sends the build's precompressed copies when the
// browser accepts them, as a well set up server does.
//   node bench/first_start.mjs build-web/site [another/site ...]
// Needs the browser tests' npm packages (tests/web/browser: npm ci).

import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const browserTests = join(dirname(fileURLToPath(import.meta.url)), '../tests/web/browser');
const { launch, serve } = await import(pathToFileURL(join(browserTests, 'harness.mjs')));

const RUNS = 5;
const LINKS = {
  throttled: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 },
  unthrottled: { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 },
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstStart(browser, url, link) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', link);
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
  });
  const start = Date.now();
  // ?nosw: the offline worker's own downloads come after the first menu and
  // are no part of it.
  await page.goto(`${url}?nosw`, { waitUntil: 'commit' });
  await page.waitForSelector('html[data-game="running"] #menu [role="option"]', { timeout: 120000 });
  const ms = Date.now() - start;
  await context.close();
  return { ms, bytes };
}

const sites = process.argv.slice(2);
if (!sites.length) {
  console.error('usage: node bench/first_start.mjs SITE_DIR [SITE_DIR ...]');
  process.exit(2);
}
const browser = await launch();
for (const dir of sites) {
  const site = await serve(resolve(dir));
  for (const [name, link] of Object.entries(LINKS)) {
    const runs = [];
    for (let i = 0; i < RUNS; i++) runs.push(await firstStart(browser, site.url, link));
    const ms = median(runs.map((r) => r.ms));
    const kb = median(runs.map((r) => r.bytes)) / 1024;
    console.log(`${dir}\t${name}\tfirst menu ${ms} ms\ttransferred ${kb.toFixed(0)} KB`);
  }
  await site.close();
}
await browser.close();
