// Offline play after the first visit: every file of the build is cached when the worker
// installs, and served from the cache first. A new build has a new version (tools/web.sh
// writes it and the file list below), so its worker fetches the new files and drops the
// old cache once it takes over.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'idle-battle-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('idle-battle-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req))));
});
