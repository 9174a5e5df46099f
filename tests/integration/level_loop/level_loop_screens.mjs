// Screenshots of the end-of-level screens in the web build, in a phone's
// Chromium: the built-in player plays level 13 from a prepared save (the
// desktop script's), crashes, revives through the sandbox ad, completes the
// level, and is offered a reward. The seed comes from level_loop_moments.py
// (the desktop script prints it). The page follows its own run through the
// event log on standard output and holds the animation frames at the moment
// each screen is up, counted from the event that brought it (the same
// moments as level_loop_moments.py picks), so no picture depends on how many
// animation frames the page ran before the game's first.
//
//   node tests/integration/level_loop/level_loop_screens.mjs OUTPUT_DIR '{"seed": N, ...}'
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
assert.ok(Number.isInteger(found.seed), 'give the seed that level_loop_moments.py prints');

// Each moment: the event that brings the screen (its first delivery, after
// the moment or event named in `after`, with these fields), and the game
// seconds after it at which the picture is taken.
const moments = [
  { name: 'loop_revive', event: 'LevelFinished', fields: { LevelResult: 'Failed' }, seconds: 0.5 },
  { name: 'loop_sandbox_ad', event: 'AdStarted', after: 'loop_revive', seconds: 2.5 },
  { name: 'loop_sandbox_ad_close', event: 'AdStarted', after: 'loop_revive', seconds: 5.3 },
  { name: 'loop_summary', event: 'LevelSummaryStarted', after: 'ReviveUsed', seconds: 2.2 },
  { name: 'loop_reward', event: 'RewardPanelRequested', seconds: 0.7 },
];

// In the page: counts the animation frames (the game's are the only ones),
// reads the event lines the game prints, and holds the frames once the
// game has drawn the frame of the earliest moment due.
function followRun(moments) {
  const raf = window.requestAnimationFrame.bind(window);
  const seen = new Set();
  window.lanecodeFrames = 0;
  window.lanecodeDue = [];
  window.lanecodeHeld = [];
  window.lanecodeHolding = null;
  window.lanecodeTriggered = [];
  window.lanecodeOnEvent = (entry) => {
    for (const m of moments) {
      if (window.lanecodeTriggered.includes(m.name) || entry.event !== m.event) continue;
      if (m.after && !seen.has(m.after)) continue;
      if (!Object.entries(m.fields ?? {}).every(([k, v]) => entry.fields[k] === v)) continue;
      window.lanecodeTriggered.push(m.name);
      seen.add(m.name);
      // The line is printed inside the frame that delivered it: the game's
      // frame entry.frame is the page's frame lanecodeFrames.
      window.lanecodeDue.push({ name: m.name, frame: window.lanecodeFrames + Math.round(m.seconds * 60) });
      window.lanecodeDue.sort((a, b) => a.frame - b.frame);
    }
    seen.add(entry.event);
  };
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      const due = window.lanecodeDue[0];
      if (due && window.lanecodeFrames >= due.frame) {
        window.lanecodeHolding = due.name;
        window.lanecodeHeld.push(callback);
        return;
      }
      window.lanecodeFrames += 1;
      callback(time);
    });
  window.lanecodeRelease = () => {
    window.lanecodeDue.shift();
    window.lanecodeHolding = null;
    const held = window.lanecodeHeld;
    window.lanecodeHeld = [];
    for (const callback of held) window.requestAnimationFrame(callback);
  };
}

const server = await serve(siteDir());
const browser = await launchBrowser();
try {
  const { page, errors } = await newPhonePage(browser, { locale: 'en-US' });
  await page.addInitScript(followRun, moments);
  await page.addInitScript(({ state, seed }) => {
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: state }));
    // The page assigns Module after this script: give it the player's
    // arguments, and take the event lines out of its standard output.
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.arguments = ['--autoplay', '--skill', 'novice', '--seed', String(seed), '--event-log', '-'];
        const print = module.print;
        module.print = (line) => {
          if (line.startsWith('{"frame":')) window.lanecodeOnEvent(JSON.parse(line));
          else print?.(line);
        };
      },
    });
  }, { state: gameState, seed: found.seed });
  await page.goto(server.url);
  await waitForFirstFrame(page, 120000);
  for (let i = 0; i < moments.length; i += 1) {
    try {
      await page.waitForFunction(() => window.lanecodeHolding !== null, null, { timeout: 600000, polling: 100 });
    } catch (error) {
      const triggered = await page.evaluate(() => window.lanecodeTriggered);
      throw new Error(`seed ${found.seed}: only ${triggered.join(', ') || 'no moment'} came in the browser run`);
    }
    const { name, frame } = await page.evaluate(() => ({ name: window.lanecodeHolding, frame: window.lanecodeFrames }));
    await page.screenshot({ path: path.join(outputDir, `${name}.png`) });
    console.log(`${name}: frame ${frame}`);
    await page.evaluate(() => window.lanecodeRelease());
  }
  assert.deepEqual(errors, []);
} finally {
  await browser.close();
  await server.close();
}
