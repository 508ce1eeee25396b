// The browser side of the LMS adapter (lms_adapter.cpp): reads the mark a
// SCORM package puts on its launch page, finds the SCORM API of a learning
// management system in the windows around the course, makes its calls,
// turns refusals, exceptions and a vanished API into failures, sends what
// changed after the frame that shows it, and shows the main menu's notes.
mergeInto(LibraryManager.library, {
  $WKLMS__postset: 'WKLMS.init();',
  $WKLMS: {
    // How far up a chain of parent windows the API is looked for.
    maxDepth: 10,
    win: null,
    name: '',
    lastError: '',
    note: null,
    noteKind: 0,
    scheduled: false,
    // The package's mark, {version: '1.2' | '2004', exit, passing}, or null
    // on the plain site.
    mark: function () {
      if (typeof document === 'undefined') return null;
      var m = document.querySelector('meta[name="wetterkurs-lms"]');
      if (!m) return null;
      var out = {};
      String(m.getAttribute('content') || '').split(';').forEach(function (part) {
        var kv = part.split('=');
        if (kv.length === 2) out[kv[0].trim()] = kv[1].trim();
      });
      return out.version === '1.2' || out.version === '2004' ? out : null;
    },
    init: function () {
      if (typeof window === 'undefined') return;
      window.addEventListener('pagehide', function () {
        if (Module._wk_web_pagehide) Module._wk_web_pagehide();
      });
    },
    // The window holding `name` in w's chain of parents, or null. Windows of
    // another origin cannot be looked into and are passed over.
    search: function (w, name) {
      for (var i = 0; w && i <= WKLMS.maxDepth; i++) {
        try {
          if (w[name]) return w;
        } catch (e) {}
        var up;
        try { up = w.parent; } catch (e) { up = null; }
        if (!up || up === w) break;
        w = up;
      }
      return null;
    },
    // `name` in the course's own chain of parents, then the opener's, then
    // that of the opener of the top window (a frame inside a popup).
    around: function (name) {
      var w = WKLMS.search(window, name);
      if (w) return w;
      var opener = null, topOpener = null;
      try { opener = window.opener; } catch (e) {}
      if (opener) w = WKLMS.search(opener, name);
      if (w) return w;
      try { topOpener = window.top.opener; } catch (e) {}
      if (topOpener && topOpener !== opener) w = WKLMS.search(topOpener, name);
      return w;
    },
    // A package looks for its own version's API only; the plain site takes
    // either, 2004 first.
    find: function () {
      var mark = WKLMS.mark();
      var names = mark ? [mark.version === '2004' ? 'API_1484_11' : 'API'] : ['API_1484_11', 'API'];
      for (var n = 0; n < names.length; n++) {
        var w = WKLMS.around(names[n]);
        if (w) {
          WKLMS.win = w;
          WKLMS.name = names[n];
          return names[n] === 'API_1484_11' ? 2004 : 12;
        }
      }
      return 0;
    },
    // The first failure since the last report is the one it names.
    failed: function (what) {
      if (!WKLMS.lastError) WKLMS.lastError = what;
    },
    // Calls `method` (by its 2004 name) on the API; its answer, or
    // undefined after a failure, which lastError then names.
    call: function (method, args) {
      var api = null;
      try { api = WKLMS.win && WKLMS.win[WKLMS.name]; } catch (e) {}
      if (!api) {
        WKLMS.failed('the LMS API is gone');
        return undefined;
      }
      var name = WKLMS.name === 'API' ? 'LMS' + (method === 'Terminate' ? 'Finish' : method) : method;
      try {
        var answer = api[name].apply(api, args);
        if (method !== 'GetValue' && String(answer) !== 'true') {
          var code = '', text = '';
          try {
            code = String(api[WKLMS.name === 'API' ? 'LMSGetLastError' : 'GetLastError']());
            text = String(api[WKLMS.name === 'API' ? 'LMSGetDiagnostic' : 'GetDiagnostic'](code));
          } catch (e) {}
          WKLMS.failed(name + '(' + args[0] + ') answered false, error ' + code + (text ? ' (' + text + ')' : ''));
          return undefined;
        }
        return answer;
      } catch (e) {
        WKLMS.failed(name + ' threw ' + (e && e.name ? e.name + ': ' + e.message : String(e)));
        return undefined;
      }
    },
  },

  wk_lms_package__deps: ['$WKLMS'],
  wk_lms_package: function (exitNormalPtr, passingPtr) {
    var mark = WKLMS.mark();
    if (!mark) return 0;
    var passing = parseInt(mark.passing, 10);
    HEAP32[exitNormalPtr >> 2] = mark.exit === 'normal' ? 1 : 0;
    HEAP32[passingPtr >> 2] = passing >= 0 && passing <= 100 ? passing : -1;
    return mark.version === '2004' ? 2004 : 12;
  },
  wk_lms_activity__deps: ['malloc'],
  wk_lms_activity: function () {
    var text = typeof location === 'undefined' ? '' : location.pathname;
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  },
  wk_lms_epoch_ms: function () { return Date.now(); },
  wk_lms_utc_offset_minutes: function () { return -new Date().getTimezoneOffset(); },
  // The flush runs as a task of its own after the current frame: the
  // picture of a page turn is on screen before a slow LMS is called.
  wk_lms_schedule__deps: ['$WKLMS'],
  wk_lms_schedule: function () {
    if (WKLMS.scheduled) return;
    WKLMS.scheduled = true;
    setTimeout(function () {
      WKLMS.scheduled = false;
      if (Module._wk_web_lms_flush) Module._wk_web_lms_flush();
    }, 0);
  },
  wk_lms_connect__deps: ['$WKLMS'],
  wk_lms_connect: function () {
    if (typeof window === 'undefined') return 0;
    // For tests: true while no flush is waiting.
    window.wetterkursLmsIdle = function () { return !WKLMS.scheduled; };
    var version = WKLMS.find();
    if (!version) {
      if (WKLMS.mark()) {
        console.warn('wetterkurs: no LMS API (' + (WKLMS.mark().version === '2004' ? 'API_1484_11' : 'API') +
          ') around the course; the progress is kept in this browser only');
      }
      return 0;
    }
    if (WKLMS.call('Initialize', ['']) === undefined) {
      console.warn('wetterkurs: the LMS did not start the session: ' + WKLMS.lastError +
        '; the course keeps its progress in this browser only');
      WKLMS.lastError = '';
      return 0;
    }
    return version;
  },
  wk_lms_get__deps: ['$WKLMS', 'malloc'],
  wk_lms_get: function (elementPtr) {
    var v = WKLMS.call('GetValue', [UTF8ToString(elementPtr)]);
    if (v === undefined || v === null || v === '') return 0;
    var text = String(v);
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  },
  wk_lms_set__deps: ['$WKLMS'],
  wk_lms_set: function (elementPtr, valuePtr) {
    return WKLMS.call('SetValue', [UTF8ToString(elementPtr), UTF8ToString(valuePtr)]) === undefined ? 0 : 1;
  },
  wk_lms_commit__deps: ['$WKLMS'],
  wk_lms_commit: function () { return WKLMS.call('Commit', ['']) === undefined ? 0 : 1; },
  wk_lms_finish__deps: ['$WKLMS'],
  wk_lms_finish: function () { return WKLMS.call('Terminate', ['']) === undefined ? 0 : 1; },
  wk_lms_report__deps: ['$WKLMS'],
  wk_lms_report: function (say) {
    if (say) {
      console.warn('wetterkurs: the LMS does not save the progress: ' + WKLMS.lastError +
        '; it is kept in this browser and sent again at the next change');
    }
    WKLMS.lastError = '';
  },
  // kind 0: no note; 1: saving fails for now; 2: the LMS is not reached at all.
  wk_lms_note__deps: ['$WKLMS'],
  wk_lms_note: function (kind) {
    if (!WKLMS.note) {
      var n = document.createElement('div');
      n.id = 'lms-note';
      n.setAttribute('role', 'status');
      n.style.cssText = 'position:fixed;left:8px;bottom:8px;max-width:60vw;padding:4px 8px;border-radius:4px;' +
        'background:rgba(0,0,0,0.65);color:#fff;font:13px "wk Roboto",sans-serif;pointer-events:none;';
      document.body.appendChild(n);
      WKLMS.note = n;
    }
    if (kind && kind !== WKLMS.noteKind) {
      WKLMS.note.textContent = kind === 2 ? 'Dein Fortschritt wird nicht an die Lernplattform \u00fcbermittelt.' :
        'Die Lernplattform speichert deinen Fortschritt gerade nicht. ' +
        'Er bleibt in diesem Browser und wird beim n\u00e4chsten Schritt erneut gesendet.';
    }
    WKLMS.noteKind = kind;
    WKLMS.note.hidden = !kind;
  },
});
