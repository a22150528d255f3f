// The page's menu bar and dialogs as a player uses them: the menus by mouse, by their access letters
// and from the keyboard as on the desktop (a tap of Alt, F10, the arrows),
// with the print entries' enabled states, the About box above a round that goes on behind it, the stored
// preview page count read and written under the desktop's rules, and File > Exit ending the run.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BLACK, HELP_BACK, canvasBox, openPage, share, shot, startSite, waitFor } from './harness.mjs';

const SETTING = 'Local AppWizard-Generated Applications/Quorby/Settings/PreviewPages';

async function altKey(page, code) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(code);
  await page.keyboard.up('Alt');
}

const menuItems = (page) => page.$$eval('.menu-popup:not([hidden]) .menu-item',
  (items) => items.map((i) => [i.textContent, i.classList.contains('disabled')]));

test('the menus, the About box during a round, and File > Exit', async (t) => {
  const site = await startSite(t);
  const page = await openPage(site);
  const box = await canvasBox(page);
  const client = [box.left, box.top, box.left + box.width, box.top + box.height];
  await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');

  // The File menu by mouse: its entries, with the shortcut, all enabled on the instruction screen.
  await page.click('.menu-title');
  assert.deepEqual(await menuItems(page), [['Print...Ctrl+P', false], ['Print Preview', false], ['Exit', false]]);
  assert.equal(await page.$$eval('.menu-popup:not([hidden]) > *', (e) => e[0].className), 'menu-separator');
  // Escape leaves the menu for its selected title, as on the desktop, and then the bar.
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');

  // In a round the print entries are disabled.
  await page.keyboard.press('Space');
  await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'the board');
  await altKey(page, 'KeyF');
  assert.deepEqual(await menuItems(page), [['Print...Ctrl+P', true], ['Print Preview', true], ['Exit', false]]);
  // A click on a disabled entry leaves the menu open, as on the desktop.
  await page.click('.menu-popup:not([hidden]) .menu-item');
  assert.equal((await menuItems(page)).length, 3);
  await page.keyboard.press('Escape');

  // Help > About Quorby... by its access letters; the round goes on behind the box.
  await altKey(page, 'KeyH');
  await page.keyboard.press('KeyA');
  const about = await waitFor(() => page.$('.dialog'), 'the About box');
  assert.equal(await about.$eval('.dialog-caption', (c) => c.textContent), 'About Quorby');
  const texts = await about.$$eval('p', (ps) => ps.map((p) => p.textContent));
  assert.equal(texts[0], 'Quorby Version D611');
  assert.ok(await about.$('canvas'), 'the icon');
  const before = await shot(page, 'about');
  await waitFor(async () => {
    const now = await shot(page);
    // The numbers are erased and drawn again at other cells behind the box.
    for (let y = client[1] + 60; y < client[3] - 60; y += 4) {
      for (let x = client[0] + 110; x < client[2] - 50; x += 4) if (now.at(x, y).join() !== before.at(x, y).join()) return true;
    }
    return false;
  }, 'the round going on behind the About box');
  await page.keyboard.press('Enter');
  await waitFor(async () => (await page.$('.dialog')) === null, 'the About box closed');

  // File > Exit ends the run; a count that was never stored is not written.
  await altKey(page, 'KeyF');
  await page.keyboard.press('KeyX');
  await waitFor(() => page.$eval('#ended', (e) => !e.hidden), 'the end of the run');
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), SETTING), null);
  assert.deepEqual(page.errors, []);
});

// The orderly ends: File > Exit, and leaving the page, which is the desktop's closing of the window.
const ends = {
  'File > Exit': async (page) => {
    await altKey(page, 'KeyF');
    await page.keyboard.press('KeyX');
    await waitFor(() => page.$eval('#ended', (e) => !e.hidden), 'the end of the run');
  },
  'leaving the page': (page) => page.goto('about:blank'),
};

test('the preview starts from the stored page count and a changed count is written at the end', async (t) => {
  const site = await startSite(t);
  for (const [end, finish] of Object.entries(ends)) {
    const page = await openPage(site, { before: (p) => p.evaluateOnNewDocument((k) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem(k, '2');
        sessionStorage.setItem('seeded', '1');
      }
    }, SETTING) });
    const box = await canvasBox(page);
    const client = [box.left, box.top, box.left + box.width, box.top + box.height];
    await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');
    await altKey(page, 'KeyF');
    await page.keyboard.press('KeyV');
    await waitFor(() => page.$eval('#preview', (p) => !p.hidden), 'the preview');
    const states = () => page.$$eval('#preview-bar button', (bs) => Object.fromEntries(bs.map((b) => [b.textContent, b.disabled])));
    // Two page slots from the stored 2: One Page is offered; Two Pages is not, for a job of one page.
    assert.deepEqual(await states(), { 'Print...': false, 'Zoom In': false, 'Zoom Out': true, 'One Page': false,
      'Two Pages': true, Close: false });
    await altKey(page, 'KeyO');
    await waitFor(async () => (await states())['One Page'] === true, 'one page slot');
    await page.keyboard.press('Escape');
    await waitFor(() => page.$eval('#preview', (p) => p.hidden), 'the preview closed');
    assert.deepEqual(page.errors, []);
    await finish(page);
    const reader = await site.browser.newPage();
    await reader.goto(`${site.url}?mute=1`);
    assert.equal(await reader.evaluate((k) => localStorage.getItem(k), SETTING), '1', end);
    await Promise.all([page.close(), reader.close()]);
  }
});

