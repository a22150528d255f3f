// The canvas's size in device pixels decides the layout, as the desktop's client size does: below the
// minimum the game stops with its message and the page says it has ended; at a device pixel ratio of 2
// the client is magnified in whole device pixels, so every edge is sharp, and a tap lands on the cell
// under the finger.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  BLACK, HELP_BACK, PLAY_BACK, canvasBox, centre, openPage, replicaGame, same, share, shot, startSite, waitFor,
} from './harness.mjs';

const HELP_FRAME = [255, 210, 190];
const WHITE = [255, 255, 255];
const MIN_SIZE_TEXT = 'Program Abort: This game needs a minimum screen width of 800 and a minimum screen height of 600.';

test('a viewport below the minimum stops the game with its message', async (t) => {
  const site = await startSite(t);
  const page = await openPage(site, { width: 760, height: 600 });
  const dialog = await waitFor(() => page.$('.dialog'), 'the message box');
  assert.equal(await dialog.$eval('.dialog-caption', (c) => c.textContent), 'Quorby');
  assert.equal(await dialog.$eval('p', (p) => p.textContent), MIN_SIZE_TEXT);
  assert.ok(await dialog.$('.warning-icon'));
  // Nothing of the game was drawn: the canvas is still the page's white.
  const box = await canvasBox(page);
  const image = await shot(page, 'min-size');
  assert.ok(same(image.at(box.left + 5, box.top + box.height - 5), WHITE));
  await page.keyboard.press('Enter');
  await waitFor(() => page.$eval('#ended', (e) => !e.hidden), 'the end of the run');
  assert.match(await page.$eval('#ended-text', (e) => e.textContent), /ended.*Reload/);
  // The run is over: keys change nothing any more.
  await page.keyboard.press('Space');
  assert.equal(await page.$('.dialog'), null);
  assert.deepEqual(page.errors, []);
});

test('at a device pixel ratio of 2 the client is magnified onto whole device pixels', async (t) => {
  const site = await startSite(t);
  const page = await openPage(site, { dpr: 2, touch: true });
  // The canvas takes its device size once the page has laid it out.
  const box = await waitFor(async () => {
    const b = await canvasBox(page);
    return b.width === Math.round(b.cssWidth * 2) && b.height === Math.round(b.cssHeight * 2) && b;
  }, 'the canvas at twice its CSS size');
  const left = box.left * 2, top = Math.round(box.top * 2);
  const client = [left, top, left + box.width, top + box.height];
  await waitFor(async () => share(await shot(page, 'dpr2'), client, HELP_BACK) > 0.5, 'the instruction screen');
  // 2048 x 1482 device pixels are 1658 x 1200 logical ones: each logical pixel is 1.235 device pixels,
  // and the client's one-pixel frame covers device pixels 0 and 1 exactly.
  const image = await shot(page);
  const y = top + Math.floor(box.height / 2);
  assert.ok(same(image.at(left, y), HELP_FRAME));
  assert.ok(same(image.at(left + 1, y), HELP_FRAME));
  assert.ok(same(image.at(left + 2, y), HELP_BACK));

  // The board's play area is black up to a sharp edge: along a row no pixel lies between the colours.
  await page.keyboard.press('Space');
  await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'the board');
  const board = await shot(page, 'dpr2-board');
  const row = top + Math.floor(box.height * 0.8); // below the scoreboard
  let edge = -1;
  for (let x = left + 2; x < left + box.width / 3; ++x) {
    const p = board.at(x, row);
    assert.ok(same(p, PLAY_BACK) || same(p, BLACK), `pixel ${x} is ${p}`);
    if (edge < 0 && same(p, BLACK)) edge = x;
  }
  assert.ok(edge > left, 'the play area begins left of the canvas third');

  // A tap on the prime scores: the layout is the logical client's, the tap in CSS pixels.
  const factor = Math.max(box.width / 1920, box.height / 1200);
  const game = await replicaGame(Math.floor(box.width / factor), Math.floor(box.height / factor));
  game.space();
  const [px, py] = centre(game.state().prime);
  await page.touchscreen.tap(box.left + (px * factor) / 2, box.top + (py * factor) / 2);
  game.click(px, py);
  assert.ok(game.state().score > 0);
  const score = game.state().scoreValue.map((v) => Math.round(v * factor));
  await waitFor(async () => {
    const now = await shot(page);
    for (let yy = top + score[1]; yy < top + score[3]; yy += 2) {
      for (let xx = left + score[0]; xx < left + score[2]; xx += 2) if (!same(now.at(xx, yy), board.at(xx, yy))) return true;
    }
    return false;
  }, 'the score after a tap on the prime');
  assert.deepEqual(page.errors, []);
});
