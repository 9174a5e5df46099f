// Accessibility in the phone browser: every screen readable on the
// narrowest phone, the keyboard driving the game, the browser's
// prefers-reduced-motion reaching the game, and a level in each colour
// scheme.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { newPhonePage, readCanvas, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { runWithArguments, waitForEvent } from './support/game_run.mjs';
import { play } from './support/screen.mjs';
import { screenshotPath } from './support/site.mjs';

// The smallest phone the game supports: 320 x 568 CSS pixels (an iPhone SE
// of the first generation), at a device pixel ratio of 2.
const NARROW = { viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 };
// Texts below 12 CSS pixels are too small to read on a phone.
const READABLE_PX = 12;

const savable = (type, fields) => ({ $type: `${type}, Lanecode`, ...fields });
// Stores the two documents before the game's first start in this page.
async function prepare(page, settings, state) {
  await page.addInitScript(([s, g]) => {
    if (sessionStorage.getItem('prepared')) return;
    sessionStorage.setItem('prepared', '1');
    if (s) localStorage.setItem('lanecode:DefaultSettings', JSON.stringify({ type: 'string', value: s }));
    if (g) localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: g }));
  }, [settings && JSON.stringify(settings), state && JSON.stringify(state)]);
}

// What the game's text check printed (lanecode: text: ...), line by line.
function watchTextReports(page) {
  const reports = [];
  page.on('console', (message) => {
    if (message.text().startsWith('lanecode: text:')) reports.push(message.text());
  });
  return reports;
}

const session = await useSiteInBrowser();

// A phone page whose context closes after the test: a game left running in
// another page would slow down the ones that follow.
const openContexts = [];
afterEach(async () => {
  await Promise.all(openContexts.splice(0).map((context) => context.close()));
});
async function phonePage(options) {
  const opened = await newPhonePage(session.browser, options);
  openContexts.push(opened.context);
  return opened;
}

test('every screen keeps its text readable on a 320-pixel phone, driven by the keyboard', async () => {
  const { page } = await phonePage({ ...NARROW, locale: 'en-US' });
  const reports = watchTextReports(page);
  await runWithArguments(page, ['--check-text', String(READABLE_PX), '--event-log', '-']);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  const shot = async (name) => {
    await play(page, 900);
    await page.screenshot({ path: screenshotPath(`narrow_${name}.png`) });
  };
  const key = async (name, times = 1) => {
    for (let i = 0; i < times; ++i) await page.keyboard.press(name);
    await play(page, 120);
  };

  await shot('policy');
  await key('Tab');  // the ring shows on the screen's first control: accepting
  await shot('policy_focus');
  await key('Enter');
  await waitForEvent(page, 'PolicyAccepted');
  await shot('level');
  await key('Escape');  // the level's back button leaves the level
  await waitForEvent(page, 'LevelFinished', { LevelResult: 'Exited' });
  await play(page, 2500);
  await shot('home');
  await key('Tab');  // Play to the settings
  await key('Enter');
  await waitForEvent(page, 'SettingsPanelRequested');
  await shot('settings');
  await key('Tab', 5);  // music, sound, vibration, colours, less motion, back up
  await key('Enter');
  await waitForEvent(page, 'ProgressBackupRequested');
  await shot('backup');
  await key('Escape');
  await play(page, 600);
  await key('Escape');
  await play(page, 900);
  await key('Tab', 2);  // Play, the settings, the collection
  await key('Enter');
  await waitForEvent(page, 'CollectionPanelRequested');
  await shot('collection');
  await key('Escape');
  await play(page, 900);
  await shot('home_again');

  const canvas = await readCanvas(page);
  assert.equal(canvas.cssWidth, 320);
  assert.equal(canvas.bufferWidth, 640, 'drawn at the device pixel ratio');
  assert.deepEqual(reports, [], `texts below ${READABLE_PX} CSS pixels, clipped or past their card`);
});

test("the browser's prefers-reduced-motion reaches the game, and the setting stands above it", async () => {
  const { page } = await phonePage({ reducedMotion: 'reduce' });
  await runWithArguments(page, ['--event-log', '-']);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  const first = await waitForEvent(page, 'ReducedMotionChanged');
  assert.equal(first.fields.IsReduced, true);

  const { page: chosen } = await phonePage({ reducedMotion: 'reduce' });
  await prepare(chosen, [savable('ReducedMotionSavable', { Value: 2 })], null);
  await runWithArguments(chosen, ['--event-log', '-']);
  await chosen.goto(session.server.url);
  await waitForFirstFrame(chosen);
  const overridden = await waitForEvent(chosen, 'ReducedMotionChanged');
  assert.equal(overridden.fields.IsReduced, false, 'the player chose full motion');

  // The system's setting changes while the game runs.
  const { page: plain } = await phonePage();
  await runWithArguments(plain, ['--event-log', '-']);
  await plain.goto(session.server.url);
  await waitForFirstFrame(plain);
  assert.equal((await waitForEvent(plain, 'ReducedMotionChanged')).fields.IsReduced, false);
  await plain.emulateMedia({ reducedMotion: 'reduce' });
  await waitForEvent(plain, 'ReducedMotionChanged', { IsReduced: true });
});

for (const scheme of ['Standard', 'Protanopia', 'Deuteranopia', 'Tritanopia']) {
  test(`a level in the ${scheme} colours`, async () => {
    const { page, errors } = await phonePage();
    await prepare(page, [savable('ColorSchemeSavable', { Value: scheme })], [
      savable('PolicyAcceptedSavable', { Value: true }), savable('LevelIndexSavable', { Value: 6 }),
      savable('CurrencySavable', { Value: 740 })]);
    await runWithArguments(page, ['--autoplay', '--skill', 'expert', '--seed', '1', '--event-log', '-']);
    await page.goto(session.server.url);
    await waitForFirstFrame(page);
    // Just after a lane change, with its marker on the road (the close-call
    // marker's shape is in the desktop screenshots: a browser run plays on
    // real frame times, so its close calls come when they will).
    await waitForEvent(page, 'CarSteerCompleted');
    await play(page, 80);
    await page.screenshot({ path: screenshotPath(`level_colours_${scheme}.png`) });
    const stored = await page.evaluate(() => JSON.parse(JSON.parse(localStorage.getItem('lanecode:DefaultSettings')).value));
    assert.equal(stored.find((s) => s.$type.startsWith('ColorSchemeSavable,')).Value, scheme);
    const canvas = await readCanvas(page);
    assert.ok(canvas.colours.filter((n) => n >= canvas.pixelCount * 0.002).length >= 4, 'a picture, not a blank');
    assert.deepEqual(errors, []);
  });
}
