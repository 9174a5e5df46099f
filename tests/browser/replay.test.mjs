// A replay recorded in the phone build: played by touch, saved through
// developer mode's "Save replay" as a download, and played natively by the
// desktop build to the same event log, byte for byte.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PHONE, newPhonePage, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { runWithArguments, waitForEvent } from './support/game_run.mjs';
import { centreOf } from './support/layout.mjs';
import { buttons, play } from './support/screen.mjs';
import { screenshotPath } from './support/site.mjs';
import { swipe, tap } from './support/touch.mjs';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The desktop build that plays the replay (scripts/test.sh names its own).
const nativeProgram = process.env.LANECODE_NATIVE_PROGRAM ?? path.join(repository, 'build/debug/app/lanecode');

// Three levels in, the policy accepted and developer mode on: the game
// opens on the home screen and the settings show the developer strip.
const savable = (type, fields) => ({ $type: `${type}, Lanecode`, ...fields });
const gameState = JSON.stringify([
  savable('PolicyAcceptedSavable', { Value: true }),
  savable('LevelIndexSavable', { Value: 2 }),
  savable('CurrencySavable', { Value: 40 }),
]);
const settings = JSON.stringify([savable('DeveloperModeSavable', { Value: true })]);

// Where the settings strip's button is drawn, read from its layout.
const saveReplay = centreOf('settings', 'DeveloperTools', 'Card', 'SaveReplayButton');
const declineRevive = centreOf('revive', 'Card', 'Buttons', 'DeclineReviveButton');
const road = (x) => ({ x: PHONE.width * x, y: PHONE.height * 0.62 });

const session = await useSiteInBrowser();

test('a replay saved in the phone build replays natively to the same event log', async () => {
  assert.ok(existsSync(nativeProgram), `no desktop build at ${nativeProgram} to play the replay`);
  const { context, page, errors } = await newPhonePage(session.browser, { locale: 'en-US', acceptDownloads: true });
  await page.addInitScript(([s, g]) => {
    localStorage.setItem('lanecode:DefaultSettings', JSON.stringify({ type: 'string', value: s }));
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: g }));
  }, [settings, gameState]);
  await runWithArguments(page, ['--seed', '12', '--event-log', '-']);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  await play(page, 1500);
  await tap(page, buttons.play);
  await waitForEvent(page, 'LevelStarted', {}, 30000);
  // Swipes both ways on the road, whether a car holds control or not, and
  // out of the level long before it could be won.
  for (let i = 0; i < 4; ++i) {
    await play(page, 250);
    await swipe(page, road(i % 2 ? 0.7 : 0.3), road(i % 2 ? 0.3 : 0.7), { steps: 4, durationMs: 80 });
  }
  // A blind swipe may steer a car into traffic: the level then fails before
  // the back button is pressed, and the revive is declined instead.
  await tap(page, buttons.levelBack);
  const finished = await waitForEvent(page, 'LevelFinished', {}, 30000);
  if (finished.fields.LevelResult === 'Failed') {
    for (let i = 0; i < 40 && !(await page.evaluate(() => window.lanecodeEvents.some((e) => e.event === 'ReviveDeclined'))); ++i) {
      await play(page, 500);
      await tap(page, declineRevive);
    }
    await waitForEvent(page, 'ReviveDeclined', {}, 30000);
  } else {
    assert.equal(finished.fields.LevelResult, 'Exited');
  }
  await play(page, 2500);
  await tap(page, buttons.settings);
  await play(page, 900);
  await page.screenshot({ path: screenshotPath('settings_developer_replay.png') });

  const downloaded = page.waitForEvent('download', { timeout: 30000 });
  await tap(page, saveReplay);
  const download = await downloaded;
  assert.match(download.suggestedFilename(), /^lanecode-replay-\d{8}T\d{6}Z(-\d+)?\.replay$/);
  const dir = mkdtempSync(path.join(os.tmpdir(), 'lanecode-browser-replay-'));
  try {
    const file = path.join(dir, download.suggestedFilename());
    await download.saveAs(file);
    await waitForEvent(page, 'ReplaySaveRequested');
    await play(page, 500);
    const browserLines = await page.evaluate(() => window.lanecodeEventLines);
    assert.deepEqual(errors, []);
    await context.close();

    // The replay ends with the frame in which it was saved.
    const text = readFileSync(file, 'utf8');
    assert.match(text, /^lanecode-replay 1\n/);
    const body = JSON.parse(text.split('\n')[1]);
    assert.equal(body.game.platform, 'Web');
    assert.equal(body.screen[0], Math.round(PHONE.width * PHONE.deviceScaleFactor));
    const lastFrame = body.frames.reduce((sum, [, count]) => sum + count, 0);
    const expected = browserLines.filter((line) => JSON.parse(line).frame <= lastFrame);
    const swipes = expected.filter((line) => line.includes('"event":"SwipeEndDetected"')).length;
    assert.ok(swipes >= 3, `the saved run has the swipes (${swipes})`);

    const nativeLog = path.join(dir, 'native.jsonl');
    execFileSync(nativeProgram, ['--headless', '--replay', file, '--event-log', nativeLog],
      { env: { ...process.env, XDG_DATA_HOME: dir }, stdio: ['ignore', 'ignore', 'inherit'] });
    const nativeLines = readFileSync(nativeLog, 'utf8').split('\n').filter((line) => line.length > 0);
    assert.equal(nativeLines.length, expected.length);
    assert.equal(nativeLines.join('\n'), expected.join('\n'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
