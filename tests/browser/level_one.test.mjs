// The real game's first level in a phone's Chromium, played by touch alone
// as a new player would: tap the policy's accept button, then, each time a
// car takes control (the event log on the page's standard output says so),
// find the closed lane's barrier on the drawn picture, put a finger on the
// waiting car just behind it and swipe towards the lane that is open beside
// it. The level ends on its summary.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { newPhonePage, PHONE, readCanvas, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { runWithArguments } from './support/game_run.mjs';
import { buttons, play } from './support/screen.mjs';
import { screenshotPath } from './support/site.mjs';
import { swipe, tap } from './support/touch.mjs';

const session = await useSiteInBrowser();

const events = (page, name) =>
  page.evaluate((n) => window.lanecodeEvents.filter((e) => e.event === n), name);

async function waitForEvent(page, name, count, timeout = 240000) {
  await page.waitForFunction(([n, c]) => window.lanecodeEvents.filter((e) => e.event === n).length >= c,
    [name, count], { timeout, polling: 100 });
}

// The barrier's red and white stripes, the only saturated red on the road:
// the centre of its red pixels in CSS pixels, or null.
async function findBarrier(page) {
  return page.evaluate((phone) => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      const w = gl.drawingBufferWidth;
      const h = gl.drawingBufferHeight;
      const pixels = new Uint8Array(w * h * 4);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let sx = 0, sy = 0, n = 0;
      // Below the interface's top bar, above its bottom edge.
      for (let y = Math.floor(h * 0.05); y < Math.floor(h * 0.7); ++y)
        for (let x = 0; x < w; ++x) {
          const i = (y * w + x) * 4;
          const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
          if (r > 170 && r - g > 110 && r - b > 110) {
            sx += x;
            sy += y;
            ++n;
          }
        }
      if (n < 20) resolve(null);
      else resolve({ x: (sx / n) * (phone.width / w), y: phone.height - (sy / n) * (phone.height / h) });
    });
  }), PHONE);
}

test('level 1 is played to its summary by touch swipes alone', async () => {
  const { page, errors } = await newPhonePage(session.browser, { locale: 'en-US' });
  await runWithArguments(page, ['--event-log', '-']);
  await page.goto(session.server.url);
  await waitForFirstFrame(page, 120000);
  await play(page, 800);
  await tap(page, buttons.accept);
  await waitForEvent(page, 'LevelStarted', 1);
  assert.equal((await events(page, 'LevelStarted'))[0].fields.LevelIndex, 0, 'a new player starts on level 1');

  for (let turn = 1; turn <= 3; ++turn) {
    await waitForEvent(page, 'CarControlGained', turn);
    const control = (await events(page, 'CarControlGained'))[turn - 1];
    const spawned = (await events(page, 'CarSpawned')).find((e) => e.fields.Car === control.fields.Car);
    // The camera looks back down the road: the car's left-hand lane shows
    // on the right of the screen.
    const toTheRight = spawned.fields.LeftLane !== null && spawned.fields.LeftLane !== '';
    // Let the car come up to the barrier, as a player waits for it.
    await play(page, 1200);
    if (turn === 1) await page.screenshot({ path: screenshotPath('level_one_waiting.png') });
    const barrier = await findBarrier(page);
    assert.ok(barrier, `turn ${turn}: the closed lane's barrier is drawn`);
    const finger = { x: barrier.x, y: barrier.y - PHONE.height * 0.08 };
    const reach = PHONE.width * 0.3 * (toTheRight ? 1 : -1);
    await swipe(page, finger, { x: finger.x + reach, y: finger.y });
    await waitForEvent(page, 'CarSteerStarted', turn, 10000);
    const steer = (await events(page, 'CarSteerStarted'))[turn - 1];
    assert.equal(steer.fields.Car, control.fields.Car, `turn ${turn}: the waiting car changed lanes`);
    assert.equal(steer.fields.DestinationLane, toTheRight ? spawned.fields.LeftLane : spawned.fields.RightLane);
    if (turn === 1) {
      await play(page, 300);
      await page.screenshot({ path: screenshotPath('level_one_swiped.png') });
    }
  }

  await waitForEvent(page, 'LevelSummaryStarted', 1);
  const finished = await events(page, 'LevelFinished');
  assert.equal(finished.at(-1).fields.LevelResult, 'Completed');
  assert.equal((await events(page, 'CarPassed')).filter((e) => e.fields.IsScored).length, 3);
  const swipes = await events(page, 'SwipeEndDetected');
  assert.ok(swipes.length >= 3 && swipes.every((e) => e.fields.IsOverUI === false), 'swipes on the road');
  await play(page, 1500);
  await page.screenshot({ path: screenshotPath('level_one_summary.png') });
  const canvas = await readCanvas(page);
  const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
  assert.ok(visible.length >= 4, `only ${visible.length} distinct colours drawn`);
  assert.deepEqual(errors, []);
});
