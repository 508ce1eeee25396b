// The test LMS: scorm-again's runtime for SCORM 1.2 or 2004 (?v=12|2004)
// made from the learner's stored record (from the recorder, ?rec=URL, for
// ?learner=ID), the course's launch page in an iframe or a window of its own
// (?launch=PATH, ?window=own), every
// call recorded in window.lmsCalls, and failures on order: window.lmsFail
// maps a method's 2004 name (Initialize, GetValue, SetValue, Commit,
// Terminate) to {mode: 'false' | 'throw', times: N} (times -1: always).
(async function () {
  'use strict';
  var q = new URLSearchParams(location.search);
  var version = q.get('v') === '2004' ? '2004' : '12';
  var rec = q.get('rec');
  var learner = q.get('learner') || 'learner-1';
  window.lmsCalls = [];
  window.lmsFail = window.lmsFail || {};
  var record = {};
  if (rec) record = await (await fetch(rec + '/record?learner=' + encodeURIComponent(learner))).json();
  var settings = {
    autocommit: false,
    logLevel: 5,
    lmsCommitUrl: rec ? rec + '/commit?learner=' + encodeURIComponent(learner) : false,
  };
  var api = version === '2004' ? new Scorm2004API(settings) : new Scorm12API(settings);
  var cmi = record.cmi || {};
  // What an LMS keeps of the last session, and the learner it launches for.
  var previousExit = version === '2004' ? cmi.exit : cmi.core && cmi.core.exit;
  var stored = {};
  if (cmi.suspend_data) stored.suspend_data = cmi.suspend_data;
  if (version === '2004') {
    if (cmi.location) stored.location = cmi.location;
    if (cmi.completion_status) stored.completion_status = cmi.completion_status;
    stored.learner_id = learner;
    stored.entry = previousExit === 'suspend' ? 'resume' : 'ab-initio';
  } else {
    stored.core = { student_id: learner, entry: previousExit === 'suspend' ? 'resume' : 'ab-initio' };
    if (cmi.core && cmi.core.lesson_location) stored.core.lesson_location = cmi.core.lesson_location;
    if (cmi.core && cmi.core.lesson_status) stored.core.lesson_status = cmi.core.lesson_status;
  }
  api.loadFromJSON({ cmi: stored });
  window.lmsStartedWith = JSON.parse(JSON.stringify(stored));

  var methods12 = { Initialize: 'LMSInitialize', GetValue: 'LMSGetValue', SetValue: 'LMSSetValue',
    Commit: 'LMSCommit', Terminate: 'LMSFinish', GetLastError: 'LMSGetLastError',
    GetErrorString: 'LMSGetErrorString', GetDiagnostic: 'LMSGetDiagnostic' };
  var injected = '';
  var wrapped = {};
  Object.keys(methods12).forEach(function (method) {
    var name = version === '2004' ? method : methods12[method];
    var real = api[name].bind(api);
    wrapped[name] = function () {
      var args = Array.prototype.slice.call(arguments);
      var entry = { method: method, args: args, at: Date.now() };
      window.lmsCalls.push(entry);
      if (method === 'GetLastError' && injected) return (entry.result = '101');
      if (method === 'GetDiagnostic' && injected) return (entry.result = injected);
      var plan = window.lmsFail[method];
      if (plan && plan.times !== 0) {
        if (plan.times > 0) plan.times--;
        entry.failed = plan.mode;
        if (plan.mode === 'throw') throw new Error('test LMS: ' + method + ' broke');
        injected = 'test LMS: ' + method + ' refused';
        return (entry.result = 'false');
      }
      if (method !== 'GetLastError' && method !== 'GetDiagnostic' && method !== 'GetErrorString') injected = '';
      return (entry.result = real.apply(null, args));
    };
  });
  window.lmsApi = api;
  window[version === '2004' ? 'API_1484_11' : 'API'] = wrapped;

  var launch = q.get('launch') || '../index.html';
  // ?window=own: the course in a window of its own, as some LMSs open it.
  if (q.get('window') === 'own') {
    window.open(launch, 'course');
    return;
  }
  var frame = document.createElement('iframe');
  frame.id = 'course';
  frame.src = launch;
  document.body.appendChild(frame);
})();
