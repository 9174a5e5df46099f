import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, newPhonePage, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { buttons, play, savedEntry } from './support/screen.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';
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
