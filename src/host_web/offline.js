// Offline use of the course as a web site: registers the service worker
// (sw.js, which keeps the page, the module and the fonts at the first visit
// and each narration and film once fetched), and stores the whole course
// for offline use on request. The LMS packages hold neither this file nor
// the worker: there the LMS's own paths are not ours to take over.
// window.wetterkursOffline: state(), store(), remove(); the info screen's
// control calls them through the module.
(function () {
  'use strict';
  var MEDIA = 'wetterkurs-media';
  var state = { phase: 'unavailable', total: 0, stored: 0 };
  window.wetterkursOffline = {
    state: function () { return state; },
    store: function () {},
    remove: function () {},
  };
  if (!('serviceWorker' in navigator) || !window.caches || !window.isSecureContext) return;

  // Registered once the first page is painted: the worker's first fetch of
  // the shell must not share the line with what the first page waits for.
  function register() {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('wetterkurs: the course cannot be kept for offline use: ' + e);
    });
  }
  (function whenPainted() {
    var f = window.wetterkursFigures && window.wetterkursFigures();
    if (f && f.painted > 0) register();
    else setTimeout(whenPainted, 100);
  })();
  // The control shows once the worker has kept the shell: only then can the
  // course start without a network at all.
  var shellKept = false;

  var list = null;
  function media() {
    if (!list) {
      list = fetch('media.json', { credentials: 'same-origin' }).then(function (r) {
        if (!r.ok) throw new Error('media.json: HTTP ' + r.status);
        return r.json();
      }).then(function (j) { return j.files; });
      list.catch(function () { list = null; });
    }
    return list;
  }

  // How much of the course's media the cache holds.
  function look() {
    return Promise.all([media(), caches.open(MEDIA)]).then(function (got) {
      var files = got[0];
      var cache = got[1];
      return Promise.all(files.map(function (f) {
        return cache.match(f.url, { ignoreVary: true }).then(function (r) { return r ? f.bytes : 0; });
      })).then(function (held) {
        var total = 0;
        var stored = 0;
        files.forEach(function (f, i) { total += f.bytes; stored += held[i]; });
        return { total: total, stored: stored };
      });
    });
  }
  function refresh() {
    if (state.phase === 'storing' || !shellKept) return Promise.resolve();
    return look().then(function (n) {
      if (state.phase === 'storing') return;
      state = { phase: n.stored >= n.total ? 'complete' : n.stored > 0 ? 'partial' : 'none', total: n.total,
        stored: n.stored };
    }).catch(function () {});
  }

  // One file after the other: a school network shared by a class is not
  // flooded, and the progress moves in steps the learner can follow.
  function store() {
    if (state.phase === 'storing' || !shellKept) return;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    state = { phase: 'storing', total: state.total, stored: 0 };
    Promise.all([media(), caches.open(MEDIA)]).then(function (got) {
      var files = got[0];
      var cache = got[1];
      state.total = files.reduce(function (n, f) { return n + f.bytes; }, 0);
      var i = 0;
      function next() {
        if (i >= files.length) return Promise.resolve();
        var f = files[i++];
        return cache.match(f.url, { ignoreVary: true }).then(function (had) {
          if (had) return null;
          return fetch(f.url, { credentials: 'same-origin' }).then(function (r) {
            if (r.status !== 200) throw new Error(f.url + ': HTTP ' + r.status);
            return cache.put(f.url, r);
          });
        }).then(function () {
          state.stored += f.bytes;
          return next();
        });
      }
      return next();
    }).then(function () {
      state.phase = 'complete';
    }, function (e) {
      console.warn('wetterkurs: storing the course for offline use stopped: ' + e);
      state.phase = 'failed';
      look().then(function (n) { state.stored = n.stored; state.total = n.total; }).catch(function () {});
    });
  }

  function remove() {
    if (state.phase === 'storing') return;
    caches.delete(MEDIA).then(refresh);
  }

  // Narrations and films are kept as they are played: a look now and then
  // while the control is shown keeps its figures true.
  var lookedAt = 0;
  window.wetterkursOffline = {
    state: function () {
      if (Date.now() - lookedAt > 2000) {
        lookedAt = Date.now();
        refresh();
      }
      return state;
    },
    store: store,
    remove: remove,
  };
  navigator.serviceWorker.ready.then(function () {
    shellKept = true;
    refresh();
  });
})();
