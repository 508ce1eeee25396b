#!/usr/bin/env node
// Writes the site's service worker, SITE/sw.js, with Workbox (workbox-build,
// pinned in tests/web/package-lock.json), its runtime bundled into that one
// file: nothing is loaded from elsewhere. The shell (page, scripts, module,
// fonts, manifest, icons, the media list) is precached at the first visit,
// each file under the hash of its bytes, so that a new build is taken whole
// or not at all; narrations and films are kept when first fetched and
// answer Range requests from the cache.
//
//   make_service_worker.js SITE
'use strict';
const path = require('path');
const { generateSW } = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'workbox-build'));

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build-web', 'site'));

generateSW({
  globDirectory: site,
  globPatterns: ['index.html', '*.js', '*.css', 'wetterkurs.wasm', 'fonts/*.woff2', 'manifest.webmanifest', '*.png',
    'icons/*.png', 'screenshots/*.png', 'media.json'],
  globIgnores: ['sw.js'],
  swDest: path.join(site, 'sw.js'),
  cacheId: 'wetterkurs',
  inlineWorkboxRuntime: true,
  mode: 'production',
  sourcemap: false,
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
  // ?launch=NAME and the tests' parameters open the same page.
  ignoreURLParametersMatching: [/.*/],
  directoryIndex: 'index.html',
  cleanupOutdatedCaches: true,
  // A new version waits until every window of the course is closed, so the
  // page never runs a new script with an old module; the first install
  // takes the open page at once, so that its media are kept already.
  skipWaiting: false,
  clientsClaim: true,
  runtimeCaching: [{
    urlPattern: /\/(Audios|Videos)\/[^/]+\.(mp3|mp4)$/,
    handler: 'CacheFirst',
    options: {
      cacheName: 'wetterkurs-media',
      // The store control fetches with other headers than a media element.
      matchOptions: { ignoreVary: true },
      cacheableResponse: { statuses: [200] },
      rangeRequests: true,
      plugins: [{
        // A media element asks for a range; the whole file is fetched once
        // and kept, and every later range is cut from it.
        requestWillFetch: async ({ request }) => {
          if (!request.headers.has('range')) return request;
          const headers = new Headers(request.headers);
          headers.delete('range');
          return new Request(request.url, { headers, credentials: request.credentials, mode: 'same-origin' });
        },
      }],
    },
  }],
}).then(({ count, size, warnings }) => {
  // A pattern for a kind of file the site does not have yet is no fault.
  for (const w of warnings) if (!/glob patterns doesn't match/.test(w)) console.error('make_service_worker: ' + w);
  console.log(`make_service_worker: ${count} files precached, ${size} bytes`);
}).catch((e) => {
  console.error('make_service_worker: ' + (e && e.stack || e));
  process.exit(1);
});
