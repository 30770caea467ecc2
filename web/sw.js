// Keeps the site for offline play. The build writes the version (a hash of
// the files below) and the list; a new build is a new worker, which fetches
// the new files and takes over on the next start.
const VERSION = '@VERSION@';
const CACHE = `ostrimar-${VERSION}`;
const FILES = [
  './',
  @FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys.filter((k) => k.startsWith('ostrimar-') && k !== CACHE).map((k) => caches.delete(k)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The site's own files come from the cache (the page's address with any
// query, ?hra= or ?seed=, is the page); anything else, a scenario linked
// from another site among them, goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const page = request.mode === 'navigate';
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = await cache.match(page ? './' : request, { ignoreSearch: page });
      return hit || fetch(request);
    }),
  );
});
