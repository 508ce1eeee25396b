// The page around the course: loads the WebAssembly module and the fonts
// side by side and starts the course once the fonts are in (text is
// measured with them), shows the start screen whose tap
// unlocks sound, and passes the page's input, size and visibility on.
// window.wetterkursConsole(line) runs a console command line for tests and
// answers its JSON lines.
(function () {
  'use strict';
  // The module is asked for first of all, once, and compiles while it
  // streams in and while wetterkurs.js loads and runs, not only once that
  // script asks for it. A server that does not say application/wasm gets
  // the slower compile from the whole file of the same response. No preload
  // link: WebKit does not hand a preloaded response to fetch() and would
  // download the module twice.
  var compiled = fetch('wetterkurs.wasm', { credentials: 'same-origin' }).then(function (r) {
    return WebAssembly.compileStreaming(r.clone()).then(function (m) {
      if (r.body) r.body.cancel().catch(function () {});
      return m;
    }, function () {
      if (!r.ok) throw new Error('wetterkurs.wasm: HTTP ' + r.status);
      return r.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  });

  var canvas = document.getElementById('stage');
  var start = document.getElementById('start');
  var params = new URLSearchParams(location.search);
  var ready = false;
  var started = false;

  var faces = ['"wk Roboto"', '"wk Arial"', '"wk Verdana"'];
  var loads = [];
  faces.forEach(function (f) {
    loads.push(document.fonts.load('64px ' + f, 'Wetter'));
    loads.push(document.fonts.load('bold 64px ' + f, 'Wetter'));
  });

  window.Module = {
    canvas: canvas,
    instantiateWasm: function (imports, receive) {
      compiled.then(function (m) {
        return WebAssembly.instantiate(m, imports).then(function (instance) { receive(instance, m); });
      }).catch(function (e) {
        console.error('wetterkurs: the module did not load: ' + e);
      });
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
    onRuntimeInitialized: function () {
      ready = true;
      start.classList.remove('loading');
    },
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
      c.font = '64px ' + f;
      c.measureText('Ag');
      c.font = 'bold 64px ' + f;
      c.measureText('Ag');
    });
  }).catch(function () {});
  var s = document.createElement('script');
  s.src = 'wetterkurs.js';
  document.body.appendChild(s);

  function begin(e) {
    e.preventDefault();
    if (!ready || started) return;
    started = true;
    // Played in the tap itself, a moment of silence unlocks the one audio
    // element that every recording of the course plays through.
    try { Module.wkUnlockSound(); } catch (err) {}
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
