// The course launched from the test LMS page (lms/): the page and
// scorm-again's runtime are served beside the site under __lms/, the course
// runs in the page's iframe, and the recorder keeps what was committed.
'use strict';
const fs = require('fs');
const path = require('path');
const assert = require('node:assert');
const { Course, SITE, launch, shortNarration } = require('./harness');
const { startRecorder } = require('./lms_recorder');

const LMS_DIR = path.join(__dirname, 'lms');
const RUNTIME_DIR = path.join(__dirname, 'node_modules', 'scorm-again', 'dist');

class LmsCourse extends Course {
  constructor(frame, context, logs, top) {
    super(frame, context, logs);
    this.top = top;
  }
  // Every call the course made on the API, in order.
  async calls() { return this.top.evaluate(() => window.lmsCalls); }
  // The values set, element by element, in order: [[element, value], ...].
  async sets() {
    return (await this.calls()).filter((c) => c.method === 'SetValue' && !c.failed).map((c) => c.args);
  }
  async lastSet(element) {
    const all = (await this.sets()).filter(([e]) => e === element);
    return all.length ? all[all.length - 1][1] : undefined;
  }
  async fail(plan) { await this.top.evaluate((p) => Object.assign(window.lmsFail, p), plan); }
  // The page goes away as when the learner leaves the LMS's page: pagehide
  // in the course, the calls kept.
  async leave() {
    if (this.own) await this.own.close({ runBeforeUnload: true });
    else await this.top.evaluate(() => document.getElementById('course').remove());
  }
}

// Options: version ('12' or '2004'), recorder (from startRecorder),
// learner, init (a script for every frame), context (a browser context to
// reuse: the same local storage), ownWindow (the course opened in a window
// of its own instead of the iframe).
async function openInLms(browser, options = {}) {
  const context = options.context || await browser.newContext({ viewport: { width: 1024, height: 768 } });
  // The recorder is another origin on the loopback address.
  await context.grantPermissions(['local-network-access']);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  if (options.init) await page.addInitScript(options.init);
  await page.route('**/Audios/*.mp3', shortNarration);
  await page.route(SITE + '__lms/*', (route) => {
    const name = path.basename(new URL(route.request().url()).pathname);
    const file = [path.join(LMS_DIR, name), path.join(RUNTIME_DIR, name)].find((f) => fs.existsSync(f));
    if (!file) return route.fulfill({ status: 404, body: '' });
    const type = name.endsWith('.html') ? 'text/html' : 'text/javascript';
    return route.fulfill({ status: 200, contentType: type, body: fs.readFileSync(file) });
  });
  const q = new URLSearchParams({ v: options.version || '12', learner: options.learner || 'learner-1' });
  if (options.recorder) q.set('rec', options.recorder.url);
  if (options.ownWindow) q.set('window', 'own');
  const opened = options.ownWindow ? context.waitForEvent('page') : null;
  await page.goto(SITE + '__lms/lms.html?' + q.toString());
  try {
    let frame;
    let own = null;
    if (opened) {
      own = await opened;
      own.on('console', (m) => logs.push(m.text()));
      own.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
      frame = own.mainFrame();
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
    session: 'cmi.core.session_time', session_re: /^\d{4}:\d\d:\d\d\.\d\d$/ },
  '2004': { location: 'cmi.location', status: 'cmi.completion_status', exit: 'cmi.exit', measure: 'cmi.progress_measure',
    session: 'cmi.session_time', session_re: /^PT\d+H\d+M\d+\.\d\dS$/ },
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

module.exports = { lmsTestEnvironment, openInLms, NAMES, flushes, answer, assertFinishedOnce, pageErrors };
