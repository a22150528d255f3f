// A whole game in the browser as a player plays it: the first screen, Space and a round, the tick, a
// wrong click and clicks on the prime, the recap after the 20th round and its printed results; and
// every cue really played, taken from a tap on the page's audio graph and compared with the cue's own
// bytes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import {
  BLACK, HELP_BACK, PLAY_BACK, RECAP_BACK, TEST_TIME, canvasBox, centre, drawnOn, openPage, replicaGame, share,
  shot, startSite, waitFor,
} from './harness.mjs';

const ROUNDS = 20;
const STATE_RECAP = 8;

// Inserted before the page's own script: every node that connects to the speakers is also connected to
// a tap on the audio thread (an AudioWorklet), which hands back each non-silent block with its frame.
// A source starts once its tap is in place.
function installAudioTap() {
  window.quorbyTap = [];
  const code = "registerProcessor('quorby-tap', class extends AudioWorkletProcessor {" +
    " constructor() { super(); this.port.postMessage('ready'); } process(inputs) {" +
    ' const c = inputs[0] && inputs[0][0];' +
    ' if (c && c.some((v) => v !== 0)) this.port.postMessage({ frame: currentFrame, samples: Array.from(c) });' +
    ' return true; } });';
  const url = `data:text/javascript,${encodeURIComponent(code)}`;
  const connect = AudioNode.prototype.connect;
  const start = AudioBufferSourceNode.prototype.start;
  AudioNode.prototype.connect = function tapped(target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const ctx = this.context;
      // The tap is in place once its processor runs on the audio thread and says so.
      ctx.quorbyTap = ctx.quorbyTap || ctx.audioWorklet.addModule(url).then(() => new Promise((resolve) => {
        const node = new AudioWorkletNode(ctx, 'quorby-tap', { numberOfOutputs: 0 });
        node.port.onmessage = (e) => (e.data === 'ready' ? resolve(node) : window.quorbyTap.push(e.data));
      }));
      this.quorbyTapped = ctx.quorbyTap.then((node) => connect.call(this, node));
    }
    return result;
  };
  AudioBufferSourceNode.prototype.start = function tappedStart(...args) {
    if (!this.quorbyTapped) return start.apply(this, args);
    this.quorbyTapped.then(() => start.apply(this, args));
    return undefined;
  };
}

// A cue's samples as the graph carries them, without the silence at either end.
function cueSamples(image) {
  let pos = 12, format = null, data = null;
  while (pos + 8 <= image.length) {
    const id = image.toString('latin1', pos, pos + 4);
    const size = image.readUInt32LE(pos + 4);
    if (id === 'fmt ') format = { bits: image.readUInt16LE(pos + 22) };
    if (id === 'data') { data = image.subarray(pos + 8, pos + 8 + size); break; }
    pos += 8 + size + (size & 1);
  }
  const samples = [];
  if (format.bits === 8) for (const b of data) samples.push((b - 128) / 128);
  else for (let i = 0; i + 1 < data.length; i += 2) samples.push(data.readInt16LE(i) / 32768);
  const f32 = Float32Array.from(samples);
  let a = 0, b = f32.length;
  while (a < b && f32[a] === 0) ++a;
  while (b > a && f32[b - 1] === 0) --b;
  return f32.subarray(a, b);
}

// The tapped blocks as one stream (silence where nothing was recorded).
function tappedStream(blocks) {
  if (blocks.length === 0) return new Float32Array(0);
  const last = blocks[blocks.length - 1];
  const stream = new Float32Array(last.frame + last.samples.length);
  for (const b of blocks) stream.set(b.samples, b.frame);
  return stream;
}

function findFrom(stream, wanted, from) {
  outer: for (let i = from; i + wanted.length <= stream.length; ++i) {
    for (let k = 0; k < wanted.length; ++k) if (stream[i + k] !== wanted[k]) continue outer;
    return i;
  }
  return -1;
}

// The cells whose text rectangle shows anything but black, on the screenshot.
function litCells(image, game, box) {
  const lit = [];
  const play = game.playArea;
  const cw = Math.floor((play[2] - play[0]) / 7), ch = Math.floor((play[3] - play[1]) / 7);
  for (let i = 0; i < 7; ++i) {
    for (let j = 0; j < 7; ++j) {
      const l = play[0] + j * cw, t = play[1] + i * ch;
      const rc = [box.left + l + 4, box.top + t + 4, box.left + l + cw - 4, box.top + t + ch - 4];
      if (drawnOn(image, rc, BLACK)) lit.push([l, t, l + cw, t + ch].join());
    }
  }
  return lit.sort().join(' ');
}

const litOf = (state) => state.lit.map((rc) => rc.join()).sort().join(' ');
const onScreen = (box, rc) => [box.left + rc[0], box.top + rc[1], box.left + rc[2], box.top + rc[3]];

