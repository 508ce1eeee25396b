// The course launched by cmi5 from the test record store (lrs.js): the LMS's
// part of the launch is made there, the course page opened with the launch
// parameters, and the store keeps what the course sent.
'use strict';
const assert = require('node:assert');
const { Course, SITE, launch, shortNarration } = require('./harness');
const { startLrs, verbName, CATEGORY_CMI5 } = require('./lrs');

// The course's own state document.
const PROGRESS_STATE = 'https://wetterkurs.de/xapi/state/progress';

// Options: launch (for lrs.launch: registration, learner, launchMode,
// returnURL, masteryScore, moveOn), context (a browser context to reuse:
// the same local storage), init (a script run before the page's own),
// start (tap the start screen, default true).
async function openLaunch(env, options = {}) {
  const launched = env.lrs.launch(options.launch || {});
  const context = options.context || await env.browser.newContext({ viewport: { width: 1024, height: 768 } });
  await context.grantPermissions(['local-network-access']);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  if (options.init) await page.addInitScript(options.init);
  await page.route('**/Audios/*.mp3', shortNarration);
  await page.goto(SITE + 'index.html?' + launched.query);
  try {
    await page.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready, null,
      { timeout: 30000 });
  } catch (e) {
    e.message += '\nconsole: ' + logs.join(' | ');
    throw e;
  }
  const c = new Course(page, context, logs);
  if (options.start !== false) await c.start();
  return { c, launched };
}

// A browser and a record store for the tests of one file.
function cmi5TestEnvironment(test) {
  const env = {};
  test.before(async () => {
    env.browser = await launch();
    env.lrs = await startLrs();
  });
  test.after(async () => {
    await env.lrs.close();
    await env.browser.close();
  });
  return env;
}

// The page goes away for good, as when the learner closes it: pagehide,
// and the page kept so that what it sent can arrive.
async function leave(c) {
  await c.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
}

// The verbs of the course's statements of one launch, in the order stored,
// "answered" and all.
const verbs = (lrs, launched) => lrs.of(launched.session).map(verbName);
const defined = (lrs, launched) => lrs.of(launched.session)
  .filter((s) => s.context.contextActivities.category &&
    s.context.contextActivities.category.some((a) => a.id === CATEGORY_CMI5))
  .map(verbName);

// Waits until the store holds what `test` wants of a launch's statements
// (c: a course of harness.js or of engines.js).
async function waitStored(c, lrs, launched, test, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const got = verbs(lrs, launched);
    if (test(got)) return got;
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}: stored ${got.join(', ')}; violations ` +
        JSON.stringify(lrs.violations.map((v) => v.rule)) + '; console ' +
        (typeof c.logs === 'function' ? await c.logs() : c.logs).join(' | '));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

function assertNoViolations(lrs) {
  assert.deepStrictEqual(lrs.violations.map((v) => v.rule + ': ' + verbName(v.statement)), []);
}

module.exports = { cmi5TestEnvironment, openLaunch, leave, verbs, defined, waitStored, assertNoViolations, PROGRESS_STATE };
