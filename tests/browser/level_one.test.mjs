// The real game's first level in a phone's Chromium, played by touch alone
// as a new player would: tap the policy's accept button, then, each time a
// car takes control (the event log on the page's standard output says so),
// find the closed lane's barrier on the drawn picture, wait until a lane
// beside it is clear of traffic there, put a finger on the waiting car just
// behind the barrier and swipe towards that lane. The level ends on its
// summary.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { newPhonePage, PHONE, readCanvas, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { runWithArguments } from './support/game_run.mjs';
import { centreOf } from './support/layout.mjs';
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

// What a player sees of the road, in one read of the drawn picture: the
// closed lane's barrier (its red and white stripes are the only saturated
// red on the road) as the centre of its red pixels in CSS pixels, and
// whether the lane on each side of it is clear where a car would change
// into it: from two car lengths up the road (the traffic comes down the
// screen) to just past the barrier. A lane is clear when almost nothing in a strip
// down its middle differs from the strip's usual colour, the asphalt.
// Lanes narrow up the screen as the road goes away: the strip follows them,
// measured from the barrier's width (eight tenths of its lane). Null when
// no barrier shows.
async function lookAtRoad(page) {
  // The picture the page shows: what a player's eyes get, whatever the
  // game's drawing buffer holds between frames.
  const picture = (await page.screenshot({ scale: 'css' })).toString('base64');
  return page.evaluate(async ([png, phone]) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const w = image.width;
    const h = image.height;
    const context = new OffscreenCanvas(w, h).getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, w, h).data;
    // Rows from the top of the picture.
    const at = (x, y) => (y * w + x) * 4;
    let sx = 0, sy = 0, n = 0, minX = w, maxX = 0;
    // Below the interface's top bar, above its bottom edge.
    for (let y = Math.floor(h * 0.3); y < Math.floor(h * 0.95); ++y)
      for (let x = 0; x < w; ++x) {
        const i = at(x, y);
        const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        if (r > 170 && r - g > 110 && r - b > 110) {
          sx += x;
          sy += y;
          ++n;
          minX = Math.min(minX, x);
          maxX = Math.max(maxX, x);
        }
      }
    if (n < 20) return null;
    const bx = sx / n, by = sy / n;
    const laneWidth = (maxX - minX + 1) / 0.8;
    const clear = {};
    for (const [side, sign] of [['left', -1], ['right', 1]]) {
      const strip = [];
      for (let y = Math.floor(by - h * 0.22); y <= Math.floor(by + h * 0.05); ++y) {
        // The lane's width at this row: a quarter less 0.23 of the screen up.
        const width = laneWidth * (1 - (1.09 * (by - y)) / h);
        const cx = bx + sign * width;
        for (let x = Math.round(cx - width * 0.3); x <= Math.round(cx + width * 0.3); ++x) {
          if (x < 0 || x >= w || y < 0) continue;
          const i = at(x, y);
          strip.push([pixels[i], pixels[i + 1], pixels[i + 2]]);
        }
      }
      const median = [0, 1, 2].map((c) => strip.map((p) => p[c]).sort((a, b) => a - b)[strip.length >> 1]);
      const off = strip.filter((p) => Math.abs(p[0] - median[0]) + Math.abs(p[1] - median[1]) + Math.abs(p[2] - median[2]) > 45);
      // Off the road altogether (grass, the verge): no lane there.
      const asphalt = median[2] >= median[1] && median[1] + 20 >= median[0];
      clear[side] = asphalt && off.length < strip.length * 0.03;
    }
    return { x: bx * (phone.width / w), y: by * (phone.height / h), clear };
  }, [picture, PHONE]);
}

const reviveButton = centreOf('revive', 'Card', 'Buttons', 'ReviveButton');
const adClose = centreOf('sandbox_ad', 'Content', 'SafeArea', 'CloseButton');
const count = (page, name) => page.evaluate((n) => window.lanecodeEvents.filter((e) => e.event === n).length, name);

// The car holding control now: the latest to gain it, unless it has since
// been steered, crashed or left the road. Waits for one, or for a failure
// of the level beyond the `failures` already revived ({ failed: true }).
async function controlledCar(page, failures) {
  const handle = await page.waitForFunction((revived) => {
    const log = window.lanecodeEvents;
    const failed = log.filter((e) => e.event === 'LevelFinished' && e.fields.LevelResult === 'Failed').length;
    if (failed > revived) return { failed: true };
    if (log.some((e) => e.event === 'LevelSummaryStarted')) return { summary: true };
    for (let i = log.length - 1; i >= 0; --i) {
      if (log[i].event !== 'CarControlGained') continue;
      const car = log[i].fields.Car;
      const gone = log.slice(i + 1).some((e) =>
        ['CarSteerStarted', 'CarCrashed', 'CarDespawned'].includes(e.event) && e.fields.Car === car);
      return gone ? null : log[i];
    }
    return null;
  }, failures, { timeout: 240000, polling: 100 });
  return handle.jsonValue();
}

