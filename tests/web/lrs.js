// A learning record store with the LMS's side of a cmi5 launch, on
// 127.0.0.1 for the browser tests: the token fetch URL, the LMS.LaunchData
// state document, the statement, state and profile resources. Every
// statement is checked with @learninglocker/xapi-validation and against the
// rules an LMS holds its assignable units to; what breaks a rule is refused
// with 400 and kept in `violations`. It closes itself after a spell without
// requests, so a test that fails half-way leaves nothing running.
'use strict';
const http = require('http');
const crypto = require('crypto');
const validate = require('@learninglocker/xapi-validation').default;

const IDLE_MS = 120000;
const CMI5 = 'https://w3id.org/xapi/cmi5/';
const CATEGORY_CMI5 = CMI5 + 'context/categories/cmi5';
const CATEGORY_MOVEON = CMI5 + 'context/categories/moveon';
const SESSION_ID = CMI5 + 'context/extensions/sessionid';
const MASTERY = CMI5 + 'context/extensions/masteryscore';
const VERB = (v) => 'http://adlnet.gov/expapi/verbs/' + v;
const DEFINED = ['initialized', 'completed', 'passed', 'failed', 'terminated'];
const WITH_DURATION = ['completed', 'passed', 'failed', 'terminated'];
// The course's publisher id, as its cmi5.xml names the assignable unit.
const PUBLISHER_ID = 'https://wetterkurs.de/xapi/course/wetterkurs';

