// Screenshots of the game's look and feel in the web build, in a phone's
// Chromium: the built-in player plays from the desktop script's prepared
// save, in the seeded runs feel_moments.py picks (the desktop script prints
// them): the home screen, a full road, a close call with its pop-up, a crash
// with its flash, the summary with the wallet counting and the reward panel.
//
//   node tests/integration/feel/feel_screens.mjs OUTPUT_DIR "$(python3 feel_moments.py PROGRAM PREFS)"
//
// Needs the web build (build/web/site) and the browser test packages.
import assert from 'node:assert/strict';
import path from 'node:path';

import { screenshotsOfRun } from '../../browser/support/moments.mjs';

const runs = JSON.parse(process.argv[3] ?? '[]');
assert.ok(
  Array.isArray(runs) && runs.length > 0 && runs.every((r) => Number.isInteger(r.seed) && Array.isArray(r.browser)),
  'give what feel_moments.py prints',
);
for (const run of runs)
  await screenshotsOfRun(process.argv[2] ?? path.resolve('build/web/screenshots'), run.browser, run.seed, run.skill);