// A player whose lane change met a car that came faster than it looked
// (the page plays on real frame times, coarse on a busy machine) takes the
// revive the failed level offers: the sandbox ad, then its close button.
async function reviveAfterFailure(page) {
  const used = await count(page, 'ReviveUsed');
  const adsBefore = await count(page, 'AdStarted');
  for (let i = 0; i < 80 && (await count(page, 'ReviveUsed')) === used; ++i) {
    await play(page, 500);
    await tap(page, (await count(page, 'AdStarted')) > adsBefore ? adClose : reviveButton);
  }
  assert.ok((await count(page, 'ReviveUsed')) > used, 'the failed level was revived');
  await play(page, 1000);
}

test('level 1 is played to its summary by touch swipes alone', async () => {
  // At one device pixel per CSS pixel: a software-rendered page at the
  // phone's three draws a few frames a second, too coarse to time a lane
  // change by what is drawn.
  const { page, errors } = await newPhonePage(session.browser, { locale: 'en-US', deviceScaleFactor: 1 });
  await runWithArguments(page, ['--event-log', '-']);
  await page.goto(session.server.url);
  await waitForFirstFrame(page, 120000);
  await play(page, 800);
  await tap(page, buttons.accept);
  await waitForEvent(page, 'LevelStarted', 1);
  assert.equal((await events(page, 'LevelStarted'))[0].fields.LevelIndex, 0, 'a new player starts on level 1');

  let failures = 0;
  const failed = async () =>
    (await events(page, 'LevelFinished')).filter((e) => e.fields.LevelResult === 'Failed').length > failures;
  // Every car that takes control is steered, until the summary: a revived
  // level brings a new car for each one that crashed.
  let turn = 0;
  for (const end = Date.now() + 600000; ;) {
    assert.ok(Date.now() < end, 'the level reached its summary');
    const control = await controlledCar(page, failures);
    if (control.summary) break;
    if (control.failed) {
      await reviveAfterFailure(page);
      ++failures;
      continue;
    }
    ++turn;
    const spawned = (await events(page, 'CarSpawned')).find((e) => e.fields.Car === control.fields.Car);
    // Let the car come up to the barrier, as a player waits for it.
    await play(page, 1200);
    if (turn === 1) await page.screenshot({ path: screenshotPath('level_one_waiting.png') });
    // Then wait for a gap in a lane beside it. The camera looks back down
    // the road: the car's left-hand lane shows on the right of the screen.
    const lanes = { right: spawned.fields.LeftLane, left: spawned.fields.RightLane };
    let road = null, side = null;
    let revived = false;
    for (let look = 0; look < 300 && !side; ++look) {
      if (await failed()) {
        await reviveAfterFailure(page);
        ++failures;
        revived = true;
        break;
      }
      road = await lookAtRoad(page);
      if (!road && (await failed())) continue;  // the revive panel covers the barrier
      if (!road) {
        const crashes = await events(page, 'CarCrashed');
        const ending = crashes.length ? `a crash ${crashes.at(-1).time - control.time} s after control` : 'no crash';
        assert.fail(`turn ${turn}, look ${look}: the closed lane's barrier is gone (${ending})`);
      }
      side = ['left', 'right'].find((s) => lanes[s] && road.clear[s]) ?? null;
      if (!side) await play(page, 50);
    }
    if (revived) {
      --turn;  // again, with whichever car holds control now
      continue;
    }
    assert.ok(side, `turn ${turn}: a lane beside the waiting car cleared`);
    const finger = { x: road.x, y: road.y - PHONE.height * 0.08 };
    const reach = PHONE.width * 0.3 * (side === 'right' ? 1 : -1);
    await swipe(page, finger, { x: finger.x + reach, y: finger.y });
    await page.waitForFunction(([car, revived]) => {
      const log = window.lanecodeEvents;
      return log.some((e) => e.event === 'CarSteerStarted' && e.fields.Car === car) ||
        log.filter((e) => e.event === 'LevelFinished' && e.fields.LevelResult === 'Failed').length > revived;
    }, [control.fields.Car, failures], { timeout: 10000, polling: 100 });
    const steer = (await events(page, 'CarSteerStarted')).find((e) => e.fields.Car === control.fields.Car);
    if (!steer && (await failed())) {
      --turn;  // the level failed before the swipe landed: revived next
      continue;
    }
    assert.ok(steer, `turn ${turn}: the waiting car changed lanes`);
    assert.equal(steer.fields.DestinationLane, lanes[side]);
    if (turn === 1) {
      await play(page, 300);
      await page.screenshot({ path: screenshotPath('level_one_swiped.png') });
    }
  }

  const finished = await events(page, 'LevelFinished');
  assert.equal(finished.at(-1).fields.LevelResult, 'Completed');
  // Every car of the level passed and counted: the traffic and the three
  // that were steered.
  const required = (await events(page, 'LevelStarted'))[0].fields.RequiredProgress;
  assert.equal((await events(page, 'CarPassed')).filter((e) => e.fields.IsScored).length, required);
  const swipes = await events(page, 'SwipeEndDetected');
  assert.ok(swipes.length >= 3 && swipes.every((e) => e.fields.IsOverUI === false), 'swipes on the road');
  await play(page, 1500);
  await page.screenshot({ path: screenshotPath('level_one_summary.png') });
  const canvas = await readCanvas(page);
  const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
  assert.ok(visible.length >= 4, `only ${visible.length} distinct colours drawn`);
  assert.deepEqual(errors, []);
});
