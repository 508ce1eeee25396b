// The transport of the cmi5 adapter (cmi5_adapter.cpp): when the page is
// launched with cmi5's parameters it fetches the token, the launch data,
// the learner's preferences and the course's state document before the
// module starts; then it completes each statement the course makes (id,
// time, actor, the launch's context template) and keeps it in a queue in
// local storage, sent in order whenever the record store answers, so that
// a refusal, an expired token or a lost network loses nothing. The state
// document waits the same way.
mergeInto(LibraryManager.library, {
  $WKCMI5__postset: 'WKCMI5.init();',
  $WKCMI5__deps: ['$WK'],
  $WKCMI5: {
    // How long the launch waits for the record store before the course
    // starts without it.
    launchTimeoutMs: 15000,
    batch: 20,
    retryMs: 1000,
    maxRetryMs: 30000,
    progressState: 'https://wetterkurs.de/xapi/state/progress',
    params: null,
    token: '',
    launch: null,
    doc: {},
    queue: [],
    inflight: 0,
    pendingState: null,
    stateInflight: false,
    timer: 0,
    wait: 0,
    said: '',
    ready: false,
    ended: false,

    init: function () {
      if (typeof window === 'undefined' || typeof location === 'undefined') return;
      var q = new URLSearchParams(location.search);
      var names = ['endpoint', 'fetch', 'actor', 'registration', 'activityId'];
      if (!names.every(function (n) { return q.get(n); })) return;
      var p = {};
      names.forEach(function (n) { p[n] = q.get(n); });
      try {
        p.agent = JSON.parse(p.actor);
      } catch (e) {
        console.warn('wetterkurs: the cmi5 launch names no readable actor; the course runs without the LMS');
        return;
      }
      if (!/\/$/.test(p.endpoint)) p.endpoint += '/';
      WKCMI5.params = p;
      addRunDependency('cmi5');
      var started = false;
      var go = function () {
        if (started) return;
        started = true;
        removeRunDependency('cmi5');
      };
      var late = setTimeout(function () {
        console.warn('wetterkurs: the learning record store did not answer the launch; the course runs without it');
        WKCMI5.params = null;
        go();
      }, WKCMI5.launchTimeoutMs);
      WKCMI5.start().then(function () {
        clearTimeout(late);
        go();
      }, function (e) {
        clearTimeout(late);
        console.warn('wetterkurs: the cmi5 launch failed: ' + e.message + '; the course runs without the LMS');
        WKCMI5.params = null;
        go();
      });
      window.addEventListener('online', function () { WKCMI5.pump(true); });
    },

    key: function (what) { return 'wetterkurs/cmi5/' + WKCMI5.params.registration + '/' + what; },
    store: function () {
      try { return window.localStorage || null; } catch (e) { return null; }
    },
    // The launch's token lives for the session; a reload of the page in the
    // same tab keeps it, as the fetch URL answers only once.
    tokenKey: function () { return 'wetterkurs/cmi5/token/' + WKCMI5.params.fetch; },

    start: function () {
      var p = WKCMI5.params;
      var kept = null;
      try { kept = JSON.parse(sessionStorage.getItem(WKCMI5.tokenKey()) || 'null'); } catch (e) {}
      var token = kept ? Promise.resolve(kept.token) : fetch(p.fetch, { method: 'POST', credentials: 'omit' })
        .then(function (r) { return r.json(); })
        .then(function (answer) {
          if (!answer || typeof answer['auth-token'] !== 'string') {
            throw new Error('the fetch URL gave no token (' + (answer && answer['error-text'] || 'no answer') + ')');
          }
          try { sessionStorage.setItem(WKCMI5.tokenKey(), JSON.stringify({ token: answer['auth-token'] })); } catch (e) {}
          return answer['auth-token'];
        });
      WKCMI5.ended = !!(kept && kept.ended);
      return token.then(function (t) {
        WKCMI5.token = t;
        return Promise.all([
          WKCMI5.document('activities/state', { stateId: 'LMS.LaunchData' }),
          WKCMI5.document('agents/profile', { profileId: 'cmi5LearnerPreferences' }).catch(function () { return null; }),
          WKCMI5.document('activities/state', { stateId: WKCMI5.progressState }),
        ]);
      }).then(function (docs) {
        var launch = docs[0];
        if (!launch || typeof launch !== 'object' || !launch.contextTemplate) {
          throw new Error('the record store holds no launch data for this launch');
        }
        WKCMI5.launch = launch;
        // The learner's preferences: audio "off" is honoured from the start.
        if (docs[1] && docs[1].audioPreference === 'off') {
          WK.muted = true;
          if (WK.player) WK.player.muted = true;
        }
        WKCMI5.doc = docs[2] && typeof docs[2] === 'object' ? docs[2] : {};
        var s = WKCMI5.store();
        try { WKCMI5.queue = JSON.parse((s && s.getItem(WKCMI5.key('queue'))) || '[]'); } catch (e) { WKCMI5.queue = []; }
        if (!Array.isArray(WKCMI5.queue)) WKCMI5.queue = [];
        // Left by an earlier session: its own token is gone.
        WKCMI5.queue.forEach(function (x) { x.earlier = true; });
        WKCMI5.ready = true;
        // What an earlier session of this registration could not send goes first.
        WKCMI5.pump(true);
      });
    },

    headers: function (json) {
      var h = { 'X-Experience-API-Version': '1.0.3', Authorization: 'Basic ' + WKCMI5.token };
      if (json) h['Content-Type'] = 'application/json';
      return h;
    },
    query: function (resource, extra) {
      var p = WKCMI5.params;
      var q = new URLSearchParams({ activityId: p.activityId, agent: p.actor });
      if (resource === 'activities/state') q.set('registration', p.registration);
      if (resource === 'agents/profile') q.delete('activityId');
      Object.keys(extra).forEach(function (k) { q.set(k, extra[k]); });
      return p.endpoint + resource + '?' + q.toString();
    },
    // A JSON document, null when there is none.
    document: function (resource, extra) {
      return fetch(WKCMI5.query(resource, extra), { headers: WKCMI5.headers(false), credentials: 'omit' })
        .then(function (r) {
          if (r.status === 404) return null;
          if (!r.ok) throw new Error(resource + ' answered HTTP ' + r.status);
          return r.text().then(function (t) { return t ? JSON.parse(t) : null; });
        });
    },

    // The launch's context template over the course's own context: the
    // template's values stand, its lists come first.
    merge: function (template, own) {
      if (Array.isArray(template) && Array.isArray(own)) {
        var ids = template.map(function (a) { return a && a.id; });
        return template.concat(own.filter(function (a) { return !a || ids.indexOf(a.id) < 0; }));
      }
      if (!template || typeof template !== 'object' || !own || typeof own !== 'object' || Array.isArray(own)) {
        return template === undefined ? own : template;
      }
      var out = {};
      Object.keys(own).forEach(function (k) { out[k] = own[k]; });
      Object.keys(template).forEach(function (k) { out[k] = WKCMI5.merge(template[k], own[k]); });
      return out;
    },
    uuid: function () {
      if (crypto.randomUUID) return crypto.randomUUID();
      var b = crypto.getRandomValues(new Uint8Array(16));
      b[6] = (b[6] & 15) | 64;
      b[8] = (b[8] & 63) | 128;
      var h = Array.prototype.map.call(b, function (x) { return (x + 256).toString(16).slice(1); }).join('');
      return h.slice(0, 8) + '-' + h.slice(8, 12) + '-' + h.slice(12, 16) + '-' + h.slice(16, 20) + '-' + h.slice(20);
    },
    persist: function () {
      var s = WKCMI5.store();
      if (!s) return;
      try {
        if (WKCMI5.queue.length) s.setItem(WKCMI5.key('queue'), JSON.stringify(WKCMI5.queue.map(function (x) { return { statement: x.statement }; })));
        else s.removeItem(WKCMI5.key('queue'));
      } catch (e) {
        // A full storage leaves the queue in memory: it still goes while the page lives.
      }
    },
    // One line when sending starts to fail, not one a retry.
    fail: function (what) {
      if (!WKCMI5.said) {
        console.warn('wetterkurs: the learning record store does not take the statements: ' + what +
          '; they wait in this browser and go when it answers');
      }
      WKCMI5.said = what;
      var wait = WKCMI5.wait ? Math.min(WKCMI5.wait * 2, WKCMI5.maxRetryMs) : WKCMI5.retryMs;
      WKCMI5.wait = wait;
      clearTimeout(WKCMI5.timer);
      WKCMI5.timer = setTimeout(function () { WKCMI5.timer = 0; WKCMI5.pump(true); }, wait);
    },
    recovered: function () {
      if (WKCMI5.said) console.warn('wetterkurs: the learning record store answers again');
      WKCMI5.said = '';
      WKCMI5.wait = 0;
    },
    // Sends the head of the queue unless a send is under way or a retry is
    // waiting (`now` cuts the wait short). `keepalive`: the page is going
    // away; all that is not under way goes at once, in a request that
    // outlives the page.
    pump: function (now, keepalive) {
      if (!WKCMI5.ready) return;
      if (now && WKCMI5.timer) {
        clearTimeout(WKCMI5.timer);
        WKCMI5.timer = 0;
      }
      if (WKCMI5.timer && !keepalive) return;
      WKCMI5.sendState(keepalive);
      if (WKCMI5.inflight && !keepalive) return;
      var waiting = WKCMI5.queue.filter(function (x) { return !x.sending; });
      if (!waiting.length) return;
      var n = keepalive ? waiting.length : waiting[0].single ? 1 : Math.min(WKCMI5.batch, waiting.length);
      var sent = waiting.slice(0, n);
      var items = sent.map(function (x) { x.sending = true; return x.statement; });
      WKCMI5.inflight++;
      var request = n === 1
        ? fetch(WKCMI5.params.endpoint + 'statements?statementId=' + encodeURIComponent(items[0].id),
          { method: 'PUT', headers: WKCMI5.headers(true), body: JSON.stringify(items[0]), keepalive: !!keepalive, credentials: 'omit' })
        : fetch(WKCMI5.params.endpoint + 'statements',
          { method: 'POST', headers: WKCMI5.headers(true), body: JSON.stringify(items), keepalive: !!keepalive, credentials: 'omit' });
      var settle = function (drop) {
        WKCMI5.inflight--;
        sent.forEach(function (x) { delete x.sending; });
        if (drop) {
          WKCMI5.queue = WKCMI5.queue.filter(function (x) { return sent.indexOf(x) < 0; });
          WKCMI5.persist();
        }
      };
      request.then(function (r) {
        // 409: the store has this id already (a resend after a lost answer).
        if (r.ok || (r.status === 409 && n === 1)) {
          settle(true);
          WKCMI5.recovered();
          WKCMI5.pump(false);
        } else if ((r.status === 400 || r.status === 409) && n > 1) {
          // One of the batch is at fault, or stored already: one at a time finds it.
          settle(false);
          sent[0].single = true;
          WKCMI5.pump(false);
        } else if (r.status === 400) {
          // The store will never take it; keeping it would hold back every later one.
          return r.text().then(function (t) {
            console.warn('wetterkurs: the learning record store refused a statement for good (' +
              items[0].verb.id + '): ' + t.slice(0, 200));
            settle(true);
            WKCMI5.pump(false);
          });
        } else if ((r.status === 401 || r.status === 403) && sent.every(function (x) { return x.earlier; })) {
          // An earlier session's statements that this session's token may
          // not send: one at a time, and one refused alone is given up
          // rather than holding back this session's.
          settle(n === 1);
          if (n > 1) sent[0].single = true;
          else console.warn('wetterkurs: the learning record store refused a statement of an earlier session (' +
            items[0].verb.id + ', HTTP ' + r.status + ')');
          WKCMI5.pump(false);
        } else {
          settle(false);
          WKCMI5.fail('HTTP ' + r.status);
        }
      }, function (e) {
        settle(false);
        WKCMI5.fail(e && e.message ? e.message : String(e));
      });
    },
    sendState: function (keepalive) {
      if (WKCMI5.pendingState === null || WKCMI5.stateInflight) return;
      var body = WKCMI5.pendingState;
      WKCMI5.stateInflight = true;
      fetch(WKCMI5.query('activities/state', { stateId: WKCMI5.progressState }),
        { method: 'PUT', headers: WKCMI5.headers(true), body: body, keepalive: !!keepalive, credentials: 'omit' })
        .then(function (r) {
          WKCMI5.stateInflight = false;
          if (!r.ok) return WKCMI5.fail('the state document: HTTP ' + r.status);
          if (WKCMI5.pendingState === body) WKCMI5.pendingState = null;
          else WKCMI5.sendState(false);
        }, function (e) {
          WKCMI5.stateInflight = false;
          WKCMI5.fail(e && e.message ? e.message : String(e));
        });
    },
    // Only a web address is a way back: a script address in the launch data
    // would run in the course's page.
    returnURL: function (given) {
      if (typeof given !== 'string' || !given) return '';
      try {
        var u = new URL(given, location.href);
        if (u.protocol === 'https:' || u.protocol === 'http:') return u.href;
      } catch (e) {}
      if (!WKCMI5.saidReturn) console.warn('wetterkurs: the launch data\'s returnURL is no web address; it is not offered');
      WKCMI5.saidReturn = true;
      return '';
    },
    value: function (name) {
      var p = WKCMI5.params, l = WKCMI5.launch || {}, d = WKCMI5.doc;
      switch (name) {
        case 'registration': return p.registration;
        case 'launchMode': return typeof l.launchMode === 'string' ? l.launchMode : 'Normal';
        case 'moveOn': return typeof l.moveOn === 'string' ? l.moveOn : '';
        case 'masteryScore': return typeof l.masteryScore === 'number' ? String(l.masteryScore) : '';
        case 'returnURL': return WKCMI5.returnURL(l.returnURL);
        case 'ended': return WKCMI5.ended ? '1' : '';
        default: return d[name] === undefined || d[name] === null ? '' : String(d[name]);
      }
    },
    button: null,
  },

  wk_cmi5_launched__deps: ['$WKCMI5'],
  wk_cmi5_launched: function () { return WKCMI5.params && WKCMI5.ready ? 1 : 0; },
  wk_cmi5_value__deps: ['$WKCMI5', 'malloc'],
  wk_cmi5_value: function (namePtr) {
    var text = WKCMI5.value(UTF8ToString(namePtr));
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  },
  wk_cmi5_statement__deps: ['$WKCMI5'],
  wk_cmi5_statement: function (jsonPtr) {
    if (!WKCMI5.ready || WKCMI5.ended) return;
    var p = WKCMI5.params;
    var s = JSON.parse(UTF8ToString(jsonPtr));
    s.id = WKCMI5.uuid();
    s.timestamp = new Date().toISOString();
    s.actor = p.agent;
    var own = !s.object;
    if (own) s.object = { objectType: 'Activity', id: p.activityId };
    // A copy: the statement's context is its own, the template stays as launched.
    s.context = WKCMI5.merge(JSON.parse(JSON.stringify(WKCMI5.launch.contextTemplate)), s.context || {});
    s.context.registration = p.registration;
    // A statement about a part of the unit (an exercise) names the unit as its parent.
    if (!own) {
      var ca = s.context.contextActivities = s.context.contextActivities || {};
      ca.parent = (ca.parent || []).concat([{ objectType: 'Activity', id: p.activityId }]);
    }
    WKCMI5.queue.push({ statement: s });
    WKCMI5.persist();
    if (s.verb.id === 'http://adlnet.gov/expapi/verbs/terminated') {
      WKCMI5.ended = true;
      try { sessionStorage.setItem(WKCMI5.tokenKey(), JSON.stringify({ token: WKCMI5.token, ended: true })); } catch (e) {}
    }
  },
  wk_cmi5_state__deps: ['$WKCMI5'],
  wk_cmi5_state: function (jsonPtr) {
    if (!WKCMI5.ready) return;
    WKCMI5.pendingState = UTF8ToString(jsonPtr);
  },
  // Sends what waits; `leaving`: the page is going away, all of it at once
  // with requests that outlive the page.
  wk_cmi5_send__deps: ['$WKCMI5'],
  wk_cmi5_send: function (leaving) { WKCMI5.pump(!!leaving, !!leaving); },
  // The way back to the LMS when the launch data name one: a button that
  // ends the session and then opens the return address.
  wk_cmi5_offer_return__deps: ['$WKCMI5'],
  wk_cmi5_offer_return: function () {
    var url = WKCMI5.value('returnURL');
    if (!url || WKCMI5.button) return;
    var b = document.createElement('button');
    b.id = 'cmi5-return';
    b.type = 'button';
    b.textContent = 'Zur\u00fcck zur Lernplattform';
    // In the bar's empty left end, clear of the page's header and buttons.
    b.style.cssText = 'position:fixed;left:8px;bottom:10px;padding:6px 12px;border:0;border-radius:4px;' +
      'background:rgba(0,0,0,0.65);color:#fff;font:13px "wk Roboto",sans-serif;cursor:pointer;';
    var left = false;
    var leave = function (e) {
      e.preventDefault();
      e.stopPropagation();
      if (left) return;
      left = true;
      if (Module._wk_web_pagehide) Module._wk_web_pagehide();
      location.assign(url);
    };
    // Touches lose their clicks to the page's gesture handling: the
    // pointer's release counts too.
    b.addEventListener('pointerup', leave);
    b.addEventListener('click', leave);
    b.addEventListener('pointerdown', function (e) { e.stopPropagation(); });
    // Enter and Space press the button, not the course's keys.
    b.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' || e.key === ' ') e.stopPropagation();
    });
    document.body.appendChild(b);
    WKCMI5.button = b;
  },
});
