import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE, launchBrowser, newPhonePage, play, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';
import { tap } from './support/touch.mjs';

// Where the screens put their buttons, in CSS pixels from the top-left
// corner: the interface is laid out on a 1080 x 1920 reference that grows
// in height on screens narrower than it, matched to the screen height.
const referenceHeight = 1920 * Math.max(1, (1080 / 1920) / (PHONE.width / PHONE.height));
const unit = PHONE.height / referenceHeight;
const fromBottom = (x, y) => ({ x, y: PHONE.height - y * unit });
const buttons = {
  accept: fromBottom(PHONE.width / 2, referenceHeight / 2 - 540 + 150),
  levelBack: { x: 90 * unit, y: 110 * unit },
  settings: fromBottom(PHONE.width / 2, 290),
  musicSwitch: fromBottom(830 * unit, referenceHeight / 2 + 240),
};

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

// The value of a single-value savable in the stored document under key, or
// undefined. The store keeps each entry as {"type", "value"}; a savable set's
// value is its JSON document, a list of savables tagged by "$type".
async function savedValue(page, key, savable) {
  const text = await page.evaluate((k) => localStorage.getItem(`lanecode:${k}`), key);
  if (!text) return undefined;
  const document = JSON.parse(JSON.parse(text).value);
  return document.find((entry) => entry.$type.startsWith(`${savable},`))?.Value;
}

for (const [language, locale] of [['English', 'en-US'], ['German', 'de-DE']]) {
  test(`${language}: the policy, level 1 after the accept tap, back to home, the settings`, async () => {
    const { page, errors } = await newPhonePage(browser, { locale });
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await play(page, 800);
    await page.screenshot({ path: screenshotPath(`screens_policy_${language}.png`) });
    assert.notEqual(await savedValue(page, 'DefaultGameState', 'PolicyAcceptedSavable'), true);

    await tap(page, buttons.accept);
    await play(page, 1500);
    assert.equal(await savedValue(page, 'DefaultGameState', 'PolicyAcceptedSavable'), true,
      'the accept tap is stored at once');
    await page.screenshot({ path: screenshotPath(`screens_level_${language}.png`) });

    await tap(page, buttons.levelBack);
    await play(page, 2200);
    await page.screenshot({ path: screenshotPath(`screens_home_${language}.png`) });
    await tap(page, buttons.settings);
    await play(page, 900);
    await page.screenshot({ path: screenshotPath(`screens_settings_${language}.png`) });
    await tap(page, buttons.musicSwitch);
    await play(page, 300);
    assert.equal(await savedValue(page, 'DefaultSettings', 'MusicSettingSavable'), false,
      'the music switch writes its setting through');

    const canvas = await readCanvas(page);
    const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
    assert.ok(visible.length >= 3, `only ${visible.length} distinct colours drawn`);
    assert.deepEqual(errors, []);
  });
}
