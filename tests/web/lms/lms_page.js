// The test LMS: scorm-again's runtime for SCORM 1.2 or 2004 (?v=12|2004)
// made from the learner's stored record (from the recorder, ?rec=URL, for
// ?learner=ID and ?activity=N), the course's launch page in an iframe, in a
// window of its own (?window=own) or in a frame inside a popup
// (?window=popup-frame), every call recorded in window.lmsCalls, and
// failures on order: window.lmsFail maps a method's 2004 name (Initialize,
// GetValue, SetValue, Commit, Terminate) to {mode: 'false' | 'throw', times: N}
// (times -1: always); window.lmsSlow maps a method to milliseconds it
// blocks before answering; window.lmsRefuse, a pattern of element names
// whose SetValue the LMS answers "false" (an LMS that caps interactions).
// ?attempt=new starts a new attempt (entry "ab-initio", nothing kept);
// ?preset=JSON lays cmi values over the stored record (an administrator's
// change); ?api=none offers no API, ?api=both offers both versions' APIs;
// ?seq=1 runs scorm-again's sequencer from the package's manifest
// (?noflow=1 takes flow out of it first): window.lmsDelivered names the
// activity it delivered, window.lmsSequencingError what it refused.
(async function () {
  'use strict';
  var q = new URLSearchParams(location.search);
  var version = q.get('v') === '2004' ? '2004' : '12';
  var rec = q.get('rec');
  var learner = q.get('learner') || 'learner-1';
  var activity = q.get('activity') || '1';
  var launch = q.get('launch') || '../index.html';
  window.lmsCalls = [];
  window.lmsFail = window.lmsFail || {};
  window.lmsSlow = window.lmsSlow || {};
  var key = 'learner=' + encodeURIComponent(learner) + '&activity=' + encodeURIComponent(activity);
  var record = {};
  if (rec) record = await (await fetch(rec + '/record?' + key)).json();
  if (q.get('attempt') === 'new') record = {};

  function settingsFor(v, sequencing) {
    var s = {
      autocommit: false,
      logLevel: 5,
      lmsCommitUrl: rec ? rec + '/commit?' + key + '&v=' + v : false,
    };
    if (sequencing) s.sequencing = sequencing;
    return s;
  }

  // The package's manifest as scorm-again's activity tree: the
  // organization with its control modes and its items.
  async function sequencingFromManifest() {
    var base = new URL(launch, location.href);
    var text = await (await fetch(new URL('imsmanifest.xml', base).href)).text();
    if (q.get('noflow')) text = text.replace(/ flow="true"/g, '');
    var doc = new DOMParser().parseFromString(text, 'application/xml');
    var org = doc.getElementsByTagName('organization')[0];
    var controls = function (el) {
      var c = null;
      for (var i = 0; i < el.children.length; i++) {
        if (el.children[i].localName !== 'sequencing') continue;
        var m = el.children[i].getElementsByTagNameNS('*', 'controlMode')[0];
        if (m) c = m;
      }
      return {
        choice: c ? c.getAttribute('choice') === 'true' : false,
        flow: c ? c.getAttribute('flow') === 'true' : false,
      };
    };
    var children = [];
    for (var i = 0; i < org.children.length; i++) {
      var item = org.children[i];
      if (item.localName !== 'item') continue;
      children.push({ id: item.getAttribute('identifier'), title: item.getElementsByTagName('title')[0].textContent });
    }
    return {
      activityTree: {
        id: org.getAttribute('identifier'),
        title: org.getElementsByTagName('title')[0].textContent,
        sequencingControls: controls(org),
        children: children,
      },
      eventListeners: {
        onActivityDelivery: function (a) { window.lmsDelivered = a.id; },
        onSequencingError: function (e) { window.lmsSequencingError = String(e); },
      },
    };
  }
  var sequencing = version === '2004' && q.get('seq') ? await sequencingFromManifest() : null;

  function makeApi(v, cmi) {
    var api = v === '2004' ? new Scorm2004API(settingsFor(v, sequencing)) : new Scorm12API(settingsFor(v));
    // What an LMS keeps of the last session, and the learner it launches for.
    var previousExit = v === '2004' ? cmi.exit : cmi.core && cmi.core.exit;
    var resume = previousExit === 'suspend' && q.get('attempt') !== 'new';
    var stored = {};
    if (cmi.suspend_data) stored.suspend_data = cmi.suspend_data;
    if (v === '2004') {
      ['location', 'completion_status', 'success_status', 'score'].forEach(function (k) {
        if (cmi[k] !== undefined) stored[k] = cmi[k];
      });
      stored.learner_id = learner;
      stored.entry = resume ? 'resume' : 'ab-initio';
    } else {
      var core = cmi.core || {};
      stored.core = { student_id: learner, entry: resume ? 'resume' : 'ab-initio' };
      ['lesson_location', 'lesson_status', 'score'].forEach(function (k) {
        if (core[k] !== undefined) stored.core[k] = core[k];
      });
    }
    var preset = q.get('preset') ? JSON.parse(q.get('preset')) : {};
    (function lay(into, from) {
      Object.keys(from).forEach(function (k) {
        if (from[k] && typeof from[k] === 'object') lay(into[k] = into[k] || {}, from[k]);
        else into[k] = from[k];
      });
    })(stored, preset);
    api.loadFromJSON({ cmi: stored });
    return { api: api, stored: stored };
  }

  var methods12 = { Initialize: 'LMSInitialize', GetValue: 'LMSGetValue', SetValue: 'LMSSetValue',
    Commit: 'LMSCommit', Terminate: 'LMSFinish', GetLastError: 'LMSGetLastError',
    GetErrorString: 'LMSGetErrorString', GetDiagnostic: 'LMSGetDiagnostic' };
  function offer(v, cmi) {
    var made = makeApi(v, cmi);
    var api = made.api;
    var injected = '';
    var wrapped = {};
    Object.keys(methods12).forEach(function (method) {
      var name = v === '2004' ? method : methods12[method];
      var real = api[name].bind(api);
      wrapped[name] = function () {
        var args = Array.prototype.slice.call(arguments);
        var entry = { method: method, args: args, at: Date.now(), api: v };
        window.lmsCalls.push(entry);
        var slow = window.lmsSlow[method];
        if (slow) {
          var until = Date.now() + slow;
          while (Date.now() < until) { /* a synchronous LMS that takes its time */ }
        }
        if (method === 'GetLastError' && injected) return (entry.result = '101');
        if (method === 'GetDiagnostic' && injected) return (entry.result = injected);
        if (method === 'SetValue' && window.lmsRefuse && new RegExp(window.lmsRefuse).test(args[0])) {
          entry.failed = 'refused';
          injected = 'test LMS: ' + args[0] + ' refused';
          return (entry.result = 'false');
        }
        var plan = window.lmsFail[method];
        if (plan && plan.times !== 0) {
          if (plan.times > 0) plan.times--;
          entry.failed = plan.mode;
          if (plan.mode === 'throw') throw new Error('test LMS: ' + method + ' broke');
          injected = 'test LMS: ' + method + ' refused';
          return (entry.result = 'false');
        }
        if (method !== 'GetLastError' && method !== 'GetDiagnostic' && method !== 'GetErrorString') injected = '';
        var answer = real.apply(null, args);
        if (method === 'SetValue' && String(answer) !== 'true') entry.failed = 'lms';
        return (entry.result = answer);
      };
    });
    window[v === '2004' ? 'API_1484_11' : 'API'] = wrapped;
    return made;
  }

  var apis = q.get('api') || 'one';
  if (apis !== 'none') {
    var made = offer(version, record.cmi || {});
    window.lmsApi = made.api;
    window.lmsStartedWith = JSON.parse(JSON.stringify(made.stored));
    if (apis === 'both') offer(version === '2004' ? '12' : '2004', {});
  }

  // ?window=own: the course in a window of its own, as some LMSs open it;
  // ?window=popup-frame: a player window holding the course in a frame.
  if (q.get('window') === 'own') {
    window.open(launch, 'course');
    return;
  }
  if (q.get('window') === 'popup-frame') {
    window.open('frame.html?launch=' + encodeURIComponent(new URL(launch, location.href).href), 'player');
    return;
  }
  var frame = document.createElement('iframe');
  frame.id = 'course';
  frame.src = launch;
  document.body.appendChild(frame);
})();