test('a game from the first screen to the recap, with every cue heard', async (t) => {
  const site = await startSite(t);
  const page = await openPage(site, { query: `?time=${TEST_TIME}`, before: async (p) => {
    await p.evaluateOnNewDocument(installAudioTap);
    await p.evaluateOnNewDocument(() => { window.print = () => { window.quorbyPrinted = true; }; });
  } });
  const box = await canvasBox(page);
  const client = [box.left, box.top, box.left + box.width, box.top + box.height];

  await waitFor(async () => share(await shot(page, 'first-screen'), client, HELP_BACK) > 0.5, 'the instruction screen');
  assert.match(await page.title(), /^Quorby - .* -- \d+\/\d+\/\d\d \d+:\d\d:\d\d -- Version D611$/);

  const game = await replicaGame(box.width, box.height);
  await page.keyboard.press('Space');
  game.space();
  let state = game.state();
  const play = onScreen(box, state.playArea);
  await waitFor(async () => share(await shot(page), play, BLACK) > 0.8, 'the board after Space');
  assert.ok(share(await shot(page, 'round'), [box.left, box.top, play[0] - 2, box.top + box.height], PLAY_BACK) > 0.5);

  for (let round = 1; round <= ROUNDS; ++round) {
    // The showing on screen: two screenshots in a row that agree, with seven numbers drawn.
    let lit = '';
    await waitFor(async () => {
      const first = litCells(await shot(page), state, box);
      lit = litCells(await shot(page), state, box);
      return first === lit && lit.split(' ').length === 7;
    }, `the numbers of round ${round}`);
    if (round === 1) {
      // The tick: the numbers are erased and drawn again at other cells.
      const before = lit;
      await waitFor(async () => {
        lit = litCells(await shot(page), state, box);
        return lit !== before && lit.split(' ').length === 7;
      }, 'the second showing of round 1');
      game.tick();
      state = game.state();
      assert.equal(state.points, 6);
    }
    // A slow machine may have let the game show the numbers again; the replica follows.
    for (let tick = 0; tick < 7 && litOf(state) !== lit; ++tick) {
      game.tick();
      state = game.state();
    }
    assert.equal(litOf(state), lit, `the replica deals the page's numbers in round ${round}`);
    const before = await shot(page);
    // Round 1: a number that is not the prime, for the wrong cue; then the prime.
    const target = round === 1 ? state.lit.find((rc) => rc.join() !== state.prime.join()) : state.prime;
    const [x, y] = centre(target);
    await page.mouse.click(box.left + x, box.top + y);
    game.click(x, y);
    const next = game.state();
    // The click is taken when its box changes: the score after the first prime, the round number
    // before the last round; the recap after it.
    const changed = async (rc) => {
      const now = await shot(page);
      for (let yy = rc[1]; yy < rc[3]; ++yy) {
        for (let xx = rc[0]; xx < rc[2]; ++xx) if (now.at(xx, yy).join() !== before.at(xx, yy).join()) return true;
      }
      return false;
    };
    if (round === 2) {
      await waitFor(() => changed(onScreen(box, state.scoreValue)), 'the score after a click on the prime');
      assert.ok(next.score > 0);
    }
    if (round < ROUNDS) await waitFor(() => changed(onScreen(box, state.roundValue)), `round ${round + 1}`);
    state = next;
  }
  assert.equal(state.state, STATE_RECAP);
  await waitFor(async () => share(await shot(page, 'recap'), client, RECAP_BACK) > 0.4, 'the recap after the last round');

  // The results page: the header's phrase and the table with this game's row, as pdftotext reads them.
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyP');
  await page.keyboard.up('Control');
  await waitFor(() => page.evaluate(() => window.quorbyPrinted === true), 'the print command on the recap');
  const dir = mkdtempSync(join(tmpdir(), 'quorby-game-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  writeFileSync(join(dir, 'results.pdf'), await page.pdf({ preferCSSPageSize: true }));
  const text = execFileSync('pdftotext', ['-layout', join(dir, 'results.pdf'), '-'], { encoding: 'latin1' });
  assert.match(text, /Quorby Version D611 - Run on: .* - Below are your results:/);
  assert.match(text, /Game\s+Scores/);
  assert.match(text, new RegExp(`\\b1\\s+${state.score}\\s+${state.score}\\s+${state.score}\\s+\\d+`));

  // Each of the three cues came through the audio graph whole, sample for sample. (A loaded machine's
  // audio thread may drop a block now and then, so not every single playing is asked for.)
  const cues = [...new Set(state.cues)].sort();
  assert.deepEqual(cues, [101, 102, 104]);
  let missing = [];
  await waitFor(async () => {
    const s = tappedStream(await page.evaluate(() => window.quorbyTap));
    missing = cues.filter((id) => findFrom(s, cueSamples(game.cue(id)), 0) < 0);
    return missing.length === 0;
  }, () => `every cue through the audio graph (missing: ${missing})`);
  assert.deepEqual(page.errors, []);
});
