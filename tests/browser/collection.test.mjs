import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PHONE, newPhonePage, readCanvas, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { buttons, fromBottom, fromTop, play, savedEntry, unit } from './support/screen.mjs';
import { screenshotPath } from './support/site.mjs';
import { tap } from './support/touch.mjs';

// assets/ui/layouts/collection.json, in CSS pixels.
const collectionButtons = {
  unlock: fromBottom(PHONE.width / 2 - 205 * unit, 180),
  rewardsTab: fromTop(0, 960),
  shopTab: fromTop(-346, 960),
};
// The featured car's picture: 800 x 533 around 514 units below the top.
const featuredPicture = { x: PHONE.width / 2 - 400 * unit, y: (514 - 266) * unit, width: 800 * unit, height: 533 * unit };

// Four levels in with 1700 coins and the policy accepted: the game opens on
// the home screen.
const savable = (type, fields) => ({ $type: `${type}, Lanecode`, ...fields });
const gameState = JSON.stringify([
  savable('CurrencySavable', { Value: 1700 }),
  savable('LevelIndexSavable', { Value: 4 }),
  savable('PolicyAcceptedSavable', { Value: true }),
]);

// Coarse colours drawn in a rectangle of CSS pixels: a rendered car is
// shaded in many tones, a flat icon in two or three.
async function coloursIn(page, rect) {
  return page.evaluate((r) => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2');
      const scale = gl.drawingBufferWidth / canvas.getBoundingClientRect().width;
      const x = Math.round(r.x * scale), width = Math.round(r.width * scale), height = Math.round(r.height * scale);
      const y = gl.drawingBufferHeight - Math.round((r.y + r.height) * scale);
      const pixels = new Uint8Array(width * height * 4);
      gl.readPixels(x, y, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4) seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
      resolve(seen.size);
    });
  }), rect);
}

const site = await useSiteInBrowser();

test('the collection shows the rendered cars, and a random car is bought once with a roulette and a toast', async () => {
  const { page, errors } = await newPhonePage(site.browser, { locale: 'en-US' });
  await page.addInitScript((state) => {
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: state }));
  }, gameState);
  await page.goto(site.server.url);
  await waitForFirstFrame(page);
  await play(page, 800);

  await tap(page, buttons.collection);
  await play(page, 900);
  await page.screenshot({ path: screenshotPath('collection_shop.png') });
  const tones = await coloursIn(page, featuredPicture);
  assert.ok(tones >= 12, `the featured car is drawn in ${tones} tones: not a rendered picture`);

  await tap(page, collectionButtons.rewardsTab);
  await play(page, 600);
  await page.screenshot({ path: screenshotPath('collection_rewards.png') });
  await tap(page, collectionButtons.shopTab);
  await play(page, 600);

  await tap(page, collectionButtons.unlock);
  await play(page, 150);
  await tap(page, collectionButtons.unlock);  // a second tap during the roulette buys nothing
  await play(page, 1600);
  // The game's clock never runs ahead of the page's: the four-second
  // roulette is still going (a screenshot takes time, so it comes after).
  assert.equal((await savedEntry(page, 'DefaultGameState', 'CurrencySavable'))?.Value, 1200,
    'the price is taken once, at the tap');
  const ownedCars = async () =>
    Object.keys((await savedEntry(page, 'DefaultGameState', 'CollectionSavable'))?.Dictionary ?? {});
  assert.deepEqual(await ownedCars(), [], 'the car is not given before the roulette ends');
  await page.screenshot({ path: screenshotPath('collection_roulette.png') });

  await play(page, 2600);
  await page.screenshot({ path: screenshotPath('collection_toast.png') });
  const owned = await ownedCars();
  assert.equal(owned.length, 1, 'one car for one price');
  assert.ok(['Racer', 'Jeep', 'Bus'].includes(owned[0]), `${owned[0]} is not a shop car`);
  assert.equal((await savedEntry(page, 'DefaultGameState', 'CurrencySavable'))?.Value, 1200);

  const canvas = await readCanvas(page);
  const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
  assert.ok(visible.length >= 3, `only ${visible.length} distinct colours drawn`);
  assert.deepEqual(errors, []);
});
