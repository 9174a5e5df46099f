// Runs before the program under node. The asset bundle is named by
// LANECODE_ASSETS (the page preloads its own), the browser store writes
// through to a localStorage that lives as long as the process, and fetch is
// hidden, since Emscripten reaches for it whenever it exists and node's
// cannot read a file path.
globalThis.fetch = undefined;
if (typeof globalThis.localStorage === 'undefined') {
  const items = new Map();
  globalThis.localStorage = {
    get length() { return items.size; },
    key(i) { return [...items.keys()][i] ?? null; },
    getItem(k) { return items.has(String(k)) ? items.get(String(k)) : null; },
    setItem(k, v) { items.set(String(k), String(v)); },
    removeItem(k) { items.delete(String(k)); },
    clear() { items.clear(); },
  };
}
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  if (process.env.LANECODE_ASSETS) ENV['LANECODE_ASSETS'] = process.env.LANECODE_ASSETS;
}]);
