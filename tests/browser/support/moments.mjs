// Pictures of a seeded built-in player's run at given moments. The page
// follows its own run through the event log on standard output and holds
// the animation frames at the moment each picture is due, counted from the
// event that brought it, so no picture depends on how many animation frames
// the page ran before the game's first.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser, newPhonePage, waitForFirstFrame } from './browser.mjs';
import { prepareRun } from './game_run.mjs';
import { serve } from './server.mjs';
import { siteDir } from './site.mjs';

// In the page: counts the animation frames (the game's are the only ones),
// reads the event lines the game prints, and holds the frames once the
// game has drawn the frame of the earliest moment due. Each moment names
// the event that brings it (its first delivery, after the moment or event
// named in `after`, with these fields) and the game seconds after it.
export function followRun(moments) {
  const raf = window.requestAnimationFrame.bind(window);
  const seen = new Set();
  window.lanecodeFrames = 0;
  window.lanecodeDue = [];
  window.lanecodeHeld = [];
  window.lanecodeHolding = null;
  window.lanecodeTriggered = [];
  window.lanecodeOnEvent = (entry) => {
    for (const m of moments) {
      if (window.lanecodeTriggered.includes(m.name) || entry.event !== m.event) continue;
      if (m.after && !seen.has(m.after)) continue;
      if (!Object.entries(m.fields ?? {}).every(([k, v]) => entry.fields[k] === v)) continue;
      window.lanecodeTriggered.push(m.name);
      seen.add(m.name);
      // The line is printed inside the frame that delivered it: the game's
      // frame entry.frame is the page's frame lanecodeFrames.
      window.lanecodeDue.push({ name: m.name, frame: window.lanecodeFrames + Math.round(m.seconds * 60) });
      window.lanecodeDue.sort((a, b) => a.frame - b.frame);
    }
    seen.add(entry.event);
  };
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      const due = window.lanecodeDue[0];
      if (due && window.lanecodeFrames >= due.frame) {
        window.lanecodeHolding = due.name;
        window.lanecodeHeld.push(callback);
        return;
      }
      window.lanecodeFrames += 1;
      callback(time);
    });
  window.lanecodeRelease = () => {
    window.lanecodeDue.shift();
    window.lanecodeHolding = null;
    const held = window.lanecodeHeld;
    window.lanecodeHeld = [];
    for (const callback of held) window.requestAnimationFrame(callback);
  };
}

// Takes one picture per moment, in the order they come, into outputDir.
export async function captureMoments(page, moments, seed, outputDir) {
  for (let i = 0; i < moments.length; i += 1) {
    try {
      await page.waitForFunction(() => window.lanecodeHolding !== null, null, { timeout: 600000, polling: 100 });
    } catch (error) {
      const triggered = await page.evaluate(() => window.lanecodeTriggered);
      throw new Error(`seed ${seed}: only ${triggered.join(', ') || 'no moment'} came in the browser run`);
    }
    const { name, frame } = await page.evaluate(() => ({ name: window.lanecodeHolding, frame: window.lanecodeFrames }));
    await page.screenshot({ path: path.join(outputDir, `${name}.png`) });
    console.log(`${name}: frame ${frame}`);
    await page.evaluate(() => window.lanecodeRelease());
  }
}

// The whole session: the built-in player of this skill with this seed from
// the prepared save of tests/integration/support/prepared_save.py, in a
// phone's Chromium, one picture per moment into outputDir. Throws on page
// errors.
export async function screenshotsOfRun(outputDir, moments, seed, skill = 'novice') {
  mkdirSync(outputDir, { recursive: true });
  const saver = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../integration/support/prepared_save.py');
  const state = JSON.parse(execFileSync('python3', [saver], { encoding: 'utf8' })).entries.DefaultGameState.value;
  const server = await serve(siteDir());
  const browser = await launchBrowser();
  try {
    const { page, errors } = await newPhonePage(browser, { locale: 'en-US' });
    await page.addInitScript(followRun, moments);
    await page.addInitScript(prepareRun, { state, args: ['--autoplay', '--skill', skill, '--seed', String(seed), '--event-log', '-'] });
    await page.goto(server.url);
    await waitForFirstFrame(page, 120000);
    await captureMoments(page, moments, seed, outputDir);
    if (errors.length) throw new Error(`the page reported: ${errors.join('; ')}`);
  } finally {
    await browser.close();
    await server.close();
  }
}
