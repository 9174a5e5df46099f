// Driving the game's screens: where they put their buttons, and letting
// game time pass.
import { PHONE } from './browser.mjs';

// Where the screens put their buttons, in CSS pixels from the top-left
// corner: the interface is laid out on a 1080 x 1920 reference that grows
// in height on screens narrower than it, matched to the screen height.
const referenceHeight = 1920 * Math.max(1, (1080 / 1920) / (PHONE.width / PHONE.height));
const unit = PHONE.height / referenceHeight;
const fromBottom = (x, y) => ({ x, y: PHONE.height - y * unit });
export const buttons = {
  accept: fromBottom(PHONE.width / 2, referenceHeight / 2 - 540 + 150),
  levelBack: { x: 90 * unit, y: 110 * unit },
  settings: fromBottom(PHONE.width / 2, 290),
  musicSwitch: fromBottom(830 * unit, referenceHeight / 2 + 240),
};

// Lets `ms` of game time pass: the game advances by the real time of each
// frame but by at most a third of a second, so on a slow machine it also
// waits for enough frames.
export async function play(page, ms) {
  await page.evaluate((wait) => new Promise((resolve) => {
    const start = performance.now();
    let frames = 0;
    const minimumFrames = Math.ceil(wait / 333) + 2;
    const step = () => {
      ++frames;
      if (performance.now() - start >= wait && frames >= minimumFrames) resolve();
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), ms);
}
