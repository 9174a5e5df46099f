// Screenshots of the end-of-level screens in the web build, in a phone's
// Chromium: the built-in player plays level 13 from a prepared save (the
// desktop script's), crashes, revives through the sandbox ad, completes the
// level, and is offered a reward. The seed and the game seconds of each
// screen come from level_loop_moments.py (the desktop script prints them).
// The page's animation frames are counted and held at the frame of each
// moment, so every picture shows the game at the same game time as the
// headless run of that seed (one frame is 1/60 s there).
//
//   node tests/integration/level_loop/level_loop_screens.mjs OUTPUT_DIR '{"seed": N, "moments": {...}}'
//
// Needs the web build (build/web/site) and the browser test packages.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';

import { launchBrowser, newPhonePage, waitForFirstFrame } from '../../browser/support/browser.mjs';
import { serve } from '../../browser/support/server.mjs';
import { siteDir } from '../../browser/support/site.mjs';

const outputDir = process.argv[2] ?? path.resolve('build/web/screenshots');
mkdirSync(outputDir, { recursive: true });

// Level 13 with coins and a nearly full reward bar, the policy accepted.
const savable = (type, fields) => ({ $type: `${type}, Lanecode`, ...fields });
const gameState = JSON.stringify([
  savable('CurrencySavable', { Value: 1240 }),
  savable('LevelIndexSavable', { Value: 12 }),
  savable('CollectionSavable', { Dictionary: {} }),
  savable('PolicyAcceptedSavable', { Value: true }),
  savable('RewardProgressSavable', { Value: 70 }),
  savable('LastUnlockedCollectibleSavable', { Value: '' }),
]);

const found = JSON.parse(process.argv[3] ?? '{}');
assert.ok(Number.isInteger(found.seed) && found.moments, 'give the seed and moments of level_loop_moments.py');
const moments = Object.entries(found.moments).map(([name, seconds]) => [`loop_${name}`, seconds]);

function holdFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.lanecodeFrames = 0;
  window.lanecodeHoldAt = Infinity;
  window.lanecodeHeld = [];
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      if (window.lanecodeFrames >= window.lanecodeHoldAt) {
        window.lanecodeHeld.push(callback);
        return;
      }
      window.lanecodeFrames += 1;
      callback(time);
    });
  window.lanecodeRelease = () => {
    const held = window.lanecodeHeld;
    window.lanecodeHeld = [];
    for (const callback of held) window.requestAnimationFrame(callback);
  };
}

const server = await serve(siteDir());
const browser = await launchBrowser();
try {
  const { page, errors } = await newPhonePage(browser, { locale: 'en-US' });
  await page.addInitScript(holdFrames);
  await page.addInitScript(({ state, seed }) => {
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: state }));
    // The page assigns Module after this script: give it the player's arguments.
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.arguments = ['--autoplay', '--seed', String(seed)];
      },
    });
  }, { state: gameState, seed: found.seed });
  await page.goto(server.url);
  await waitForFirstFrame(page, 120000);
  for (const [name, seconds] of moments) {
    const frame = Math.round(seconds * 60);
    await page.evaluate((f) => { window.lanecodeHoldAt = f; }, frame);
    await page.waitForFunction(() => window.lanecodeHeld.length > 0, null, { timeout: 600000, polling: 100 });
    await page.screenshot({ path: path.join(outputDir, `${name}.png`) });
    console.log(`${name}: frame ${frame}`);
    await page.evaluate(() => window.lanecodeRelease());
  }
  assert.deepEqual(errors, []);
} finally {
  await browser.close();
  await server.close();
}
