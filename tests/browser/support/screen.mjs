// Driving the game's screens: where they put their buttons, and letting
// game time pass.
import { centreOf } from './layout.mjs';

// Where the screens put their buttons, read from the layouts they are drawn by.
export const buttons = {
  accept: centreOf('policy', 'Card', 'AcceptButton'),
  levelBack: centreOf('level', 'BackButton'),
  play: centreOf('home', 'PlayButton'),
  settings: centreOf('home', 'SettingsButton'),
  musicSwitch: centreOf('settings', 'Card', 'Music', 'Switch'),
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
