// The service worker: keeps the app and its content in a cache of this version for offline use. A new version
// (another stamp, written into this file at build time) installs beside the old one and, once active, removes
// the caches of older versions; every request of the page is served from the cache of the worker that controls it.
// What the page already downloaded on its first visit (shell.js keeps it in the hand-over cache) is taken from
// there, when its hash is this version's, instead of being fetched a second time.
"use strict";

const version = "@STARCOUNT_SITE_VERSION@";
const cacheName = `starcount-${version}`;
const handOverCache = "starcount-fetched";
// Each file the worker keeps, with the SHA-256 of its content.
const files = @STARCOUNT_SITE_FILES@;

async function sha256(response) {
    const digest = await crypto.subtle.digest("SHA-256", await response.arrayBuffer());
    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function fill() {
    const cache = await caches.open(cacheName);
    const handed = await caches.open(handOverCache);
    await Promise.all(Object.entries(files).map(async ([name, hash]) => {
        const url = new URL(name, self.registration.scope).href;
        let response = await handed.match(url);
        if (response && (await sha256(response.clone())) !== hash)
            response = null;
        if (!response) {
            response = await fetch(new Request(url, { cache: "reload" }));
            if (!response.ok)
                throw new Error(`${name}: HTTP ${response.status}`);
        }
        await cache.put(url, response);
    }));
    await caches.delete(handOverCache);
}

async function holdsEverything() {
    const cache = await caches.open(cacheName);
    const held = await Promise.all(Object.keys(files).map((name) => cache.match(new URL(name, self.registration.scope).href)));
    return held.every(Boolean);
}

async function tellReady(clients) {
    if (await holdsEverything())
        for (const client of clients)
            client.postMessage({ starcount: "offline-ready", version });
}

self.addEventListener("install", (event) => {
    event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("starcount-") && n !== cacheName && n !== handOverCache).map((n) => caches.delete(n))))
        .then(() => self.clients.claim())
        .then(() => self.clients.matchAll({ type: "window", includeUncontrolled: true }))
        .then(tellReady));
});

self.addEventListener("message", (event) => {
    if (event.data && event.data.starcount === "ask-ready" && event.source)
        event.waitUntil(tellReady([event.source]));
});

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || url.origin !== self.location.origin)
        return;
    // The page's own address with any query string is the cached index.html.
    const key = url.pathname.endsWith("/") || url.pathname.endsWith("/index.html") ? new URL("index.html", self.registration.scope).href : event.request;
    event.respondWith(caches.open(cacheName).then((cache) => cache.match(key, { ignoreSearch: true })).then((hit) => hit || fetch(event.request)));
});
