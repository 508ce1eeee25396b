// The course launched from the test LMS page (lms/): the page and
// scorm-again's runtime are served beside the site under __lms/, the
// package's own launch page (made by tools/make_scorm.py) from a sub-path
// as an LMS serves it, the course runs in the page's iframe, and the
// recorder keeps what was committed. In Chromium routes serve them; for
// the other engines (engines.js) they are laid out in the folder served.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const assert = require('node:assert');
const { Course, SITE, launch, shortNarration } = require('./harness');
const { EngineCourse, withTestInit } = require('./engines');
const { startRecorder } = require('./lms_recorder');

const LMS_DIR = path.join(__dirname, 'lms');
const RUNTIME_DIR = path.join(__dirname, 'node_modules', 'scorm-again', 'dist');
const ROOT = process.env.WK_SOURCE_DIR || path.join(__dirname, '..', '..');
const SITE_DIR = process.env.WK_SITE_DIR || path.join(ROOT, 'build-web', 'site');

// The packages made once per test file and packaging option: the launch
// page and the manifest of each version, read from the zips.
const packages = new Map();
function packaged(version, exitMode = 'suspend') {
  if (!packages.has(exitMode)) {
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-lms-pkg-'));
    try {
      execFileSync('python3', [path.join(ROOT, 'tools', 'make_scorm.py'), '--exit', exitMode, SITE_DIR, out]);
      const read = (zip, name) => execFileSync('unzip', ['-p', path.join(out, zip), name]);
      const files = {};
      for (const [v, zip] of [['12', 'wetterkurs-scorm12.zip'], ['2004', 'wetterkurs-scorm2004.zip']]) {
        files[v] = { 'index.html': read(zip, 'index.html'), 'imsmanifest.xml': read(zip, 'imsmanifest.xml') };
      }
      packages.set(exitMode, files);
    } finally {
      fs.rmSync(out, { recursive: true, force: true });
    }
  }
  return packages.get(exitMode)[version];
}

// Where an LMS of the Moodle kind serves activity n's package.
const activityPath = (n) => `pluginfile.php/${n}/mod_scorm/content/1/`;

// The test LMS page's query for a launch of `version`'s package (or of
// the plain site, `plain`) at activity's path.
function lmsQuery(version, activity, learner, plain) {
  const q = new URLSearchParams({ v: version, learner: learner || 'learner-1', activity });
  if (!plain) q.set('launch', '/' + activityPath(activity) + 'index.html');
  return q;
}

// What the test LMS page recorded of the calls, for a course whose
// calls() reads them.
const recordedCalls = {
  // The values set, element by element, in order: [[element, value], ...].
  async sets() {
    return (await this.calls()).filter((c) => c.method === 'SetValue' && !c.failed).map((c) => c.args);
  },
  async lastSet(element) {
    const all = (await this.sets()).filter(([e]) => e === element);
    return all.length ? all[all.length - 1][1] : undefined;
  },
};

class LmsCourse extends Course {
  constructor(frame, context, logs, top) {
    super(frame, context, logs);
    this.top = top;
  }
  // Runs a console line and waits until the LMS calls it asked for are made.
  async console(line) {
    const out = await super.console(line);
    await this.lmsIdle();
    return out;
  }
  async lmsIdle() {
    await this.page.waitForFunction(() => !window.wetterkursLmsIdle || window.wetterkursLmsIdle(), null,
      { timeout: 15000, polling: 20 });
    // One frame more: a change of the last frame asks for its flush after painting.
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    await this.page.waitForFunction(() => !window.wetterkursLmsIdle || window.wetterkursLmsIdle(), null,
      { timeout: 15000, polling: 20 });
  }
  // Every call the course made on the API, in order.
  async calls() { return this.top.evaluate(() => window.lmsCalls); }
  async fail(plan) { await this.top.evaluate((p) => Object.assign(window.lmsFail, p), plan); }
  // The page goes away as when the learner leaves the LMS's page: pagehide
  // in the course, the calls kept.
  async leave() {
    if (this.own) await this.own.close({ runBeforeUnload: true });
    else await this.top.evaluate(() => document.getElementById('course').remove());
  }
}

