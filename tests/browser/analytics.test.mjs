import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchBrowser, newPhonePage, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { buttons, play } from './support/screen.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';
import { tap } from './support/touch.mjs';

// The browser keeps the analytics reports in one localStorage item, a
// queue of JSON lines, written in batches and whenever the page is hidden.
const queueKey = 'lanecode-analytics';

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

const storedQueue = (page) => page.evaluate((key) => localStorage.getItem(key), queueKey);
async function queuedReports(page) {
  return ((await storedQueue(page)) ?? '').split('\n').filter((line) => line).map((line) => JSON.parse(line));
}
// The page goes to the background (the game writes everything through) and
// comes back.
async function hideAndShow(page) {
  await page.evaluate(() => {
    window.dispatchEvent(new Event('pagehide'));
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('reports wait for the policy, then reach the queue in the browser storage', async () => {
  const { page, errors } = await newPhonePage(browser);
  await page.goto(server.url);
  await waitForFirstFrame(page);
  await play(page, 800);
  await hideAndShow(page);
  assert.equal(await storedQueue(page), null, 'nothing is stored before the policy is accepted');

  await tap(page, buttons.accept);
  await play(page, 3000);
  await hideAndShow(page);
  const reports = await queuedReports(page);
  assert.ok(reports.length >= 2, `${reports.length} reports`);
  assert.equal(reports[0].event, 'DailyActivityDetected');
  assert.equal(reports[0].parameters.IsFirstDailySession, 'true');
  assert.ok(reports.some((r) => r.event === 'LevelStarted' && r.parameters.LevelIndex === '0'));
  reports.forEach((r, i) => {
    assert.equal(r.seq, i + 1);
    assert.equal(r.platform, 'Web');
    for (const global of ['Currency', 'LevelIndex', 'UnlockProgress']) assert.ok(global in r.parameters, global);
  });
  assert.deepEqual(errors, []);
});

test('a storage quota drops the oldest reports, is told once, and the game plays on', async () => {
  const { page, errors } = await newPhonePage(browser);
  const quota = 1500;
  await page.addInitScript((limit) => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === 'lanecode-analytics' && String(value).length > limit) {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return setItem.call(this, key, value);
    };
  }, quota);
  const notices = [];
  page.on('console', (message) => {
    if (message.text().includes('analytics:')) notices.push(message.text());
  });
  await page.goto(server.url);
  await waitForFirstFrame(page);
  await tap(page, buttons.accept);
  // The level's first cars wait at the barrier, time out, and the revive
  // offer comes: a dozen reports, in small batches.
  for (let i = 0; i < 8; ++i) {
    await play(page, 1200);
    await hideAndShow(page);
  }
  const text = await storedQueue(page);
  assert.ok(text && text.length <= quota, `${text?.length} characters stored`);
  const reports = await queuedReports(page);
  assert.ok(reports.length > 0);
  assert.ok(reports[0].seq > 1, 'the oldest reports made room');
  reports.forEach((r, i) => assert.equal(r.seq, reports[0].seq + i, 'the newest ones, in order'));
  assert.equal(notices.length, 1, notices.join('\n'));
  assert.match(notices[0], /quota/);

  await page.screenshot({ path: screenshotPath('analytics_quota_level.png') });
  const canvas = await readCanvas(page);
  const visible = canvas.colours.filter((count) => count >= canvas.pixelCount * 0.002);
  assert.ok(visible.length >= 3, 'the game is still drawn');
  assert.deepEqual(errors, []);
});
