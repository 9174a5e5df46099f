import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, newPhonePage, waitForFirstFrame } from './support/browser.mjs';
import { serve } from './support/server.mjs';
import { siteDir } from './support/site.mjs';
import { tap } from './support/touch.mjs';

let server;
let browser;

before(async () => {
  server = await serve(siteDir());
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The state of the audio context behind the game's OpenAL device.
const audioState = (page) => page.evaluate(() =>
  (typeof AL !== 'undefined' && AL.currentCtx?.audioCtx) ? AL.currentCtx.audioCtx.state : 'no audio context');

test('the browser keeps the sound suspended until the first tap, which starts it', async () => {
  const { page, errors } = await newPhonePage(browser);
  await page.goto(server.url);
  await waitForFirstFrame(page);
  assert.equal(await audioState(page), 'suspended', 'the page has had no gesture yet');
  await tap(page, { x: 195, y: 600 });
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', null, { timeout: 5000 });
  assert.deepEqual(errors, []);
});
