// Debian's Chromium through playwright-core, set up as a phone: touch, a
// portrait viewport and a 3x screen. WebGL2 runs on SwiftShader, so no GPU
// is needed.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('Chromium was not found on PATH (Debian package chromium; or set $CHROMIUM)');
}

export async function launchBrowser() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox refuses to start as root; elsewhere it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// options: more context settings, such as the locale the page sees, a
// lower deviceScaleFactor or another phone's viewport. The service worker is blocked unless
// options.serviceWorkers is 'allow'.
export async function newPhonePage(browser, options = {}) {
  const context = await browser.newContext({
    serviceWorkers: 'block',
    ...options,
    viewport: options.viewport ?? { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: options.deviceScaleFactor ?? PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  return { context, page, errors };
}

// Resolves with the page's time of the first drawn frame, in milliseconds
// since navigation started.
export async function waitForFirstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.lanecodeFirstFrameMs !== undefined, null, { timeout });
  return page.evaluate(() => window.lanecodeFirstFrameMs);
}

// Reads the canvas inside an animation frame that runs after the game's
// (callbacks run in the order they were requested, and the game requested
// its next frame while drawing the last one), so the drawing buffer still
// holds the frame. Returns the sizes and a histogram of coarse colours.
export async function readCanvas(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2');
      const width = gl.drawingBufferWidth;
      const height = gl.drawingBufferHeight;
      const pixels = new Uint8Array(width * height * 4);
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      const rect = canvas.getBoundingClientRect();
      resolve({
        width: canvas.width,
        height: canvas.height,
        bufferWidth: width,
        bufferHeight: height,
        cssWidth: rect.width,
        cssHeight: rect.height,
        devicePixelRatio: window.devicePixelRatio,
        pixelCount: width * height,
        colours: [...counts.values()].sort((a, b) => b - a),
      });
    });
  }));
}

// Serves the web build and starts the browser before a test file's tests,
// and stops both after them. Returns where the two are found meanwhile:
// { server, browser }.
export async function useSiteInBrowser() {
  const [{ after, before }, { serve }, { siteDir }] =
    await Promise.all([import('node:test'), import('./server.mjs'), import('./site.mjs')]);
  const session = {};
  before(async () => {
    session.server = await serve(siteDir());
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}