// Options: version ('12' or '2004'), recorder (from startRecorder),
// learner, activity (the activity's number, default 1: each has its own
// path), plain (the plain site's launch page instead of the package's),
// exitMode (the package made with --exit normal), lms (more of the test
// LMS page's query: attempt, preset, api, seq, noflow), init (a script for
// every frame), context (a browser context to reuse: the same local
// storage), ownWindow (the course opened in a window of its own instead of
// the iframe), popupFrame (in a frame of a player window).
async function openInLms(browser, options = {}) {
  const context = options.context || await browser.newContext({ viewport: { width: 1024, height: 768 } });
  // The recorder is another origin on the loopback address.
  await context.grantPermissions(['local-network-access']);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  if (options.init) await page.addInitScript(options.init);
  await context.route('**/Audios/*.mp3', shortNarration);
  await context.route(SITE + '__lms/*', (route) => {
    const name = path.basename(new URL(route.request().url()).pathname);
    const file = [path.join(LMS_DIR, name), path.join(RUNTIME_DIR, name)].find((f) => fs.existsSync(f));
    if (!file) return route.fulfill({ status: 404, body: '' });
    const type = { '.html': 'text/html', '.css': 'text/css' }[path.extname(name)] || 'text/javascript';
    return route.fulfill({ status: 200, contentType: type, body: fs.readFileSync(file) });
  });
  const version = options.version || '12';
  const activity = String(options.activity || 1);
  const q = lmsQuery(version, activity, options.learner, options.plain);
  if (!options.plain) {
    const pkg = packaged(version, options.exitMode);
    // The context's: a window the LMS opens is served alike.
    await context.route(SITE + 'pluginfile.php/**', (route) => {
      const rel = new URL(route.request().url()).pathname.replace(/^\/pluginfile\.php\/\d+\/mod_scorm\/content\/1\//, '');
      if (pkg[rel]) {
        const type = rel.endsWith('.html') ? 'text/html' : 'application/xml';
        return route.fulfill({ status: 200, contentType: type, body: pkg[rel] });
      }
      return route.continue({ url: SITE + rel });
    });
  }
  for (const [k, v] of Object.entries(options.lms || {})) q.set(k, typeof v === 'string' ? v : JSON.stringify(v));
  if (options.recorder) q.set('rec', options.recorder.url);
  if (options.ownWindow) q.set('window', 'own');
  if (options.popupFrame) q.set('window', 'popup-frame');
  const opened = options.ownWindow || options.popupFrame ? context.waitForEvent('page') : null;
  await page.goto(SITE + '__lms/lms.html?' + q.toString());
  try {
    let frame;
    let own = null;
    if (opened) {
      own = await opened;
      own.on('console', (m) => logs.push(m.text()));
      own.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
      if (options.popupFrame) {
        const handle = await own.waitForSelector('#course', { state: 'attached', timeout: 15000 });
        frame = await handle.contentFrame();
      } else {
        frame = own.mainFrame();
      }
    } else {
      const handle = await page.waitForSelector('#course', { state: 'attached', timeout: 15000 });
      frame = await handle.contentFrame();
    }
    await frame.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready, null,
      { timeout: 30000 });
    const course = new LmsCourse(frame, context, logs, page);
    course.own = own;
    return course;
  } catch (e) {
    e.message += '\nconsole: ' + logs.join(' | ');
    throw e;
  }
}

Object.assign(LmsCourse.prototype, recordedCalls);

// The course launched from the test LMS page in an engine of engines.js,
// the page's frame holding it.
class EngineLmsCourse extends EngineCourse {
  async console(line) {
    const out = await super.console(line);
    await this.lmsIdle();
    return out;
  }
  async lmsIdle() {
    const idle = () => !window.wetterkursLmsIdle || window.wetterkursLmsIdle();
    await this.waitFor(idle, 'the LMS calls made');
    // One frame more: a change of the last frame asks for its flush after painting.
    await this.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    await this.waitFor(idle, 'the LMS calls made');
  }
  async calls() { return this.evaluateTop(() => window.lmsCalls); }
  // The learner leaves the LMS's page: pagehide in the course.
  async leave() { await this.evaluateTop(() => document.getElementById('course').remove()); }
}
Object.assign(EngineLmsCourse.prototype, recordedCalls);

