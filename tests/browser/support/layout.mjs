// Where the game draws an element, worked out from the same layout files it
// reads (assets/ui/layouts/<screen>.json): the entries nest like the
// objects, each placed by its anchor, position, size and pivot inside its
// parent, an entry without an anchor filling its parent (less its inset).
// Positions are CSS pixels of the phone viewport from the top-left corner.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { PHONE } from './browser.mjs';

const layoutDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../assets/ui/layouts');

const ANCHORS = {
  center: [0.5, 0.5], top: [0.5, 1], bottom: [0.5, 0], left: [0, 0.5], right: [1, 0.5],
  topLeft: [0, 1], topRight: [1, 1], bottomLeft: [0, 0], bottomRight: [1, 0],
};
const vector = (value, fallback) => (Array.isArray(value) ? value : ANCHORS[value] ?? fallback);

// The canvas is laid out on a 1080 x 1920 reference matched to the screen
// height, or to its width on screens narrower than 9:16.
export const canvas = (() => {
  const aspect = PHONE.width / PHONE.height;
  const height = 1920 * Math.max(1, (1080 / 1920) / aspect);
  return { width: height * aspect, height, unit: PHONE.height / height };
})();

// The element's rectangle in canvas units (origin bottom-left).
export function rectOf(screen, names) {
  const doc = JSON.parse(readFileSync(path.join(layoutDir, `${screen}.json`), 'utf8'));
  let rect = { x: 0, y: 0, width: canvas.width, height: canvas.height };
  let entry = doc;
  for (const name of names) {
    entry = entry?.[name];
    if (!entry) throw new Error(`${screen}.json has no ${names.join('/')}`);
    if (entry.anchor === undefined) {
      const inset = typeof entry.inset === 'number' ? entry.inset : 0;
      rect = { x: rect.x + inset, y: rect.y + inset, width: rect.width - 2 * inset, height: rect.height - 2 * inset };
      continue;
    }
    const anchor = vector(entry.anchor, [0.5, 0.5]);
    const pivot = vector(entry.pivot, [0.5, 0.5]);
    const [w, h] = entry.size;
    const [px, py] = entry.position ?? [0, 0];
    const ax = rect.x + anchor[0] * rect.width + px;
    const ay = rect.y + anchor[1] * rect.height + py;
    rect = { x: ax - pivot[0] * w, y: ay - pivot[1] * h, width: w, height: h };
  }
  return rect;
}

// The centre of the element, where a finger taps it.
export function centreOf(screen, ...names) {
  const r = rectOf(screen, names);
  return { x: (r.x + r.width / 2) * canvas.unit, y: PHONE.height - (r.y + r.height / 2) * canvas.unit };
}
