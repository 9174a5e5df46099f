import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE, launchBrowser, newPhonePage, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';
import { fromBottom, play, referenceHeight, savedEntry, unit } from './support/screen.mjs';
import { tap } from './support/touch.mjs';

// Where the screens put their buttons, in CSS pixels from the top-left corner.
const buttons = {
  accept: fromBottom(PHONE.width / 2, referenceHeight / 2 - 540 + 150),
  levelBack: { x: 90 * unit, y: 110 * unit },
  settings: fromBottom(PHONE.width / 2 + 290 * unit, 290),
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

async function savedValue(page, key, savable) {
  return (await savedEntry(page, key, savable))?.Value;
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
