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
import path from 'node:path';

import { screenshotsOfRun } from '../../browser/support/moments.mjs';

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

await screenshotsOfRun(process.argv[2] ?? path.resolve('build/web/screenshots'), moments, found.seed);
