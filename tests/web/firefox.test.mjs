// The site plays in Firefox as in Chromium: the instruction screen in the shipped face, Space and the
// round's board, a click on the prime that scores, the printed page kept for the browser's print, and
// the menu bar from the keyboard.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  BLACK, HELP_BACK, canvasBox, centre, openPage, replicaGame, share, shot, startFirefoxSite, waitFor,
} from './harness.mjs';

test('a round in Firefox', async (t) => {
  const site = await startFirefoxSite(t);
  const page = await openPage(site);
  const box = await canvasBox(page);
  const client = [box.left, box.top, box.left + box.width, box.top + box.height];
  await waitFor(async () => share(await shot(page, 'firefox-first'), client, HELP_BACK) > 0.5, 'the instruction screen');
  assert.match(await page.title(), /^Quorby - .* -- Version D611$/);
  await waitFor(() => page.$eval('#printed-page', (p) => /This game is about/.test(p.textContent)), 'the printed page');

  const game = await replicaGame(box.width, box.height);
  await page.keyboard.press(' ');
  game.space();
  const state = game.state();
  await waitFor(async () => share(await shot(page, 'firefox-round'), client, BLACK) > 0.4, 'the board after Space');
  const [x, y] = centre(state.prime);
  const before = await shot(page);
  await page.mouse.click(box.left + x, box.top + y);
  const rc = state.scoreValue;
  await waitFor(async () => {
    const now = await shot(page);
    for (let yy = box.top + rc[1]; yy < box.top + rc[3]; ++yy) {
      for (let xx = box.left + rc[0]; xx < box.left + rc[2]; ++xx) {
        if (now.at(xx, yy).join() !== before.at(xx, yy).join()) return true;
      }
    }
    return false;
  }, 'the score after a click on the prime');
  // A tap of Alt selects the menu bar, as in Chromium; Down opens the File menu.
  await page.keyboard.press('Alt');
  await waitFor(() => page.$('.menu-title.selected'), 'the selected title');
  await page.keyboard.press('ArrowDown');
  await waitFor(() => page.$('.menu-popup:not([hidden]) .menu-item.active'), 'the File menu');
  assert.deepEqual(page.errors, []);
});
