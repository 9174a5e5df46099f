import assert from 'node:assert/strict';
import { test } from 'node:test';

import { newPhonePage, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { tap } from './support/touch.mjs';

const session = await useSiteInBrowser();

// The state of the audio context behind the game's OpenAL device.
const audioState = (page) => page.evaluate(() =>
  (typeof AL !== 'undefined' && AL.currentCtx?.audioCtx) ? AL.currentCtx.audioCtx.state : 'no audio context');
const suspend = (page) => page.evaluate(() => AL.currentCtx.audioCtx.suspend());
const running = (page) =>
  page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', null, { timeout: 5000 });

// A phone suspends a page's sound before its first touch and again for an
// interruption such as a call; every tap after that must bring it back,
// not only the first one.
test('every tap after an interruption starts the sound again', async () => {
  const { page, errors } = await newPhonePage(session.browser);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  for (const round of [1, 2, 3]) {
    await suspend(page);
    assert.equal(await audioState(page), 'suspended', `round ${round}`);
    await tap(page, { x: 195, y: 600 });
    await running(page);
  }
  assert.deepEqual(errors, []);
});
