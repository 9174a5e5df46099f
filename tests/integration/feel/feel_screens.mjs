// Screenshots of the game's look and feel in the web build, in a phone's
// Chromium: the built-in player plays from the desktop script's prepared
// save, with the seed and moments feel_moments.py picks (the desktop script
// prints them): the home screen, a full road, a close call with its pop-up,
// a crash with its flash, the summary with the wallet counting and the
// reward panel.
//
//   node tests/integration/feel/feel_screens.mjs OUTPUT_DIR "$(python3 feel_moments.py PROGRAM PREFS)"
//
// Needs the web build (build/web/site) and the browser test packages.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser, newPhonePage, waitForFirstFrame } from '../../browser/support/browser.mjs';
import { captureMoments, followRun, prepareRun } from '../../browser/support/moments.mjs';
import { serve } from '../../browser/support/server.mjs';
import { siteDir } from '../../browser/support/site.mjs';

const outputDir = process.argv[2] ?? path.resolve('build/web/screenshots');
mkdirSync(outputDir, { recursive: true });
const found = JSON.parse(process.argv[3] ?? '{}');
assert.ok(Number.isInteger(found.seed) && Array.isArray(found.browser), 'give what feel_moments.py prints');

const here = path.dirname(fileURLToPath(import.meta.url));
const prefs = JSON.parse(execFileSync('python3', [path.join(here, 'prepared_save.py')], { encoding: 'utf8' }));
const state = prefs.entries.DefaultGameState.value;

const server = await serve(siteDir());
const browser = await launchBrowser();
try {
  const { page, errors } = await newPhonePage(browser, { locale: 'en-US' });
  await page.addInitScript(followRun, found.browser);
  await page.addInitScript(prepareRun, { state, seed: found.seed });
  await page.goto(server.url);
  await waitForFirstFrame(page, 120000);
  await captureMoments(page, found.browser, found.seed, outputDir);
  assert.deepEqual(errors, []);
} finally {
  await browser.close();
  await server.close();
}
