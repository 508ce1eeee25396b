// The browser side of the LMS adapter (lms_adapter.cpp): finds the SCORM
// API of a learning management system in the windows around the course,
// makes its calls, turns refusals, exceptions and a vanished API into
// failures, and shows the main menu's note while saving fails.
mergeInto(LibraryManager.library, {
  $WKLMS__postset: 'WKLMS.init();',
  $WKLMS: {
    // How far up a chain of parent windows the API is looked for.
    maxDepth: 10,
    win: null,
    name: '',
    lastError: '',
    note: null,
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
    find: function () {
      var names = ['API_1484_11', 'API'];
      for (var n = 0; n < names.length; n++) {
        var w = WKLMS.search(window, names[n]);
        if (!w) {
          var opener = null;
          try { opener = window.opener; } catch (e) {}
          if (opener) w = WKLMS.search(opener, names[n]);
        }
        if (w) {
          WKLMS.win = w;
          WKLMS.name = names[n];
          return n === 0 ? 2004 : 12;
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

  wk_lms_connect__deps: ['$WKLMS'],
  wk_lms_connect: function () {
    if (typeof window === 'undefined') return 0;
    var version = WKLMS.find();
    if (!version) return 0;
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
  wk_lms_note__deps: ['$WKLMS'],
  wk_lms_note: function (shown) {
    if (!WKLMS.note) {
      var n = document.createElement('div');
      n.id = 'lms-note';
      n.setAttribute('role', 'status');
      n.textContent = 'Die Lernplattform speichert deinen Fortschritt gerade nicht. ' +
        'Er bleibt in diesem Browser und wird beim n\u00e4chsten Schritt erneut gesendet.';
      n.style.cssText = 'position:fixed;left:8px;bottom:8px;max-width:60vw;padding:4px 8px;border-radius:4px;' +
        'background:rgba(0,0,0,0.65);color:#fff;font:13px "wk Roboto",sans-serif;pointer-events:none;';
      document.body.appendChild(n);
      WKLMS.note = n;
    }
    WKLMS.note.hidden = !shown;
  },
});
