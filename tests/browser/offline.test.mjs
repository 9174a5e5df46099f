// The installable, offline game: after one visit the service worker serves
// every file, so the game reloads and plays with the network gone; a new
// build deployed over an old one takes over whole, never mixed with the old
// files; a first visit without a connection says so on the page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { launchBrowser, newPhonePage, readCanvas, waitForFirstFrame } from './support/browser.mjs';
import { runWithArguments, waitForEvent } from './support/game_run.mjs';
import { serve } from './support/server.mjs';
import { screenshotPath, siteDir } from './support/site.mjs';

const webSource = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');
const readSite = (dir) => JSON.parse(readFileSync(path.join(dir, 'site.json'), 'utf8'));

let browser;
let scratch;

before(async () => {
  browser = await launchBrowser();
  scratch = mkdtempSync(path.join(os.tmpdir(), 'lanecode-site-'));
});

after(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A copy of the built site holding only what a deployment ships.
function deploy(name) {
  const dir = path.join(scratch, name);
  const { files } = readSite(siteDir());
  for (const file of [...files, 'sw.js', 'site.json']) cpSync(path.join(siteDir(), file), path.join(dir, file));
  return dir;
}

async function controlledBy(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  return page.evaluate(async () => ({
    build: window.lanecodeBuild,
    caches: (await caches.keys()).sort(),
    // What this page loaded, by the build each file was asked for with.
    loaded: performance.getEntriesByType('resource').map((entry) => new URL(entry.name))
      .filter((url) => /^\/lanecode\.(js|wasm|data)$/.test(url.pathname))
      .map((url) => `${url.pathname.slice(1)}?v=${url.searchParams.get('v')}`).sort(),
  }));
}

// Polls read() until accept(value) holds (page.waitForFunction does not
// wait for a promise the predicate returns).
async function until(read, accept, message, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (let value = await read(); !accept(value); value = await read()) {
    if (Date.now() > end) throw new Error(`${message} (last seen: ${JSON.stringify(value)})`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

const filesOf = (build) => ['lanecode.data', 'lanecode.js', 'lanecode.wasm'].map((f) => `${f}?v=${build}`);

test('installable: the manifest names raster icons of 192 and 512 pixels and Chromium finds nothing missing', async () => {
  const site = deploy('install');
  const server = await serve(site);
  const { context, page, errors } = await newPhonePage(browser, { serviceWorkers: 'allow' });
  try {
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await controlledBy(page);
    const cdp = await context.newCDPSession(page);
    // A test's browser context is always a private one, which no browser
    // installs from; every other reason would be the site's.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

    const manifest = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    for (const purpose of ['any', 'maskable']) {
      for (const size of [192, 512]) {
        const icon = manifest.icons.find((i) => i.purpose === purpose && i.sizes === `${size}x${size}`);
        assert.ok(icon, `no ${purpose} icon of ${size} pixels`);
        // A PNG's header holds its width and height at bytes 16 to 23.
        const png = readFileSync(path.join(site, icon.src));
        assert.equal(png.subarray(1, 4).toString(), 'PNG');
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], icon.src);
      }
    }
    // The maskable icon is full-bleed: its corners are painted, where the
    // plain icon's rounded corners are transparent.
    const corner = async (file) => page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context2d = canvas.getContext('2d');
      context2d.drawImage(bitmap, 0, 0);
      return context2d.getImageData(1, 1, 1, 1).data[3];
    }, file);
    assert.equal(await corner('icon-512.png'), 0);
    assert.equal(await corner('icon-maskable-512.png'), 255);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('after one visit the game reloads with the network gone and plays a level', async () => {
  const site = deploy('offline');
  const { build } = readSite(site);
  const server = await serve(site);
  // A low-density phone: the built-in player plays a whole level, and
  // software WebGL draws a third of the pixels per frame.
  const { context, page, errors } = await newPhonePage(browser,
    { serviceWorkers: 'allow', locale: 'en-US', deviceScaleFactor: 1 });
  try {
    await page.goto(server.url);
    await waitForFirstFrame(page);
    const online = await controlledBy(page);
    assert.deepEqual(online.caches, [`lanecode-${build}`]);

    await context.setOffline(true);
    await runWithArguments(page, ['--autoplay', '--seed', '7', '--event-log', '-']);
    await page.reload();
    await waitForFirstFrame(page);
    const offline = await controlledBy(page);
    assert.equal(offline.build, build);
    assert.deepEqual(offline.loaded, filesOf(build));
    assert.equal(await page.evaluate(() => navigator.onLine), false);

    await waitForEvent(page, 'LevelStarted');
    await waitForEvent(page, 'CarSteerCompleted');
    const finished = await waitForEvent(page, 'LevelFinished');
    await page.screenshot({ path: screenshotPath('offline_level.png') });
    assert.ok(['Completed', 'Failed'].includes(finished.fields.LevelResult), JSON.stringify(finished));
    const canvas = await readCanvas(page);
    assert.ok(canvas.colours[0] < canvas.pixelCount * 0.8, 'one colour covers most of the canvas');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('a new build deployed over an old one is used whole, and the old files are gone', async () => {
  const oldSite = deploy('old');
  const newSite = deploy('new');
  // The new build: another game file, stamped as the build does it.
  const marker = '\n// the next build\n';
  writeFileSync(path.join(newSite, 'lanecode.js'), readFileSync(path.join(newSite, 'lanecode.js'), 'utf8') + marker);
  const files = readSite(newSite).files.filter((file) => file !== 'index.html');
  execFileSync('cmake', [`-DSITE=${newSite}`, `-DSOURCE=${webSource}`, `-DFILES=${files.join(';')}`,
    '-P', path.join(webSource, 'stamp_site.cmake')], { stdio: 'pipe' });
  const oldBuild = readSite(oldSite).build;
  const newBuild = readSite(newSite).build;
  assert.notEqual(newBuild, oldBuild);

  let root = oldSite;
  const server = await serve(() => root);
  const { context, page, errors } = await newPhonePage(browser, { serviceWorkers: 'allow' });
  try {
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await controlledBy(page);

    // Deployed while the old build runs: the next visit still runs the old
    // build whole, while the new worker installs beside it and waits.
    root = newSite;
    await page.reload();
    await waitForFirstFrame(page);
    const during = await controlledBy(page);
    assert.equal(during.build, oldBuild);
    assert.deepEqual(during.loaded, filesOf(oldBuild));
    await until(() => page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state),
      (state) => state === 'installed', 'the new worker did not install');

    // The next launch runs the new build: the page takes a waiting worker
    // before it loads any file of the game (or the browser hands over once
    // the old build's last page is gone).
    await page.close();
    const next = await context.newPage();
    next.on('pageerror', (error) => errors.push(String(error)));
    await next.goto(server.url);
    await until(() => next.evaluate(() => window.lanecodeBuild).catch((error) => String(error)),
      (build) => build === newBuild, 'the new build did not take over');
    await waitForFirstFrame(next);
    const now = await controlledBy(next);
    assert.deepEqual(now.caches, [`lanecode-${newBuild}`]);
    assert.deepEqual(now.loaded, filesOf(newBuild));
    assert.deepEqual(errors, []);
    const served = await next.evaluate(async ([oldOne, newOne]) => ({
      script: await (await fetch(`lanecode.js?v=${newOne}`)).text(),
      stale: (await fetch(`lanecode.wasm?v=${oldOne}`)).status,
    }), [oldBuild, newBuild]);
    assert.ok(served.script.endsWith(marker), 'the new build\'s script is served');
    assert.equal(served.stale, 503, 'a file of the old build is refused, not answered with the new one');
  } finally {
    await context.close();
    await server.close();
  }
});

test('a first visit without a connection shows the page\'s own message, and a retry loads the game', async () => {
  const server = await serve(deploy('first-visit'));
  const { context, page } = await newPhonePage(browser, { serviceWorkers: 'allow' });
  try {
    await context.route(/lanecode\.(js|wasm|data)/, async (route) => {
      await context.setOffline(true);
      await route.abort('internetdisconnected');
    });
    await page.goto(server.url);
    await page.waitForSelector('#retry', { state: 'visible', timeout: 30000 });
    assert.match(await page.textContent('#status-text'), /offline.*Connect once/);
    await page.screenshot({ path: screenshotPath('offline_first_visit.png') });

    await context.unroute(/lanecode\.(js|wasm|data)/);
    await context.setOffline(false);
    await page.click('#retry');
    await waitForFirstFrame(page);
    assert.equal(await page.isVisible('#status'), false);
  } finally {
    await context.close();
    await server.close();
  }
});
