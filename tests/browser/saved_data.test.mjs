import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PHONE, newPhonePage, useSiteInBrowser, waitForFirstFrame } from './support/browser.mjs';
import { buttons, play } from './support/screen.mjs';
import { screenshotPath } from './support/site.mjs';
import { tap } from './support/touch.mjs';

// The screens' layout: a 1080 x 1920 reference matched to the screen height.
const referenceHeight = 1920 * Math.max(1, (1080 / 1920) / (PHONE.width / PHONE.height));
const unit = PHONE.height / referenceHeight;
// The save notice's chip, near the top of the screen (assets/ui/save_notice.json).
const notice = { x: PHONE.width / 2, y: 230 * unit, halfWidth: 300 * unit, halfHeight: 40 * unit };

const session = await useSiteInBrowser();

async function frames(page, count) {
  await page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// Mean brightness (0..255) of the canvas in the notice's rectangle, read in
// an animation frame after the game's so the drawing buffer holds the frame.
async function noticeBrightness(page) {
  return page.evaluate((r) => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2');
      const scale = gl.drawingBufferWidth / canvas.getBoundingClientRect().width;
      const x = Math.round((r.x - r.halfWidth) * scale);
      const w = Math.round(2 * r.halfWidth * scale);
      const h = Math.round(2 * r.halfHeight * scale);
      const y = Math.round(gl.drawingBufferHeight - (r.y + r.halfHeight) * scale);
      const pixels = new Uint8Array(w * h * 4);
      gl.readPixels(x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let sum = 0;
      for (let i = 0; i < pixels.length; i += 4) sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
      resolve(sum / (w * h));
    });
  }), notice);
}

// Fills the page's storage up to its quota with filler items, in halving
// steps so that even the smallest write is refused afterwards.
function fillStorage() {
  let n = 0;
  for (let size = 1 << 20; size >= 1; size >>= 1) {
    const chunk = 'x'.repeat(size);
    for (;;) {
      try {
        localStorage.setItem(`filler:${n++}`, chunk);
      } catch {
        break;
      }
    }
  }
}

function freeStorage() {
  for (const key of Object.keys(localStorage)) if (key.startsWith('filler:')) localStorage.removeItem(key);
}

function hidePage() {
  Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}

// A damaged progress item on a storage filled to its quota: the game plays
// from its defaults, cannot keep the item aside and so writes nothing over
// it, tells the player once (the console, the notice), and once there is
// room again keeps the item under a time-stamped name and saves the progress.
test('a full storage: the failure is told, the damaged item is never written over, and all is saved later', async () => {
  const { context, page } = await newPhonePage(session.browser);
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  await context.addInitScript(`(() => {
    if (sessionStorage.getItem('prepared')) return;
    sessionStorage.setItem('prepared', '1');
    localStorage.setItem('lanecode:DefaultGameState', '{damaged');
    (${fillStorage.toString()})();
  })()`);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  await play(page, 800);
  const shown = await noticeBrightness(page);
  await page.screenshot({ path: screenshotPath('saved_data_storage_full.png') });
  assert.ok(said.some((line) => line.includes('"DefaultGameState" is unreadable') && line.includes('could not be kept aside')),
    said.join('\n'));
  assert.ok(said.some((line) => line.includes('lanecode: progress cannot be saved: browser storage is full')),
    said.join('\n'));

  await tap(page, buttons.accept);  // the accept tap writes the progress: refused, and not told again
  await play(page, 6000);
  const gone = await noticeBrightness(page);
  assert.ok(shown < gone - 15, `the notice darkens its place while it shows (${shown}), then goes (${gone})`);
  assert.equal(said.filter((line) => line.includes('lanecode: progress cannot be saved')).length, 1, said.join('\n'));
  assert.equal(await page.evaluate(() => localStorage.getItem('lanecode:DefaultGameState')), '{damaged',
    'the damaged item is not written over');

  await page.evaluate(freeStorage);
  await page.evaluate(hidePage);  // a hidden page writes everything through
  await frames(page, 5);
  const kept = await page.evaluate(() => Object.keys(localStorage)
    .filter((key) => key.startsWith('lanecode-unreadable:DefaultGameState-'))
    .map((key) => [key, localStorage.getItem(key)]));
  assert.equal(kept.length, 1, JSON.stringify(kept));
  assert.match(kept[0][0], /^lanecode-unreadable:DefaultGameState-\d{8}T\d{6}Z$/);
  assert.equal(kept[0][1], '{damaged');
  const progress = JSON.parse(JSON.parse(await page.evaluate(() => localStorage.getItem('lanecode:DefaultGameState'))).value);
  assert.equal(progress.find((entry) => entry.$type.startsWith('PolicyAcceptedSavable,'))?.Value, true,
    'the accept tap is saved once there is room');
  assert.ok(said.some((line) => line.includes('saving works again')), said.join('\n'));
  await context.close();
});

// A progress document nested 20,000 levels deep used to overflow the stack
// at every start, leaving the page on its loading screen: now it is kept
// aside and the game starts.
test('a progress document nested 20,000 levels deep: the game starts and keeps it aside', async () => {
  const { context, page, errors } = await newPhonePage(session.browser);
  const deep = `${'['.repeat(20000)}${']'.repeat(20000)}`;
  await context.addInitScript(`localStorage.getItem('lanecode:DefaultGameState.unreadable') === null &&
    localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: '${deep}' }))`);
  await page.goto(session.server.url);
  await waitForFirstFrame(page);
  await frames(page, 10);
  const kept = await page.evaluate(() => localStorage.getItem('lanecode:DefaultGameState.unreadable'));
  assert.equal(JSON.parse(kept).value, deep);
  assert.deepEqual(errors, []);
  await context.close();
});
