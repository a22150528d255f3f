// The service worker that keeps the site for offline play: every file is stored at installation; the
// network answers first when it can (so a new build is seen at once), the stored copy when it cannot.
'use strict';

const CACHE = 'quorby-site';
const FILES = [
  './', 'index.html', 'quorby.wasm', 'manifest.webmanifest', 'LiberationSans-Regular.woff2',
  'LiberationSans-Bold.woff2', 'quorby.svg', 'quorby-256.png', 'quorby-32.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((stored) => stored || Response.error())),
  );
});
