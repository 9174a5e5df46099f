// The renderer's test scene in Debian's Chromium as a phone: the picture is
// a finished frame (road, cars, interface), and touch swipes reach the
// program: the chip under the score takes the colour of the last swipe's
// direction.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE, launchBrowser, newPhonePage, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';
import { swipe } from './support/touch.mjs';

// A point of the chip above its label, as fractions of the screen from the
// top-left corner (its centre is at 0.5, 0.215; it is 40 of the phone's 844
// points high), and its colours (render/test_scene.hpp).
const CHIP = { x: 0.5, y: 0.215 - 14 / 844 };
const LEFT = [0xe0, 0x40, 0x9a];
const RIGHT = [0x19, 0xb5, 0xa5];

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

// The colour of the drawn frame at a point given in fractions from the
// top-left corner, read inside an animation frame after the program's.
async function pixelAt(page, fx, fy) {
  return page.evaluate(([x, y]) => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2');
      const px = new Uint8Array(4);
      const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
      gl.readPixels(Math.round(w * x), Math.round(h * (1 - y)), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
      resolve([px[0], px[1], px[2]]);
    });
  }), [fx, fy]);
}

function near(actual, expected, tolerance = 24) {
  return actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

async function waitForChip(page, colour) {
  for (let i = 0; i < 40; ++i) {
    const got = await pixelAt(page, CHIP.x, CHIP.y);
    if (near(got, colour)) return got;
    await new Promise((r) => setTimeout(r, 50));
  }
  return pixelAt(page, CHIP.x, CHIP.y);
}

test('the test scene draws a full frame and follows touch swipes', async () => {
  const { page, errors } = await newPhonePage(browser);
  await page.goto(`${server.url}test_scene.html`);
  await waitForFirstFrame(page);

  const canvas = await readCanvas(page);
  await page.screenshot({ path: screenshotPath('test_scene.png') });
  assert.equal(canvas.width, PHONE.width * PHONE.deviceScaleFactor);
  // Sky, grass, road, marks, many car colours and the interface.
  const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
  assert.ok(visible.length >= 8, `only ${visible.length} distinct colours drawn`);
  assert.ok(canvas.colours[0] < canvas.pixelCount * 0.5, 'one colour covers half the canvas');

  const before = await pixelAt(page, CHIP.x, CHIP.y);
  assert.ok(!near(before, LEFT) && !near(before, RIGHT), `the chip shows a swipe before any: ${before}`);

  const y = PHONE.height * 0.55;
  await swipe(page, { x: PHONE.width * 0.7, y }, { x: PHONE.width * 0.25, y });
  const left = await waitForChip(page, LEFT);
  assert.ok(near(left, LEFT), `after a left swipe the chip is ${left}`);
  await page.screenshot({ path: screenshotPath('test_scene_swiped_left.png') });

  await swipe(page, { x: PHONE.width * 0.25, y }, { x: PHONE.width * 0.75, y });
  const right = await waitForChip(page, RIGHT);
  assert.ok(near(right, RIGHT), `after a right swipe the chip is ${right}`);

  // A short vertical drag is no lane change: the chip keeps its colour.
  await swipe(page, { x: PHONE.width * 0.5, y }, { x: PHONE.width * 0.5, y: y - 120 });
  assert.ok(near(await pixelAt(page, CHIP.x, CHIP.y), RIGHT));
  assert.deepEqual(errors, []);
});
