// Touch input as a phone sends it, through the DevTools protocol: a finger
// goes down, moves in several steps and lifts. Positions are CSS pixels of
// the viewport, from the top-left corner.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function swipe(page, from, to, { steps = 8, durationMs = 160 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const finger = (x, y) => [{ x, y, id: 0, radiusX: 4, radiusY: 4, force: 1 }];
  try {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger(from.x, from.y) });
    for (let i = 1; i <= steps; ++i) {
      await sleep(durationMs / steps);
      const t = i / steps;
      const x = from.x + (to.x - from.x) * t;
      const y = from.y + (to.y - from.y) * t;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger(x, y) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await cdp.detach();
  }
}

export async function tap(page, at) {
  await swipe(page, at, at, { steps: 1, durationMs: 40 });
}
