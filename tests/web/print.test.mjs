// Printing from the page: Ctrl+P prints the instructions page (the browser's print is stubbed, as a
// headless browser's real one never returns), the page printed to PDF is one page whose text
// pdftotext finds, the preview shows it in the view's place with its buttons, its page keys scroll a
// zoomed page, and Escape brings the game back, and during a round nothing is printed, not even by the
// browser's own print command.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { BLACK, HELP_BACK, canvasBox, drawnOn, openPage, share, shot, startSite, waitFor } from './harness.mjs';

const PAPER = [255, 255, 255];
const PREVIEW_BACK = [128, 128, 128];

function stubPrint() {
  window.quorbyPrints = 0;
  window.print = () => { window.quorbyPrints += 1; };
}

async function pdfText(page, dir, name) {
  const file = join(dir, `${name}.pdf`);
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const info = execFileSync('pdfinfo', [file], { encoding: 'latin1' });
  return { text: execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'latin1' }),
           pages: Number(/Pages:\s+(\d+)/.exec(info)[1]) };
}

test('the instructions page printed, previewed, and refused during a round', async (t) => {
  const site = await startSite(t);
  const dir = mkdtempSync(join(tmpdir(), 'quorby-print-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const page = await openPage(site, { before: (p) => p.evaluateOnNewDocument(stubPrint) });
  const box = await canvasBox(page);
  const client = [box.left, box.top, box.left + box.width, box.top + box.height];
  await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');

  await page.keyboard.down('Control');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Control');
  await waitFor(() => page.evaluate(() => window.quorbyPrints === 1), 'the print command');
  const printed = await pdfText(page, dir, 'instructions');
  assert.equal(printed.pages, 1);
  assert.match(printed.text, /Quorby Version D611 - Run on: \d+\/\d+\/\d\d \d+:\d\d:\d\d/);
  assert.match(printed.text, /This game is about finding a prime number/);
  assert.doesNotMatch(printed.text, /Below are your results/);

  // File > Print Preview from the keyboard: the page on grey in the view's place, the menu bar hidden.
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyF');
  await page.keyboard.up('Alt');
  await page.keyboard.press('KeyV');
  await waitFor(async () => {
    const image = await shot(page, 'preview');
    const middle = [box.left + box.width / 2 - 40, box.top + box.height / 2 - 40, box.left + box.width / 2 + 40,
      box.top + box.height / 2 + 40].map(Math.round);
    return share(image, [client[0], client[1] + 40, client[0] + 20, client[3]], PREVIEW_BACK) > 0.9 &&
      share(image, middle, PAPER) > 0.3 && drawnOn(image, middle, PAPER);
  }, 'the preview of the page');
  assert.equal(await page.$eval('#menubar', (m) => getComputedStyle(m).visibility), 'hidden');
  const buttons = await page.$$eval('#preview-bar button', (bs) => bs.map((b) => [b.textContent, b.disabled]));
  assert.deepEqual(buttons.map((b) => b[0]), ['Print...', 'Zoom In', 'Zoom Out', 'One Page', 'Two Pages', 'Close']);
  assert.deepEqual(buttons.find((b) => b[0] === 'Two Pages'), ['Two Pages', true]); // a job of one page
  // Zoomed in, the page keys scroll the page by a pane's height, and to either end.
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyI');
  await page.keyboard.press('KeyI');
  await page.keyboard.up('Alt');
  const pane = () => page.$eval('#preview-pane', (p) => [p.scrollTop, p.clientHeight, p.scrollHeight - p.clientHeight]);
  const [, height, bottom] = await waitFor(async () => (await pane())[2] > 0 && pane(), 'a page taller than the pane');
  for (const [key, top] of [['PageDown', Math.min(height, bottom)], ['End', bottom], ['PageUp', bottom - height],
    ['Home', 0]]) {
    await page.keyboard.press(key);
    assert.ok(Math.abs((await pane())[0] - Math.max(0, top)) <= 1, key);
  }
  await page.keyboard.press('Escape');
  await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the game after the preview');
  assert.equal(await page.$eval('#menubar', (m) => getComputedStyle(m).visibility), 'visible');

  // In a round the print command does nothing, and the browser's print has no page.
  await page.keyboard.press('Space');
  await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'the board');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Control');
  await waitFor(async () => !/\S/.test((await pdfText(page, dir, 'round')).text), 'an empty printed page');
  assert.equal(await page.evaluate(() => window.quorbyPrints), 1);
  assert.deepEqual(page.errors, []);
});
