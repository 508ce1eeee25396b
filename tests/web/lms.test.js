// The course in a learning management system: scorm-again's runtime on the
// test LMS page, for SCORM 1.2 and 2004, with the commits kept by the
// recorder. What the course sets, when it commits and finishes, a second
// launch that has only the LMS's record, a finished course, an LMS that
// fails, and no LMS at all.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');
const { openInLms } = require('./lms_harness');
const { startRecorder } = require('./lms_recorder');
const { runDesktop } = require('./lms_desktop');

const NAMES = {
  '12': { location: 'cmi.core.lesson_location', status: 'cmi.core.lesson_status', exit: 'cmi.core.exit',
    session: 'cmi.core.session_time', session_re: /^\d{4}:\d\d:\d\d\.\d\d$/ },
  '2004': { location: 'cmi.location', status: 'cmi.completion_status', exit: 'cmi.exit', measure: 'cmi.progress_measure',
    session: 'cmi.session_time', session_re: /^PT\d+H\d+M\d+\.\d\dS$/ },
};

let browser;
let recorder;
test.before(async () => {
  browser = await launch();
  recorder = await startRecorder();
});
test.after(async () => {
  await recorder.close();
  await browser.close();
});

// The calls from Terminate on: exactly one Terminate, nothing after it.
function assertFinishedOnce(calls, what) {
  const at = calls.findIndex((c) => c.method === 'Terminate');
  assert.ok(at >= 0, what + ': Terminate was called');
  assert.deepStrictEqual(calls.slice(at + 1).map((c) => c.method), [], what + ': nothing after Terminate');
}

const pageErrors = (logs) => logs.filter((l) => l.startsWith('pageerror'));

for (const v of ['12', '2004']) {
  const n = NAMES[v];
  test(`SCORM ${v}: the first launch sets the desktop file's digits and the location; a second launch ` +
    'with no local storage resumes from the LMS alone', async () => {
    const learner = 'first-' + v;
    const walk = ['2100', '2200', '2400'];
    const c = await openInLms(browser, { version: v, recorder, learner });
    assert.strictEqual((await c.top.evaluate(() => window.lmsStartedWith)).entry ||
      (await c.top.evaluate(() => window.lmsStartedWith.core.entry)), 'ab-initio');
    await c.start();
    for (const code of walk) await c.console('jump ' + code);
    const desktop = runDesktop(walk.map((code) => 'jump ' + code)).progress;
    assert.strictEqual(desktop.length, 189);
    assert.strictEqual(await c.lastSet('cmi.suspend_data'), desktop, 'the same digits as the desktop file');
    assert.strictEqual(await c.lastSet(n.location), '2400', 'the location follows the last page');
    assert.strictEqual(await c.lastSet(n.status), 'incomplete');
    assert.strictEqual(await c.lastSet(n.exit), 'suspend');
    if (n.measure) assert.strictEqual(await c.lastSet(n.measure), '0.0322', '3 of 93 rows');
    // Each change is committed before the next one is set.
    const methods = (await c.calls()).map((x) => x.method).join(' ');
    assert.match(methods, /^Initialize (GetValue ){3}(SetValue )+Commit( (SetValue )+Commit){3}$/);
    const state = await c.state();
    // The plain web build's progress file is not written; the per-learner copy is.
    const keys = await c.page.evaluate(() => Object.keys(localStorage).sort());
    assert.deepStrictEqual(keys, [`wetterkurs/lms/${learner}/LastPage.dat`, `wetterkurs/lms/${learner}/WorkState.dat`,
      `wetterkurs/lms/${learner}/unsaved`]);
    await c.leave();
    const calls = await c.calls();
    assertFinishedOnce(calls, 'first launch');
    const session = calls.filter((x) => x.method === 'SetValue' && x.args[0] === n.session);
    assert.strictEqual(session.length, 1);
    assert.match(session[0].args[1], n.session_re);
    await c.close();

    // A new browser context: local storage starts empty.
    const d = await openInLms(browser, { version: v, recorder, learner });
    const started = await d.top.evaluate(() => window.lmsStartedWith);
    assert.strictEqual(started.entry || started.core.entry, 'resume');
    await d.start();
    const back = await d.waitState((s) => s.clipPage !== '', 'the resumed course');
    assert.strictEqual(back.clipPage, '0500', 'a resumed course opens at the main menu');
    assert.strictEqual(back.statuses.slice(1), state.statuses.slice(1), 'the same marks');
    const offer = await d.find('movie/resume');
    assert.ok(offer.visible, 'the resume offer is on the main menu');
    assert.match((await d.find('movie/resume/label')).text, /^Weiter, wo ich aufgehört habe: /);
    assert.deepStrictEqual(pageErrors(c.logs.concat(d.logs)), []);
    await d.close();
  });
}
