// The progress backup code in the browser build: the settings screen's new
// entries, a code the web build makes of a known progress (the same code
// the desktop build makes of it, tests/save/backup_code_test.cpp), and a
// code made by the desktop build restored here after the confirmation.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PHONE, newPhonePage, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { screenshotPath } from './support/site.mjs';
import { buttons as screens, play } from './support/screen.mjs';
import { tap } from './support/touch.mjs';

// The documents of tests/save/backup_code_test.cpp and its two codes: the
// one the desktop build makes of them (restored here) and the one this build
// makes once the game has run on them (restored there).
const savable = (type, fields) => ({ $type: `${type}, Lanecode`, ...fields });
const settings = JSON.stringify([savable('MusicSettingSavable', { Value: false })], null, 2);
const gameState = JSON.stringify([
  savable('PolicyAcceptedSavable', { Value: true }),
  savable('LevelIndexSavable', { Value: 11 }),
  savable('CurrencySavable', { Value: 1240 }),
  savable('CollectionSavable', { Dictionary: { Sedan: true, Taxi: true } }),
  savable('LastUnlockedCollectibleSavable', { Value: 'Taxi' }),
], null, 2);
const BROWSER_CODE = 'LANE-05VGE-0G104-00052-JCNJ7-ARV5C-H6PYX-39DXQ-56RBP-C5H6R-S8104-10008-1040G-60810-4014G-VFDHQ-Q4MV3-D1JPT-'
  + 'SAKC5-V62RK-CCM0G-20R00-M0G20-04040-G01G9-040G2-1G104-11C1R-1041B-04RB0-41080-G5ADJ-P8RBE-04258-RBRD4-'
  + '0GM08-10C25-8RBRD-44020-82006-PTAZ6';
const DESKTOP_CODE = 'LANE-04R02-0G104-00A28-1040G-C0810-8B0E0-810AR-162R1-08204-1AKCN-J62VG-10HA6-2Y390-45020-830HA-62Y39-CP8R3-80';

// Screen positions in CSS pixels: the interface is laid out on a 1080-wide
// reference that grows in height on narrow screens; a layout position is
// in reference units from the screen's centre (y up).
const unit = PHONE.width / 1080;
const at = (x, y) => ({ x: PHONE.width / 2 + x * unit, y: PHONE.height / 2 - y * unit });
const buttons = {
  settings: screens.settings,
  backup: at(-195, 875 - 905),
  restore: at(195, 875 - 905),
  copy: at(-190, -740 + 150),
  done: at(190, -740 + 150),
  paste: at(-190, -530 + 150),
  confirm: at(-190, -530 + 150),
};


const stored = (page, key) => page.evaluate((k) => {
  const item = localStorage.getItem(`lanecode:${k}`);
  return item ? JSON.parse(JSON.parse(item).value) : undefined;
}, key);

const session = await useSiteInBrowser();

test('the browser build backs up a known progress as the desktop code and restores it after the confirmation', async () => {
  const { context, page, errors } = await newPhonePage(session.browser, { locale: 'en-US' });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.server.url });
  await page.addInitScript(([s, g]) => {
    if (sessionStorage.getItem('prepared')) return;
    sessionStorage.setItem('prepared', '1');
    localStorage.setItem('lanecode:DefaultSettings', JSON.stringify({ type: 'string', value: s }));
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: g }));
  }, [settings, gameState]);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  await play(page, 1500);
  await tap(page, buttons.settings);
  await play(page, 900);
  await page.screenshot({ path: screenshotPath('settings_backup_entries.png') });

  await tap(page, buttons.backup);
  await play(page, 900);
  await page.screenshot({ path: screenshotPath('backup_code.png') });
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), BROWSER_CODE);
  await tap(page, buttons.done);
  await play(page, 600);

  // Another device, three levels in: the desktop's code, typed in lower case
  // with blanks, replaces its progress by the level-12 one.
  const elsewhere = JSON.stringify([
    savable('PolicyAcceptedSavable', { Value: true }),
    savable('LevelIndexSavable', { Value: 2 }),
    savable('CurrencySavable', { Value: 3 }),
  ]);
  assert.deepEqual(errors, []);
  // A page of the same origin outside the game, whose store it may edit
  // while no game runs to write it.
  await context.route('**/favicon.ico', (route) => route.fulfill({ status: 204 }));
  await page.goto(new URL('manifest.webmanifest', session.server.url).href);
  await page.evaluate((g) => {
    localStorage.clear();
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: g }));
  }, elsewhere);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  await play(page, 1500);
  await tap(page, buttons.settings);
  await play(page, 900);
  await page.evaluate((text) => navigator.clipboard.writeText(text), DESKTOP_CODE.toLowerCase().replaceAll('-', ' '));
  await tap(page, buttons.restore);
  await play(page, 900);
  await tap(page, buttons.paste);
  await play(page, 900);
  await page.screenshot({ path: screenshotPath('restore_confirm.png') });
  const currency = (document) => document.find((e) => e.$type.startsWith('CurrencySavable')).Value;
  assert.equal(currency(await stored(page, 'DefaultGameState')), 3, 'nothing is replaced before the confirmation');

  await tap(page, buttons.confirm);
  await play(page, 1500);
  // Every restored entry is back (the game has added the defaults it read
  // since it started again).
  for (const [key, expected] of [['DefaultGameState', gameState], ['DefaultSettings', settings]]) {
    const now = await stored(page, key);
    for (const entry of JSON.parse(expected)) assert.deepEqual(now.find((e) => e.$type === entry.$type), entry);
  }
  await page.screenshot({ path: screenshotPath('restored_home.png') });
  assert.deepEqual(errors, []);
});
