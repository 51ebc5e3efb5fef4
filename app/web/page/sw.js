// The service worker: keeps the app and its content in a cache of this version for offline use. A new version
// (another stamp, written into this file at build time) installs beside the old one and, once active, removes
// the caches of older versions; every request of the page is served from the cache of the worker that controls it.
"use strict";

const version = "@STARCOUNT_SITE_VERSION@";
const cacheName = `starcount-${version}`;
const files = [@STARCOUNT_SITE_FILES@];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: "reload" })))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("starcount-") && n !== cacheName).map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || url.origin !== self.location.origin)
        return;
    // The page's own address with any query string is the cached index.html.
    const key = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html") ? "index.html" : event.request;
    event.respondWith(caches.open(cacheName).then((cache) => cache.match(key, { ignoreSearch: true })).then((hit) => hit || fetch(event.request)));
});