const verbName = (s) => {
  const id = s && s.verb && s.verb.id;
  return typeof id === 'string' ? id.replace(/^.*\//, '') : '';
};
const categories = (s) => ((s.context && s.context.contextActivities && s.context.contextActivities.category) || [])
  .map((a) => a && a.id);
const sameAgent = (a, b) => JSON.stringify(a && a.account) === JSON.stringify(b && b.account);

async function startLrs() {
  const statements = [];      // stored, in the order they arrived: { statement, at }
  const violations = [];      // { rule, statement }
  const requests = [];        // { method, path, status }
  const documents = new Map();
  const sessions = new Map(); // session id -> launch
  const tokens = new Map();   // token -> session id
  const fetchKeys = new Map();
  const registrations = new Map(); // registration -> { completed, passed }
  let refusals = [];          // [{ status, times, what }]
  let timer = null;

  const cors = {
    'Access-Control-Allow-Origin': '*',
    'Access-Control-Allow-Methods': 'GET, POST, PUT, DELETE, OPTIONS',
    'Access-Control-Allow-Headers': 'Authorization, Content-Type, X-Experience-API-Version, If-Match, If-None-Match',
    'Access-Control-Expose-Headers': 'ETag, X-Experience-API-Version',
    'X-Experience-API-Version': '1.0.3',
  };
  const answer = (res, status, body, type = 'application/json') => {
    res.writeHead(status, { ...cors, ...(body === undefined ? {} : { 'Content-Type': type }) });
    res.end(body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body));
  };

  // The cmi5 rules for one statement of a session, given what the session
  // and the registration have seen: the broken rule's text, or ''.
  function cmi5Rule(s, session) {
    const verb = verbName(s);
    const cats = categories(s);
    const defined = cats.includes(CATEGORY_CMI5);
    const reg = registrations.get(session.registration);
    const ctx = s.context || {};
    if (ctx.registration !== session.registration) return 'registration of the launch in the context';
    if (!sameAgent(s.actor, session.actor)) return 'the launch actor';
    if (session.terminated) return 'nothing after terminated';
    if (!session.initialized && !(defined && verb === 'initialized')) return 'initialized first';
    const grouping = (ctx.contextActivities && ctx.contextActivities.grouping) || [];
    if (!grouping.some((a) => a && a.id === PUBLISHER_ID)) return 'the context template\'s grouping';
    if (!defined) return '';
    if (!DEFINED.includes(verb) || s.verb.id !== VERB(verb)) return 'a cmi5 defined verb';
    if (s.object.id !== session.activityId) return 'the launch activity id as object';
    if (session.verbs.includes(verb)) return 'each defined verb once a session';
    if (session.launchMode !== 'Normal' && !['initialized', 'terminated'].includes(verb)) {
      return 'no completion or judgement in ' + session.launchMode;
    }
    const r = s.result || {};
    if (WITH_DURATION.includes(verb) && !r.duration) return 'a duration in ' + verb;
    const judging = verb === 'passed' || verb === 'failed';
    if (r.score !== undefined && !judging) return 'a score only in passed or failed';
    if ((r.success !== undefined) !== judging) return 'success exactly in passed and failed';
    if ((r.completion !== undefined) !== (verb === 'completed')) return 'completion exactly in completed';
    if (judging && r.success !== (verb === 'passed')) return 'success true in passed, false in failed';
    if (cats.includes(CATEGORY_MOVEON) !== (judging || verb === 'completed')) return 'the moveon category';
    if (judging) {
      if (session.verbs.includes('passed') || session.verbs.includes('failed')) return 'one of passed or failed a session';
      if (session.masteryScore !== undefined) {
        const scaled = r.score && r.score.scaled;
        if (ctx.extensions[MASTERY] !== session.masteryScore) return 'the mastery score in the context';
        if (typeof scaled === 'number' && (verb === 'passed') !== (scaled >= session.masteryScore)) {
          return verb + ' against the mastery score';
        }
      }
    }
    if (verb === 'completed' && reg.completed) return 'completed once a registration';
    if (verb === 'passed' && reg.passed) return 'passed once a registration';
    if (verb === 'failed' && reg.passed) return 'no failed after passed';
    return '';
  }

  // Checks one statement and, when it keeps every rule, takes it in.
  function check(s) {
    const warnings = validate(s);
    if (warnings.length) return 'xAPI: ' + warnings.map((w) => w.path.join('.') + ' ' + w.typeName).join('; ');
    const sid = s.context && s.context.extensions && s.context.extensions[SESSION_ID];
    const session = sessions.get(sid);
    if (!session) return 'the session id of a launch';
    return cmi5Rule(s, session);
  }
  function take(s) {
    const session = sessions.get(s.context.extensions[SESSION_ID]);
    const verb = verbName(s);
    const reg = registrations.get(session.registration);
    if (categories(s).includes(CATEGORY_CMI5)) {
      session.verbs.push(verb);
      if (verb === 'initialized') session.initialized = true;
      if (verb === 'terminated') session.terminated = true;
      if (verb === 'completed') reg.completed = true;
      if (verb === 'passed') reg.passed = true;
    }
    statements.push({ statement: s, at: Date.now() });
  }

  function refused(what) {
    const r = refusals.find((x) => x.what === what || x.what === 'all');
    if (!r) return 0;
    if (r.times > 0 && --r.times === 0) refusals = refusals.filter((x) => x !== r);
    return r.status;
  }

  function statementsResource(req, res, url, body) {
    let list;
    if (req.method === 'PUT') {
      if (!body || Array.isArray(body)) return answer(res, 400, { error: 'one statement' });
      body.id = body.id || url.searchParams.get('statementId');
      if (body.id !== url.searchParams.get('statementId')) return answer(res, 400, { error: 'statementId' });
      list = [body];
    } else if (req.method === 'POST') {
      list = Array.isArray(body) ? body : [body];
    } else if (req.method === 'GET') {
      return answer(res, 200, { statements: statements.map((x) => x.statement), more: '' });
    } else {
      return answer(res, 405, { error: req.method });
    }
    // A batch is taken whole or not at all; an id already stored is a
    // conflict, as a resend after a lost answer would be.
    const known = new Set(statements.map((x) => x.statement.id));
    if (list.some((s) => s && known.has(s.id))) return answer(res, 409, { error: 'statement id already stored' });
    const taken = [];
    const undo = { sessions: new Map(), regs: new Map() };
    for (const s of list) {
      const rule = s && typeof s === 'object' ? check(s) : 'a statement object';
      if (rule) {
        violations.push({ rule, statement: s });
        // Roll the batch back: none of it is stored.
        for (const [k, v] of undo.sessions) Object.assign(sessions.get(k), v);
        for (const [k, v] of undo.regs) Object.assign(registrations.get(k), v);
        statements.splice(statements.length - taken.length, taken.length);
        return answer(res, 400, { error: rule });
      }
      const session = sessions.get(s.context.extensions[SESSION_ID]);
      if (!undo.sessions.has(session.id)) {
        undo.sessions.set(session.id, { verbs: [...session.verbs], initialized: session.initialized, terminated: session.terminated });
      }
      if (!undo.regs.has(session.registration)) undo.regs.set(session.registration, { ...registrations.get(session.registration) });
      take(s);
      taken.push(s.id);
    }
    return req.method === 'PUT' ? answer(res, 204) : answer(res, 200, taken);
  }

  function documentResource(req, res, url, kind, body, raw) {
    const p = url.searchParams;
    const key = kind === 'state'
      ? ['state', p.get('activityId'), p.get('agent') && JSON.stringify(JSON.parse(p.get('agent')).account),
        p.get('registration') || '', p.get('stateId')].join('|')
      : [kind, p.get('activityId') || '', p.get('agent') && JSON.stringify(JSON.parse(p.get('agent')).account),
        p.get('profileId')].join('|');
    if (kind === 'state' && p.get('stateId') === 'LMS.LaunchData' && req.method !== 'GET') {
      return answer(res, 403, { error: 'the launch data are the LMS\'s' });
    }
    if (req.method === 'GET') {
      if (!documents.has(key)) return answer(res, 404, { error: 'no document' });
      const d = documents.get(key);
      return answer(res, 200, d.body, d.type);
    }
    if (req.method === 'PUT' || req.method === 'POST') {
      const type = req.headers['content-type'] || 'application/octet-stream';
      if (req.method === 'POST' && documents.has(key) && body && typeof body === 'object') {
        const merged = { ...JSON.parse(documents.get(key).body), ...body };
        documents.set(key, { body: JSON.stringify(merged), type: 'application/json' });
      } else {
        documents.set(key, { body: raw, type });
      }
      return answer(res, 204);
    }
    if (req.method === 'DELETE') {
      documents.delete(key);
      return answer(res, 204);
    }
    return answer(res, 405, { error: req.method });
  }

  const server = http.createServer((req, res) => {
    clearTimeout(timer);
    timer = setTimeout(() => server.close(), IDLE_MS);
    timer.unref();
    const url = new URL(req.url, 'http://127.0.0.1');
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const entry = { method: req.method, path: url.pathname, status: 0 };
      requests.push(entry);
      const orig = res.writeHead.bind(res);
      res.writeHead = (status, ...rest) => { entry.status = status; return orig(status, ...rest); };
      if (req.method === 'OPTIONS') return answer(res, 204);
      const raw = Buffer.concat(chunks).toString('utf8');
      if (url.pathname === '/return') return answer(res, 200, '<!DOCTYPE html><meta charset="utf-8"><title>LMS</title><p>Zurück im LMS</p>', 'text/html; charset=utf-8');
      const fetchKey = /^\/fetch\/([\w-]+)$/.exec(url.pathname);
      if (fetchKey) {
        if (req.method !== 'POST') return answer(res, 405, { error: 'POST only' });
        const sid = fetchKeys.get(fetchKey[1]);
        if (!sid) return answer(res, 200, { 'error-code': '2', 'error-text': 'unknown fetch URL' });
        const session = sessions.get(sid);
        if (session.fetched) return answer(res, 200, { 'error-code': '1', 'error-text': 'The authorization token has already been returned.' });
        session.fetched = true;
        return answer(res, 200, { 'auth-token': session.token });
      }
      if (!url.pathname.startsWith('/xapi/')) return answer(res, 404, { error: 'no such resource' });
      if (!req.headers['x-experience-api-version']) return answer(res, 400, { error: 'X-Experience-API-Version' });
      const auth = /^Basic (.+)$/.exec(req.headers.authorization || '');
      const sid = auth && tokens.get(auth[1]);
      if (!sid || sessions.get(sid).expired) return answer(res, 401, { error: 'token' });
      const resource = url.pathname.slice('/xapi/'.length);
      const what = resource === 'statements' ? 'statements' : 'documents';
      const status = refused(what);
      if (status) return answer(res, status, { error: 'refused for the test' });
      let body = null;
      try { body = raw ? JSON.parse(raw) : null; } catch (e) { body = null; }
      if (resource === 'statements') {
        if (raw && body === null) return answer(res, 400, { error: 'JSON' });
        return statementsResource(req, res, url, body);
      }
      if (resource === 'activities/state') return documentResource(req, res, url, 'state', body, raw);
      if (resource === 'agents/profile') return documentResource(req, res, url, 'agent', body, raw);
      if (resource === 'activities/profile') return documentResource(req, res, url, 'activity', body, raw);
      if (resource === 'about') return answer(res, 200, { version: ['1.0.3'] });
      return answer(res, 404, { error: 'no such resource' });
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.unref();
  const base = `http://127.0.0.1:${server.address().port}`;

  const stateKey = (l, stateId) => ['state', l.activityId, JSON.stringify(l.actor.account), l.registration, stateId].join('|');

  // The LMS's part of a launch: a session with its token behind a one-time
  // fetch URL, the launch data, the "launched" statement the LMS records;
  // answers the launch URL's query for the assignable unit.
  function launch(options = {}) {
    const registration = options.registration || crypto.randomUUID();
    const learner = options.learner || 'learner-1';
    const actor = { objectType: 'Agent', account: { homePage: base, name: learner } };
    const activityId = options.activityId || base + '/activities/wetterkurs-au';
    const id = crypto.randomUUID();
    const session = {
      id, registration, actor, activityId, token: crypto.randomBytes(12).toString('base64'),
      launchMode: options.launchMode || 'Normal', masteryScore: options.masteryScore, verbs: [],
      initialized: false, terminated: false, fetched: false, expired: false,
    };
    sessions.set(id, session);
    tokens.set(session.token, id);
    const fetchKey = crypto.randomUUID();
    fetchKeys.set(fetchKey, id);
    if (!registrations.has(registration)) registrations.set(registration, { completed: false, passed: false });
    const launchData = {
      contextTemplate: {
        contextActivities: { grouping: [{ id: PUBLISHER_ID, objectType: 'Activity' }] },
        extensions: { [SESSION_ID]: id },
      },
      launchMode: session.launchMode,
      moveOn: options.moveOn || 'CompletedOrPassed',
    };
    if (options.masteryScore !== undefined) launchData.masteryScore = options.masteryScore;
    if (options.returnURL) launchData.returnURL = options.returnURL === true ? base + '/return' : options.returnURL;
    documents.set(stateKey({ activityId, actor, registration }, 'LMS.LaunchData'),
      { body: JSON.stringify(launchData), type: 'application/json' });
    statements.push({
      lms: true,
      at: Date.now(),
      statement: {
        id: crypto.randomUUID(), actor, verb: { id: VERB('launched') }, object: { id: activityId },
        context: { registration, extensions: { [SESSION_ID]: id } }, timestamp: new Date().toISOString(),
      },
    });
    const query = new URLSearchParams({
      endpoint: base + '/xapi/', fetch: base + '/fetch/' + fetchKey, actor: JSON.stringify(actor),
      registration, activityId,
    });
    return { session, registration, actor, activityId, launchData, query: query.toString() };
  }

  return {
    url: base,
    statements,
    violations,
    requests,
    documents,
    launch,
    // The AU's statements of one session (or of every session), in the order stored.
    of: (session) => statements.filter((x) => !x.lms && (!session ||
      x.statement.context.extensions[SESSION_ID] === session.id)).map((x) => x.statement),
    // The next `times` requests to the statement or document resources
    // (what: 'statements', 'documents' or 'all'; times -1: until told)
    // answer `status`.
    refuse: (what, status, times) => { refusals.push({ what, status, times }); },
    accept: () => { refusals = []; },
    expire: (session) => { session.expired = true; },
    state: (launched, stateId) => {
      const d = documents.get(stateKey(launched, stateId));
      return d ? JSON.parse(d.body) : undefined;
    },
    // A profile document of the learner that launches will name.
    putProfile: (learner, profileId, value) => {
      documents.set(['agent', '', JSON.stringify({ homePage: base, name: learner }), profileId].join('|'),
        { body: JSON.stringify(value), type: 'application/json' });
    },
    putState: (launched, stateId, value) => {
      documents.set(stateKey(launched, stateId), { body: JSON.stringify(value), type: 'application/json' });
    },
    close: () => new Promise((resolve) => { clearTimeout(timer); server.close(() => resolve()); }),
  };
}

module.exports = { startLrs, PUBLISHER_ID, SESSION_ID, CATEGORY_CMI5, CATEGORY_MOVEON, MASTERY, verbName };
