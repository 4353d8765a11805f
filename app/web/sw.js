// Offline start: the page's files are kept in a cache. The network comes first, so a new version
// is used as soon as it is reachable; without a network the kept copy is served.
//
// Nothing is downloaded twice for it. Installing takes what the page has just loaded from the
// browser's own cache, and later starts ask the server "still the same?" (its ETag) and get an
// empty answer when it is; a copy is written again only when its ETag changed.
const CACHE = 'crust-courier-v3';
const PAGE = ['./', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => Promise.all(PAGE.map(async (url) => {
    // force-cache: the copy the page loaded a moment ago, however old the browser thinks it is;
    // the network only for what the page did not load (the large icon).
    const response = await fetch(url, { cache: 'force-cache' });
    if (response.ok) await c.put(url, response);
  }))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

async function keep(request, response) {
  const c = await caches.open(CACHE);
  const had = await c.match(request, { ignoreSearch: true });
  const tag = response.headers.get('ETag');
  if (had && tag && had.headers.get('ETag') === tag) return;
  await c.put(request, response);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  let copied = null;
  const fresh = fetch(request).then((response) => {
    if (response.ok) copied = keep(request, response.clone());
    return response;
  });
  // The page is kept as './'; started from the home screen it is asked for as index.html.
  event.respondWith(fresh.catch(async () => (await caches.match(request, { ignoreSearch: true })) ||
    (request.mode === 'navigate' && (await caches.match('./'))) || Response.error()));
  event.waitUntil(fresh.then(() => copied, () => null).catch(() => {}));
});
