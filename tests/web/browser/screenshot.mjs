// Takes the page's picture for the README: a new game of the bundled
// scenario on the town square, with the party status shown.
//   node tests/web/browser/screenshot.mjs build-web/site docs/web.png
import { resolve } from 'node:path';
import { choose, launch, opened, serve, walkToTheSquare } from './harness.mjs';

const [siteDir, output = 'docs/web.png'] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node screenshot.mjs SITE_DIR [OUTPUT.png]');
  process.exit(2);
}
const site = await serve(siteDir);
const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  await opened(page, `${site.url}?seed=1`);
  const row = (text) => `#menu [role="option"]:text-is("${text}")`;
  await walkToTheSquare(page);
  await page.waitForSelector(row('Prostředí'));
  await choose(page, 'Prostředí');
  await page.waitForFunction(() => document.getElementById('text').value.includes('Dlážděné'));
  await page.focus('#menu');
  await page.keyboard.press(';');
  await page.waitForFunction(() => document.activeElement.id === 'status');
  await page.keyboard.press('Escape');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.screenshot({ path: resolve(output) });
  console.log(`wrote ${resolve(output)}`);
} finally {
  await browser.close();
  await site.close();
}
