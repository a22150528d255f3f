// What the page's messages say, character for character: the desktop's test settings as the address's
// parameters, read under the desktop's rules, with a time that is none said above a game that plays on;
// and every message path of the web back end (the game's Latin-1 texts, a UTF-8 warning) in the page's
// own dialogs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import {
  BLACK, HELP_BACK, SITE_DIR, TEST_TIME, canvasBox, openPage, share, shot, startSite, waitFor,
} from './harness.mjs';

const notATime = (value) => `?time="${value}" is not a whole number of seconds; the clock is not fixed`;

// The dialog on top: its caption and text, as shown.
async function dialogText(page) {
  const dialog = await waitFor(() => page.$('.dialog'), 'a message box');
  return [await dialog.$eval('.dialog-caption', (c) => c.innerText), await dialog.$eval('p', (p) => p.innerText)];
}

// Counts the audio contexts the page makes.
const countAudio = (p) => p.evaluateOnNewDocument(() => {
  window.audioContexts = 0;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...args) { super(...args); window.audioContexts += 1; }
  };
});

test('a time parameter that is none is said above the game, which plays on', async (t) => {
  const site = await startSite(t);
  const cases = [
    ['abc', 'abc'],
    ['99999999999999999999', '99999999999999999999'],
    ['12.5', '12.5'],
    ['zo%C3%AB', 'zo\u00eb'], // the browser hands the game UTF-8
  ];
  for (const [query, shown] of cases) {
    const page = await openPage(site, { query: `?time=${query}&mute=1` });
    assert.deepEqual(await dialogText(page), ['Quorby', notATime(shown)], query);
    assert.ok(await page.$('.dialog .warning-icon'));
    await page.keyboard.press('Enter');
    await waitFor(async () => (await page.$('.dialog')) === null, 'the message box closed');
    const box = await canvasBox(page);
    const client = [box.left, box.top, box.left + box.width, box.top + box.height];
    await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');
    if (query === 'abc') {
      await page.keyboard.press('Space');
      await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'the board');
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('the mute parameter mutes for any value but empty and 0, as QUORBY_MUTE does', async (t) => {
  const site = await startSite(t);
  for (const [mute, contexts] of [['1', 0], ['yes', 0], ['0', 1], ['', 1]]) {
    const page = await openPage(site, { query: `?time=${TEST_TIME}&mute=${mute}`, before: countAudio });
    const box = await canvasBox(page);
    const client = [box.left, box.top, box.left + box.width, box.top + box.height];
    await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');
    await page.keyboard.press('Space');
    await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'the board');
    assert.equal(await page.$('.dialog'), null, `mute=${mute}: a valid time says nothing`);
    assert.equal(await page.evaluate(() => window.audioContexts), contexts, `mute=${mute}`);
    await page.close();
  }
});

// The page with the probe's program in place of the game's, inline as the game's loader is.
function probePage() {
  const probe = readFileSync(process.env.QUORBY_MESSAGE_PROBE, 'utf8');
  const page = readFileSync(join(SITE_DIR, 'index.html'), 'utf8');
  const program = /<script id="quorby-program">[\s\S]*?<\/script>/;
  assert.match(page, program);
  return page.replace(program, () => `<script id="quorby-program">\n${probe}</script>`);
}

test('every message path shows exactly its characters', async (t) => {
  const site = await startSite(t);
  const body = probePage();
  const page = await openPage(site, { query: '?mute=1', before: async (p) => {
    await p.setRequestInterception(true);
    p.on('request', (r) => (new URL(r.url()).pathname === '/'
      ? r.respond({ contentType: 'text/html; charset=utf-8', body }) : r.continue()));
  } });
  const shown = [
    ['Men\u00fa', 'Caf\u00e9 cr\u00e8me \u00e0 \u00bd prix'], // a game text and caption, Latin-1
    ['Quorby \u00c9t\u00e9', 'Na\u00efve \u00fc \u00a9'], // the application's box, Latin-1
    ['Quorby \u00c9t\u00e9', 'zo\u00eb \u20ac\n\u4e2d'], // a warning in UTF-8, beyond Latin-1, on two lines
  ];
  for (const expected of shown) {
    assert.deepEqual(await dialogText(page), expected);
    await page.keyboard.press('Enter');
    await waitFor(async () => (await page.$$('.dialog')).length === 0 ||
      (await dialogText(page))[1] !== expected[1], 'the next message');
  }
  assert.deepEqual(page.errors, []);
});
