// The web site's budgets: the whole site gzipped, and the time to its first painted canvas pixel as a
// ratio to a bare page that draws the same instruction text on a canvas (bare.html), the two loaded in
// turn in fresh browser contexts (no cache, no service worker) of one headless Chromium.
// Usage: node bench/web/budgets.mjs [SITE_DIR] [RUNS]   (default build-web/site, 9 runs of each)
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { serve } from '../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(join(here, '../../tests/web/package.json'))('puppeteer-core');
const site = process.argv[2] || join(here, '../../build-web/site');
const runs = Number(process.argv[3] || 9);
const SIZE_BUDGET = 200 * 1024;
const FIRST_PIXEL_BUDGET = 1.2;

let total = 0;
for (const f of readdirSync(site)) total += gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
console.log(`site gzipped: ${(total / 1024).toFixed(1)} KiB (budget ${SIZE_BUDGET / 1024} KiB)`);


// The bare page is served beside the site, so both load the same face from the same server.
const root = mkdtempSync(join(tmpdir(), 'quorby-bench-'));
for (const f of readdirSync(site)) copyFileSync(join(site, f), join(root, f));
copyFileSync(join(here, 'bare.html'), join(root, 'bare.html'));
// The bare page's one script: the game's instruction texts as the web build wrote them, and the drawing.
const anchorText = join(site, '..', 'bench', 'web', 'bare-text.js');
writeFileSync(join(root, 'bare.js'), readFileSync(anchorText, 'utf8') + readFileSync(join(here, 'bare.js'), 'utf8'));
const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'quorby-bench-profile-'));
const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const chromium = process.env.QUORBY_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });

// Every frame, the canvas's middle pixel: the time it first shows the instruction screen's background,
// which both pages paint first.
function watchFirstPixel() {
  const check = () => {
    const c = document.querySelector('canvas');
    if (c && c.width > 0) {
      const g = c.getContext('2d');
      const p = g.getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
      if (p[0] === 255 && p[1] === 230 && p[2] === 220) {
        window.firstPixel = performance.now();
        return;
      }
    }
    requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}

async function firstPixel(path) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 762 });
  await page.evaluateOnNewDocument(watchFirstPixel);
  await page.goto(base + path);
  await page.waitForFunction(() => window.firstPixel !== undefined, { timeout: 60000 });
  const t = await page.evaluate(() => window.firstPixel);
  await context.close();
  return t;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const bare = [], game = [];
for (let i = 0; i < runs; ++i) {
  bare.push(await firstPixel('bare.html'));
  game.push(await firstPixel('index.html?mute=1'));
}
const ratio = median(game) / median(bare);
console.log(`first canvas pixel: site ${median(game).toFixed(1)} ms, bare page ${median(bare).toFixed(1)} ms ` +
  `(medians of ${runs}): ratio ${ratio.toFixed(2)} (budget ${FIRST_PIXEL_BUDGET})`);
await browser.close();
server.close();
rmSync(root, { recursive: true, force: true });
rmSync(profile, { recursive: true, force: true });
process.exitCode = total <= SIZE_BUDGET && ratio <= FIRST_PIXEL_BUDGET ? 0 : 1;
