// After the first visit the site plays offline: the service worker has kept every file, so a reload with
// the network gone shows the instruction screen, and Space still starts a round. The manifest names the
// game and its icon.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { BLACK, HELP_BACK, canvasBox, openPage, share, shot, startSite, waitFor } from './harness.mjs';

test('a reload while offline plays from the stored site', async (t) => {
  const site = await startSite(t);
  const page = await openPage(site);
  const box = await canvasBox(page);
  const client = [box.left, box.top, box.left + box.width, box.top + box.height];
  await waitFor(async () => share(await shot(page), client, HELP_BACK) > 0.5, 'the instruction screen');
  // The worker has stored the site once it is active; it takes the page over as it activates.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await waitFor(() => page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker');

  await page.setOfflineMode(true);
  site.server.close();
  await page.reload();
  await waitFor(async () => share(await shot(page, 'offline'), client, HELP_BACK) > 0.5, 'the instruction screen offline');
  await page.keyboard.press('Space');
  await waitFor(async () => share(await shot(page), client, BLACK) > 0.4, 'a round offline');

  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(manifest.name, 'Quorby');
  assert.ok(manifest.icons.some((i) => i.src === 'quorby-256.png'));
  assert.deepEqual(page.errors, []);
});
