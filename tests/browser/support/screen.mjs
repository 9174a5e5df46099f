// Driving the game's screens: where they put their buttons, letting game
// time pass, and reading what the game stored.
import { PHONE } from './browser.mjs';
import { centreOf } from './layout.mjs';

// The interface is laid out on a 1080 x 1920 reference that grows in height
// on screens narrower than it, matched to the screen height: one reference
// unit is `unit` CSS pixels.
export const referenceHeight = 1920 * Math.max(1, (1080 / 1920) / (PHONE.width / PHONE.height));
export const unit = PHONE.height / referenceHeight;
// A point `y` reference units above the bottom edge, at CSS x.
export const fromBottom = (x, y) => ({ x, y: PHONE.height - y * unit });
// A point `x` reference units right of the centre and `y` below the top edge.
export const fromTop = (x, y) => ({ x: PHONE.width / 2 + x * unit, y: y * unit });

// Where the screens put their buttons, read from the layouts they are drawn by.
export const buttons = {
  accept: centreOf('policy', 'Card', 'AcceptButton'),
  levelBack: centreOf('level', 'BackButton'),
  play: centreOf('home', 'PlayButton'),
  settings: centreOf('home', 'SettingsButton'),
  musicSwitch: centreOf('settings', 'Card', 'Music', 'Switch'),
  collection: centreOf('home', 'CollectionButton'),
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

// The stored entry of a savable in the document under key, or undefined.
// The store keeps each entry as {"type", "value"}; a savable set's value is
// its JSON document, a list of savables tagged by "$type".
export async function savedEntry(page, key, savable) {
  const text = await page.evaluate((k) => localStorage.getItem(`lanecode:${k}`), key);
  if (!text) return undefined;
  const document = JSON.parse(JSON.parse(text).value);
  return document.find((entry) => entry.$type.startsWith(`${savable},`));
}
