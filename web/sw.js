// Offline play. Each build of the site has its own worker and its own cache,
// named from a hash of the build's files, and a page only ever runs the files
// of one build:
// - installing fetches every file of this build past the HTTP cache and checks
//   it against its SHA-256 before anything is kept, so a half-deployed server
//   never fills the cache with a mix (the install fails; the browser retries);
// - the page asks for its files with ?v=<build>, and a request for another
//   build is answered from that build's cache while it exists, else refused
//   (503), never with this build's bytes;
// - a new worker waits while pages of the old one run; the page, before it
//   starts the game, asks a waiting worker to take over and reloads;
// - activating removes every older cache.
const BUILD = '@LANECODE_BUILD@';
const CACHE_PREFIX = 'lanecode-';
const CACHE = CACHE_PREFIX + BUILD;
// Paths relative to the worker's folder, with the SHA-256 of their bytes.
const FILES = @LANECODE_FILES@;

const scope = new URL('./', self.location).href;
const expected = new Map(FILES.map((file) => [new URL(file.path, scope).href, file.sha256]));
const page = new URL('index.html', scope).href;

async function sha256(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file at url as this build has it, from the network; throws otherwise.
async function fetchChecked(url) {
  const response = await fetch(url, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
  if ((await sha256(response)) !== expected.get(url)) throw new Error(`${url} is not the file of build ${BUILD}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      await Promise.all([...expected.keys()].map(async (url) => cache.put(url, await fetchChecked(url))));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
    // The first worker takes the page that installed it; later ones wait.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data?.type === 'activate') event.waitUntil(self.skipWaiting());
  else if (event.data?.type === 'build') event.source?.postMessage({ type: 'build', build: BUILD });
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

function refused(reason) {
  return new Response(reason, { status: 503, headers: { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' } });
}

async function respond(request) {
  const url = new URL(request.url);
  const wanted = url.searchParams.get('v');
  url.search = '';
  url.hash = '';
  const key = url.href === scope ? page : url.href;
  if (wanted !== null && wanted !== BUILD) {
    // A page of another build that is still loading.
    const other = (await caches.keys()).includes(CACHE_PREFIX + wanted) ? await caches.open(CACHE_PREFIX + wanted) : null;
    return (await other?.match(key)) ?? refused(`build ${wanted} is gone; reload the page`);
  }
  const cache = await caches.open(CACHE);
  const cached = await cache.match(key);
  if (cached) return cached;
  try {
    const response = await fetchChecked(key);
    await cache.put(key, response.clone());
    return response;
  } catch {
    return refused(`${key} is not available offline`);
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  // Only the game's own files; anything else in the folder (other pages)
  // goes to the network untouched.
  if (url.href !== scope && !expected.has(url.href)) return;
  event.respondWith(respond(request));
});
