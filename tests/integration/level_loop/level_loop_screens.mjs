// Screenshots of the end-of-level screens in the web build, in a phone's
// Chromium: the built-in player plays level 13 from a prepared save (the
// desktop script's), crashes, revives through the sandbox ad, completes the
// level, and is offered a reward. The seed comes from level_loop_moments.py
// (the desktop script prints it). The page holds its frames at the moment
// each screen is up, the same moments as level_loop_moments.py picks
// (support/moments.mjs).
//
//   node tests/integration/level_loop/level_loop_screens.mjs OUTPUT_DIR '{"seed": N, ...}'
//
// Needs the web build (build/web/site) and the browser test packages.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';

import { launchBrowser, newPhonePage, waitForFirstFrame } from '../../browser/support/browser.mjs';
import { captureMoments, followRun, prepareRun } from '../../browser/support/moments.mjs';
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

const server = await serve(siteDir());
const browser = await launchBrowser();
try {
  const { page, errors } = await newPhonePage(browser, { locale: 'en-US' });
  await page.addInitScript(followRun, moments);
  await page.addInitScript(prepareRun, { state: gameState, seed: found.seed });
  await page.goto(server.url);
  await waitForFirstFrame(page, 120000);
  await captureMoments(page, moments, found.seed, outputDir);
  assert.deepEqual(errors, []);
} finally {
  await browser.close();
  await server.close();
}
