// What the site tests share: the site served on localhost, headless Chromium from the system through
// puppeteer-core (a fresh profile each time), the page's pixels read from real screenshots, waiting with
// a generous deadline, and the replica game that knows the deal.
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/web/serve.mjs';

export const SITE_DIR = process.env.QUORBY_SITE_DIR;
if (!SITE_DIR) throw new Error('QUORBY_SITE_DIR names no site: run the tests through ctest in the web build');
const CHROMIUM = process.env.QUORBY_CHROMIUM || 'chromium';
const DEADLINE_MS = 30000;

// The screens' background colours, as RGB.
export const HELP_BACK = [255, 230, 220];
export const PLAY_BACK = [255, 228, 255];
export const RECAP_BACK = [240, 255, 240];
export const BLACK = [0, 0, 0];
export const TEST_TIME = 1700000000;

export async function startSite(t) {
  const server = await serve(SITE_DIR);
  const profile = mkdtempSync(join(tmpdir(), 'quorby-web-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`, '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout: 120000 });
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { browser, url, server };
}

// The same served site in headless Firefox (puppeteer over WebDriver BiDi), for the tests that check the
// game plays there too.
export async function startFirefoxSite(t) {
  const server = await serve(SITE_DIR);
  const profile = mkdtempSync(join(tmpdir(), 'quorby-web-firefox-'));
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.QUORBY_FIREFOX || 'firefox-esr',
    headless: true, userDataDir: profile, protocolTimeout: 120000 });
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  return { browser, url: `http://127.0.0.1:${server.address().port}/`, server };
}

// Opens the site in a page of the viewport (with a touch screen when `touch`), with `query` (e.g.
// "?mute=1"); errors of the page fail the test.
export async function openPage(site, { query = `?time=${TEST_TIME}&mute=1`, width = 1024, height = 762, dpr = 1,
  touch = false, before } = {}) {
  const page = await site.browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport({ width, height, deviceScaleFactor: dpr, hasTouch: touch });
  if (before) await before(page);
  await page.goto(site.url + query);
  await waitFor(async () => (await canvasBox(page)).width > 0, 'the game canvas');
  return page;
}

// Polls `probe` until it answers something truthy, or fails after the deadline; `what` (a text, or a
// function that gives one) names what was awaited.
export async function waitFor(probe, what, deadline = DEADLINE_MS) {
  const end = Date.now() + deadline;
  for (;;) {
    const answer = await probe();
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`timed out waiting for ${typeof what === 'function' ? what() : what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// ---- Pixels: a screenshot decoded (8-bit RGBA or RGB PNG, as Chromium writes them).
function unfilter(raw, width, height, bpp) {
  const stride = width * bpp;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const type = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (type === 1) v += a;
      else if (type === 2) v += b;
      else if (type === 3) v += (a + b) >> 1;
      else if (type === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 0xff;
    }
  }
  return out;
}

export function decodePng(png) {
  let pos = 8;
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colourType = data[9];
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + length;
  }
  const bpp = colourType === 6 ? 4 : 3;
  const pixels = unfilter(inflateSync(Buffer.concat(idat)), width, height, bpp);
  return {
    width, height,
    at(x, y) {
      const i = (y * width + x) * bpp;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

export async function shot(page, save) {
  const png = Buffer.from(await page.screenshot({ type: 'png', captureBeyondViewport: false }));
  if (save && process.env.QUORBY_WEB_SHOTS) {
    const { writeFileSync } = await import('node:fs');
    writeFileSync(join(process.env.QUORBY_WEB_SHOTS, `${save}.png`), png);
  }
  return decodePng(png);
}

export const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// The share of the rectangle's pixels that have the colour; rc in screenshot pixels.
export function share(image, rc, colour) {
  let hits = 0, all = 0;
  for (let y = rc[1]; y < rc[3]; y += 2) {
    for (let x = rc[0]; x < rc[2]; x += 2) {
      ++all;
      if (same(image.at(x, y), colour)) ++hits;
    }
  }
  return all === 0 ? 0 : hits / all;
}

// Whether any pixel inside the rectangle differs from the colour.
export function drawnOn(image, rc, colour) {
  for (let y = rc[1]; y < rc[3]; ++y) {
    for (let x = rc[0]; x < rc[2]; ++x) {
      if (!same(image.at(x, y), colour)) return true;
    }
  }
  return false;
}

// The game canvas: where it lies in CSS pixels and its size in device pixels.
export async function canvasBox(page) {
  return page.$eval('#game', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height, width: c.width, height: c.height };
  });
}

// ---- The replica game (tests/web/replica.cpp), at a logical client size.
export async function replicaGame(width, height, time = TEST_TIME) {
  const factory = createRequire(import.meta.url)(process.env.QUORBY_REPLICA);
  const m = await factory();
  m.ccall('replica_start', null, ['number', 'number', 'number'], [width, height, time]);
  return {
    space: () => m.ccall('replica_space', null, [], []),
    tick: () => m.ccall('replica_tick', null, [], []),
    click: (x, y) => m.ccall('replica_click', null, ['number', 'number'], [x, y]),
    state: () => JSON.parse(m.ccall('replica_state', 'string', [], [])),
    cue: (id) => {
      const n = m.ccall('replica_cue_size', 'number', ['number'], [id]);
      const p = m.ccall('replica_cue', 'number', ['number'], [id]);
      return Buffer.from(m.HEAPU8.subarray(p, p + n));
    },
  };
}

export const centre = (rc) => [Math.floor((rc[0] + rc[2]) / 2), Math.floor((rc[1] + rc[3]) / 2)];
