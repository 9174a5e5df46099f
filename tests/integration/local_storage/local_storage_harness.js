// Runs the compiled check with a stand-in for the browser's localStorage that
// holds strings, lists keys in insertion order and refuses writes beyond
// globalThis.lanecodeQuota characters the way browsers do.
'use strict';
const items = new Map([
  ['lanecode:Rated', '{"type": "int", "value": 1}'],
  ['lanecode:Bad', 'garbage'],
  ['other:key', 'x'],
]);
globalThis.lanecodeQuota = Infinity;
const size = () => [...items].reduce((n, [k, v]) => n + k.length + v.length, 0);
globalThis.localStorage = {
  get length() { return items.size; },
  key(i) { return [...items.keys()][i] ?? null; },
  getItem(k) { return items.has(String(k)) ? items.get(String(k)) : null; },
  setItem(k, v) {
    const key = String(k), value = String(v);
    const grown = size() - (items.has(key) ? key.length + items.get(key).length : 0) + key.length + value.length;
    if (grown > globalThis.lanecodeQuota) {
      const e = new Error('quota'); e.name = 'QuotaExceededError'; e.code = 22; throw e;
    }
    items.set(key, value);
  },
  removeItem(k) { items.delete(String(k)); },
};
// What the checks read: the kept copies of a key, and the characters in use.
globalThis.Aside = (key) => [...items.keys()].filter((k) => k.startsWith(`lanecode-unreadable:${key}-`));
globalThis.Used = size;
// Emscripten 3.1.6 reaches for fetch() whenever it exists, which node's cannot
// do for a file path; without it, the runtime reads the wasm from disk.
globalThis.fetch = undefined;
require(process.argv[2]);