// The test LMS and the package of `version` at activity's path in a folder
// that a plain server serves: __lms/ with the LMS page and scorm-again's
// runtime, and the package's launch page (made into what `page` makes of
// it) and manifest beside links to the folder's other files.
function layOutLms(dir, version, activity, page = (html) => html) {
  const lms = path.join(dir, '__lms');
  if (!fs.existsSync(lms)) {
    fs.mkdirSync(lms);
    for (const from of [LMS_DIR, RUNTIME_DIR]) {
      for (const name of fs.readdirSync(from)) {
        const file = path.join(from, name);
        const link = path.join(lms, name);
        if (fs.statSync(file).isFile() && !fs.existsSync(link)) fs.symlinkSync(file, link);
      }
    }
  }
  const into = path.join(dir, activityPath(activity));
  if (fs.existsSync(into)) return;
  fs.mkdirSync(into, { recursive: true });
  for (const name of fs.readdirSync(dir)) {
    if (['index.html', '__lms', 'pluginfile.php'].includes(name)) continue;
    fs.symlinkSync(path.join(dir, name), path.join(into, name));
  }
  const pkg = packaged(version);
  fs.writeFileSync(path.join(into, 'index.html'), page(pkg['index.html'].toString('utf8')));
  fs.writeFileSync(path.join(into, 'imsmanifest.xml'), pkg['imsmanifest.xml']);
}

// The package of `version` launched from the test LMS page in engine `e`
// (engines.js), committing to `recorder`; the package is laid out in the
// engine's site at activity's path at the first launch.
async function openInEngineLms(e, { version, activity, learner, recorder }) {
  layOutLms(e.siteDir, version, activity, withTestInit);
  const q = lmsQuery(version, String(activity), learner);
  q.set('rec', recorder.url);
  return e.newCourse({ path: '__lms/lms.html', query: q.toString(), frame: '#course' }, EngineLmsCourse);
}

// A browser and a recorder for the tests of one file, as env.browser and
// env.recorder.
function lmsTestEnvironment(test) {
  const env = {};
  test.before(async () => {
    env.browser = await launch();
    env.recorder = await startRecorder();
  });
  test.after(async () => {
    await env.recorder.close();
    await env.browser.close();
  });
  return env;
}

// The elements of each version that the course sets.
const NAMES = {
  '12': { location: 'cmi.core.lesson_location', status: 'cmi.core.lesson_status', exit: 'cmi.core.exit',
    session: 'cmi.core.session_time', session_re: /^\d{4}:\d\d:\d\d\.\d\d$/, raw: 'cmi.core.score.raw',
    entry: (s) => s.core.entry },
  '2004': { location: 'cmi.location', status: 'cmi.completion_status', exit: 'cmi.exit', measure: 'cmi.progress_measure',
    session: 'cmi.session_time', session_re: /^PT\d+H\d+M\d+\.\d\dS$/, raw: 'cmi.score.raw',
    success: 'cmi.success_status', entry: (s) => s.entry },
};

// The calls from Terminate on: exactly one Terminate, nothing after it.
function assertFinishedOnce(calls, what) {
  const at = calls.findIndex((c) => c.method === 'Terminate');
  assert.ok(at >= 0, what + ': Terminate was called');
  assert.deepStrictEqual(calls.slice(at + 1).map((c) => c.method), [], what + ': nothing after Terminate');
}

const pageErrors = (logs) => logs.filter((l) => l.startsWith('pageerror'));

// The flushes of a session: the values set between two commits.
async function flushes(c) {
  const out = [];
  let current = {};
  for (const call of await c.calls()) {
    if (call.method === 'SetValue' && !call.failed) current[call.args[0]] = call.args[1];
    if (call.method === 'Commit') {
      out.push(current);
      current = {};
    }
  }
  return out;
}

// Answers the exercise on page `code` right and waits for its mark.
async function answer(c, code) {
  await c.console('jump ' + code);
  await c.settled(code);
  await c.console('solve');
  await c.waitState((s) => s.buttons.includes('navNEXT'), `NEXT on ${code} once answered`);
  await c.console('press navNEXT');
  return c.waitState((s) => s.statuses[s.currentIndex] === '9', `${code} completed`);
}

// Whether an LMS or LRS that judges a response by its correct response
// patterns calls it right: leading {case_matters=...} / {order_matters=...}
// say how to compare (ours ask for the exact text), a numeric pattern is a
// range "min[:]max".
function matchesPattern(type, response, patterns) {
  return patterns.some((p) => {
    const text = p.replace(/^(\{(case_matters|order_matters)=true\})+/, '');
    if (type !== 'numeric' || !text.includes('[:]')) return text === response;
    const [lo, hi] = text.split('[:]');
    const x = Number(response);
    return (lo === '' || x >= Number(lo)) && (hi === '' || x <= Number(hi));
  });
}

module.exports = {
  lmsTestEnvironment, openInLms, openInEngineLms, NAMES, flushes, answer, assertFinishedOnce, pageErrors, activityPath, matchesPattern,
};
