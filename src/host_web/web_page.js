// The page around the course: loads the WebAssembly module and the fonts
// side by side and starts the course once the fonts are in (text is
// measured with them), shows the start screen whose tap
// unlocks sound, and passes the page's input, size and visibility on.
// window.wetterkursConsole(line) runs a console command line for tests and
// answers its JSON lines.
(function () {
  'use strict';
  var canvas = document.getElementById('stage');
  var start = document.getElementById('start');
  var words = document.getElementById('start-text');
  var bar = document.getElementById('start-progress');
  var params = new URLSearchParams(location.search);
  var ready = false;
  var started = false;
  var failed = false;
  // A tap given while the course loads starts it once it can.
  var wanted = false;

  // The bar counts the bytes of what the first page needs; the build writes
  // their sum into it. Without a sum it just says that something is going on.
  var expected = Number(bar && bar.getAttribute('data-bytes')) || 0;
  var arrived = {};
  if (bar && !expected) bar.removeAttribute('value');
  function progress(name, bytes) {
    arrived[name] = bytes;
    if (!bar || !expected || ready) return;
    var n = 0;
    for (var k in arrived) n += arrived[k];
    bar.value = Math.min(1, n / expected);
  }
  if (window.PerformanceObserver) {
    try {
      new PerformanceObserver(function (list) {
        list.getEntries().forEach(function (e) {
          if (/\/(wetterkurs\.js|fonts\/[^/]+)$/.test(e.name)) progress(e.name, e.decodedBodySize || 0);
        });
      }).observe({ type: 'resource', buffered: true });
    } catch (err) {}
  }

  // The learner is told in one line; the console says why.
  function fail(why) {
    if (failed || started) return;
    failed = true;
    console.error('wetterkurs: the course could not be loaded: ' + why);
    words.textContent = 'Der Kurs konnte nicht geladen werden.';
    var hint = document.createElement('small');
    hint.textContent = 'Bitte lade die Seite später noch einmal.';
    if (bar) bar.replaceWith(hint);
    start.classList.remove('loading');
    start.classList.add('failed');
    start.setAttribute('role', 'alert');
    start.removeAttribute('aria-busy');
    start.removeAttribute('tabindex');
  }
  window.addEventListener('error', function (e) {
    // A script of the course's own that broke before the course ran.
    if (!ready && e.filename && /\/wetterkurs\.js$/.test(e.filename)) fail(e.message);
  });

  // The faces that the first page and the course's start measure or draw;
  // the others come once the first page is painted.
  var faces = ['64px "wk Roboto"', 'bold 64px "wk Roboto"', 'bold 64px "wk Arial"', 'bold 64px "wk Verdana"'];
  var lateFaces = ['64px "wk Arial"', '64px "wk Verdana"'];
  var loads = faces.map(function (f) { return document.fonts.load(f, 'i'); });
  function loadLateFaces() {
    Promise.all(lateFaces.map(function (f) { return document.fonts.load(f, 'Wetter'); })).then(function () {
      if (ready) Module._wk_web_fonts_arrived();
    }).catch(function () {});
  }

  // The module's bytes counted as they stream in, for the bar.
  function counted(r) {
    if (!r.body || !window.ReadableStream) return r;
    var n = 0;
    var reader = r.body.getReader();
    var body = new ReadableStream({
      pull: function (control) {
        return reader.read().then(function (part) {
          if (part.done) { control.close(); return; }
          n += part.value.byteLength;
          progress('wasm', n);
          control.enqueue(part.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); },
    });
    return new Response(body, { status: r.status, statusText: r.statusText, headers: r.headers });
  }

  // The start's steps as performance marks (wk-compiled, wk-instantiated,
  // wk-runtime, wk-ready), for the figures of bench/engines_bench.js.
  function mark(name) {
    if (window.performance && performance.mark) performance.mark(name);
  }

  // WebKit (the engine of every iPad browser) compiles a streamed module on
  // the page's own thread, which then stands still for most of a tenth of a
  // second; from the whole file it compiles on its helper threads in a
  // fraction of that. Chromium and Firefox compile as fast from the stream.
  var ua = navigator.userAgent;
  var streamed = !/AppleWebKit\//.test(ua) || /(Chrome|Chromium|Edg)\//.test(ua);

  // The module compiles while wetterkurs.js loads and runs, not only once
  // that script asks for it (and, streamed, while it comes in); a server
  // that does not say application/wasm gets the compile from the whole file
  // too. No preload link for it: WebKit does not hand a preloaded response
  // to fetch() and would download the module twice.
  var compiled = fetch('wetterkurs.wasm', { credentials: 'same-origin' }).then(function (r) {
    if (!r.ok) throw new Error('wetterkurs.wasm: HTTP ' + r.status);
    var type = r.headers.get('content-type') || '';
    var body = counted(r);
    if (streamed && WebAssembly.compileStreaming && /^application\/wasm\b/i.test(type)) {
      return WebAssembly.compileStreaming(body);
    }
    return body.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }).then(function (m) {
    mark('wk-compiled');
    return m;
  });
  compiled.catch(fail);

  window.Module = {
    canvas: canvas,
    instantiateWasm: function (imports, receive) {
      compiled.then(function (m) {
        return WebAssembly.instantiate(m, imports).then(function (instance) {
          mark('wk-instantiated');
          receive(instance, m);
        });
      }).catch(fail);
      return {};
    },
    // ?launch=NAME acts as the launch file's name; ?metrics=simulated lays
    // text out as the headless pictures do, for the tests that compare.
    arguments: (params.get('launch') ? ['--launch-name', params.get('launch')] : [])
      .concat(params.get('metrics') === 'simulated' ? ['--simulated-metrics'] : []),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    preRun: [function () {
      Module.addRunDependency('fonts');
      fontsIn.then(function () { Module.removeRunDependency('fonts'); });
    }],
    // Out of memory, or the module stopped before the course ran.
    onAbort: function (why) { fail(why); },
    // The static constructors have run; main, which starts the course, comes.
    onRuntimeInitialized: function () { mark('wk-runtime'); },
    // After main: the course is there to start.
    postRun: [function () {
      mark('wk-ready');
      if (failed) return;
      ready = true;
      requestAnimationFrame(function () { requestAnimationFrame(loadLateFaces); });
      if (wanted) {
        go();
        return;
      }
      start.classList.remove('loading');
      start.removeAttribute('aria-busy');
      words.textContent = 'Zum Starten tippen';
      if (bar) bar.remove();
    }],
  };

  function size() {
    Module._wk_web_resize(window.innerWidth, window.innerHeight, window.devicePixelRatio || 1);
  }

  // The module loads while the fonts do; it starts once they are in. A first
  // measurement in each face readies the browser's font data before the
  // module's layout asks for it.
  var fontsIn = Promise.all(loads).then(function () {
    var c = document.createElement('canvas').getContext('2d');
    faces.forEach(function (f) {
      c.font = f;
      c.measureText('Ag');
    });
  }).catch(function () {});
  var s = document.createElement('script');
  s.src = 'wetterkurs.js';
  s.onerror = function () { fail('wetterkurs.js did not load'); };
  document.body.appendChild(s);

  // Every recording of the course plays through one audio element. Played
  // in the tap itself, a moment of silence unlocks it for good on browsers
  // that want each sound started by the learner (WebKit: every iPad
  // browser), so a narration started later by a timer still sounds. The
  // silence is made here as a blob: the page's policy lets media come from
  // the site and from blobs only.
  function unlockSound() {
    var a = Module.wkPlayer || (Module.wkPlayer = new Audio());
    var n = 800;
    var b = new DataView(new ArrayBuffer(44 + n));
    var text = function (at, t) { for (var i = 0; i < t.length; i++) b.setUint8(at + i, t.charCodeAt(i)); };
    text(0, 'RIFF'); b.setUint32(4, 36 + n, true); text(8, 'WAVE');
    text(12, 'fmt '); b.setUint32(16, 16, true); b.setUint16(20, 1, true); b.setUint16(22, 1, true);
    b.setUint32(24, 8000, true); b.setUint32(28, 8000, true); b.setUint16(32, 1, true); b.setUint16(34, 8, true);
    text(36, 'data'); b.setUint32(40, n, true);
    for (var i = 0; i < n; i++) b.setUint8(44 + i, 128);
    var url = URL.createObjectURL(new Blob([b.buffer], { type: 'audio/wav' }));
    if (!a.getAttribute('src')) a.src = url;
    var p = a.play();
    if (p && p.catch) p.catch(function () {});
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }
  function begin(e) {
    e.preventDefault();
    if (started || failed || wanted) return;
    wanted = true;
    try { unlockSound(); } catch (err) {}
    if (ready) go();
  }
  function go() {
    started = true;
    start.remove();
    Module._wk_web_start();
  }
  start.addEventListener('pointerup', begin);
  // A reader's press and the keyboard start it too.
  start.addEventListener('click', begin);
  start.addEventListener('keydown', function (e) {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.stopPropagation();
    begin(e);
  });
  start.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  var phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  function pointer(e) {
    if (!ready) return;
    e.preventDefault();
    if (e.type === 'pointerdown' && canvas.setPointerCapture) {
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    }
    if (e.pointerType !== 'touch' && e.type !== 'pointermove' && e.button !== 0) return;
    var r = canvas.getBoundingClientRect();
    Module._wk_web_pointer(phases[e.type], e.pointerType === 'touch' ? 1 : 0, e.pointerId, e.clientX - r.left,
      e.clientY - r.top, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0, e.timeStamp);
  }
  // The screen readers' mirror lies over the canvas: what touches it is the
  // canvas's.
  var mirror = document.getElementById('a11y');
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (t) {
    canvas.addEventListener(t, pointer, { passive: false });
    if (mirror) mirror.addEventListener(t, pointer, { passive: false });
  });
  // Held by the canvas, a pointer pressed on the mirror ends its clicks on
  // their common ancestor: the double click is heard on the page.
  document.addEventListener('dblclick', function (e) {
    if (!ready || !started) return;
    var r = canvas.getBoundingClientRect();
    Module._wk_web_double_click(e.clientX - r.left, e.clientY - r.top);
  });
  // No scrolling, zooming, pull-to-refresh, selection or context menu on
  // the stage: its gestures are the course's.
  ['touchstart', 'touchmove', 'gesturestart', 'gesturechange', 'contextmenu', 'selectstart', 'dragstart']
    .forEach(function (t) {
      document.addEventListener(t, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
    });
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  // Keys the browser would use for scrolling or focus are the course's.
  var kept = { Tab: 1, ' ': 1, ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, PageUp: 1, PageDown: 1,
    Home: 1, End: 1, Backspace: 1, Enter: 1, Escape: 1 };
  window.addEventListener('keydown', function (e) {
    if (!ready || e.altKey || e.metaKey) return;
    if (kept[e.key]) e.preventDefault();
    Module.ccall('wk_web_key', null, ['string', 'number', 'number'], [e.key, e.ctrlKey ? 1 : 0, e.shiftKey ? 1 : 0]);
  });

  window.addEventListener('resize', function () { if (ready) size(); });
  window.addEventListener('orientationchange', function () { if (ready) size(); });
  if (window.screen && screen.orientation) {
    screen.orientation.addEventListener('change', function () { if (ready) size(); });
  }
  document.addEventListener('visibilitychange', function () {
    if (ready && document.hidden) Module._wk_web_hidden();
  });
  // Another tab of the course saved its progress (or the storage was
  // cleared): this one takes it in, so neither undoes the other's.
  window.addEventListener('storage', function (e) {
    if (ready && (e.key === null || e.key === 'wetterkurs/WorkState.dat')) Module._wk_web_progress_stored();
  });

  // As the native console's lines: a NUL would end the text the module
  // reads, running what stands before it, and a line has a limit.
  var kMaxLineBytes = 64 * 1024;
  window.wetterkursConsole = function (line) {
    if (!ready) return 'error: the course is still loading\n';
    line = String(line);
    if (line.indexOf('\0') >= 0) return 'error: the line holds a NUL byte\n';
    if (line.length > kMaxLineBytes || new TextEncoder().encode(line).length > kMaxLineBytes) {
      return 'error: the line is longer than ' + kMaxLineBytes + ' bytes\n';
    }
    return Module.ccall('wk_web_console', 'string', ['string'], [line]);
  };
  window.wetterkursFigures = function () {
    return { ready: ready, started: started, painted: ready ? Module._wk_web_painted() : 0,
      ticks: ready ? Module._wk_web_ticks() : 0 };
  };
})();