// Where the bar stands: the selected title, the open menu's title and its lit entry.
const barState = (page) => page.evaluate(() => {
  const title = (sel) => { const t = document.querySelector(sel); return t ? t.textContent : null; };
  const active = document.querySelector('.menu-popup:not([hidden]) .menu-item.active:not(.disabled) span');
  return { selected: title('.menu-title.selected'), open: title('.menu-title.open'), active: active ? active.textContent : null };
});
const idle = { selected: null, open: null, active: null };
const selected = (name) => ({ selected: name, open: null, active: null });
const opened = (name, active) => ({ selected: null, open: name, active });

test('the menu bar from the keyboard, as on the desktop', async (t) => {
  const site = await startSite(t);
  const page = await openPage(site);
  const box = await canvasBox(page);
  const client = [box.left, box.top, box.left + box.width, box.top + box.height];
  await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');
  // Whether the page kept each key from the browser, seen after the page's own handler.
  await page.evaluate(() => {
    window.kept = [];
    window.addEventListener('keydown', (e) => window.kept.push(`${e.key}:${e.defaultPrevented}`));
  });
  const kept = async () => page.evaluate(() => window.kept.splice(0).pop());

  // The access letters are underlined, as on the desktop.
  assert.deepEqual(await page.$$eval('.menu-title u', (us) => us.map((u) => u.textContent)), ['F', 'H']);
  assert.deepEqual(await page.$$eval('.menu-item u', (us) => us.map((u) => u.textContent)), ['P', 'v', 'x', 'A']);

  // A tap of Alt selects the first title; the arrows move along the titles and around the end; Down opens
  // the selected menu at its first entry; Escape goes back to the title, and again leaves the bar.
  const steps = [
    ['Alt', selected('File')], ['ArrowRight', selected('Help')], ['ArrowRight', selected('File')],
    ['ArrowLeft', selected('Help')], ['ArrowDown', opened('Help', 'About Quorby...')],
    ['ArrowLeft', opened('File', 'Print...')], ['ArrowUp', opened('File', 'Exit')], ['ArrowDown', opened('File', 'Print...')],
    ['Escape', selected('File')], ['Escape', idle],
    // F10 selects as Alt does, and leaves again; so does a tap of Alt; Space and a letter open menus.
    ['F10', selected('File')], ['F10', idle], ['F10', selected('File')], ['Alt', idle],
    ['F10', selected('File')], ['Space', opened('File', 'Print...')], ['Escape', selected('File')],
    ['KeyH', opened('Help', 'About Quorby...')],
    // Alt in an open menu closes it and leaves the bar; its release selects nothing.
    ['Alt', idle],
  ];
  for (const [key, expected] of steps) {
    await page.keyboard.press(key);
    assert.deepEqual(await barState(page), expected, `after ${key}`);
  }
  // None of those keys reached the game: the instruction screen is still there.
  assert.ok(share(await shot(page), client, HELP_BACK) > 0.5);

  // The browser's own keys stay the browser's while a menu is open; Alt, as ever, leaves the menus.
  await altKey(page, 'KeyF');
  for (const keys of [['Control', 'KeyN'], ['Control', 'KeyW'], ['Alt', 'F4']]) {
    await page.keyboard.down(keys[0]);
    await page.keyboard.press(keys[1]);
    assert.match(await kept(), /:false$/, keys.join('+'));
    await page.keyboard.up(keys[0]);
  }
  assert.deepEqual(await barState(page), idle);

  // Enter runs the active entry: Help > About Quorby...
  await page.keyboard.press('F10');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Enter');
  await waitFor(() => page.$('.dialog'), 'the About box');
  await page.keyboard.press('Enter');
  await waitFor(async () => (await page.$('.dialog')) === null, 'the About box closed');
  assert.deepEqual(await barState(page), idle);

  // In a round the print entries are disabled: the keys pass them by, and their letters run nothing.
  await page.keyboard.press('Space');
  await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'the board');
  await altKey(page, 'KeyF');
  assert.deepEqual(await barState(page), opened('File', 'Exit'));
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(await barState(page), opened('File', 'Exit'));
  await page.keyboard.press('KeyP');
  assert.deepEqual(await barState(page), opened('File', null), 'a disabled entry is current but not lit');
  assert.equal(await page.$eval('#preview', (p) => p.hidden), true);
  // A click on the game leaves the bar.
  await page.keyboard.press('Escape');
  assert.deepEqual(await barState(page), selected('File'));
  await page.mouse.click(client[0] + 5, client[3] - 5);
  assert.deepEqual(await barState(page), idle);
  // The right button opens no menu of the browser's over the game, which has none either.
  await page.evaluate(() => window.addEventListener('contextmenu', (e) => { window.menuKept = e.defaultPrevented; }));
  await page.mouse.click(client[0] + 5, client[3] - 5, { button: 'right' });
  assert.equal(await waitFor(() => page.evaluate(() => window.menuKept), 'the context menu event'), true);
  // Another window taking the keyboard leaves the bar.
  await page.keyboard.press('F10');
  assert.deepEqual(await barState(page), selected('File'));
  await (await site.browser.newPage()).bringToFront();
  await waitFor(async () => (await barState(page)).selected === null, 'the bar left for another window');
  assert.deepEqual(page.errors, []);
});
