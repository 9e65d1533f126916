// The page's offline worker (web/package.py fills in the build's version and files). It keeps
// one build's files in a cache named after its version, so a second visit plays with no
// network, and a new build replaces the old one whole: the page itself is asked of the network
// first (it names the new build's files), the versioned files come from the cache, and when a
// new worker takes over it deletes every other build's cache.
var VERSION = /*VERSION*/;
var FILES = /*FILES*/;
var CACHE = 'shamble-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // The page registers the worker once it has loaded these: they come from the browser's
    // own cache (the versioned ones never change; the rest are checked with the server).
    return cache.addAll(FILES);
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return k.indexOf('shamble-') === 0 && k !== CACHE; })
                           .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page: the network's when there is one (a new build shows at once), else the kept one,
    // whatever its query asks for.
    event.respondWith(fetch(request).catch(function() {
      return caches.open(CACHE).then(function(cache) { return cache.match('shamble.html'); });
    }).then(function(response) { return response || Response.error(); }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request).then(function(hit) { return hit || fetch(request); });
  }));
});
