import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE, launchBrowser, newPhonePage, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';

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

test('the first frame fills a phone-sized canvas at the device pixel ratio and replaces the loading indicator', async (t) => {
  const { page, errors } = await newPhonePage(browser);
  await page.goto(server.url);
  const firstFrameMs = await waitForFirstFrame(page);
  t.diagnostic(`first frame ${Math.round(firstFrameMs)} ms after navigation start`);

  const canvas = await readCanvas(page);
  await page.screenshot({ path: screenshotPath('first_frame.png') });

  assert.equal(canvas.devicePixelRatio, PHONE.deviceScaleFactor);
  assert.equal(canvas.width, Math.round(canvas.cssWidth * canvas.devicePixelRatio));
  assert.equal(canvas.height, Math.round(canvas.cssHeight * canvas.devicePixelRatio));
  assert.deepEqual([canvas.cssWidth, canvas.cssHeight], [PHONE.width, PHONE.height]);
  assert.deepEqual([canvas.bufferWidth, canvas.bufferHeight], [canvas.width, canvas.height]);

  // Sky, grass, road, lane marks and cars: several colours, none covering all.
  const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
  assert.ok(visible.length >= 4, `only ${visible.length} distinct colours drawn`);
  assert.ok(canvas.colours[0] < canvas.pixelCount * 0.8, 'one colour covers most of the canvas');
  assert.equal(await page.isVisible('#status'), false, 'the loading indicator still shows');
  assert.deepEqual(errors, []);
});
