// The course launched from an LMS (scorm-again's runtime on the test LMS
// page, SCORM 1.2 and 2004, commits kept by the recorder): what a first
// launch sets and commits, and a second launch that has only the LMS's
// record.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lmsTestEnvironment, openInLms, NAMES, assertFinishedOnce, pageErrors, activityPath } = require('./lms_harness');
const { runDesktop } = require('./lms_desktop');

const env = lmsTestEnvironment(test);

for (const v of ['12', '2004']) {
  const n = NAMES[v];
  test(`SCORM ${v}: the first launch sets the desktop file's digits and the location; a second launch ` +
    'with no local storage resumes from the LMS alone', async () => {
    const learner = 'first-' + v;
    const walk = ['2100', '2200', '2400'];
    const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner });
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
    // What the LMS holds is read first; each change is committed before the next one is set.
    const methods = (await c.calls()).map((x) => x.method).join(' ');
    assert.match(methods, /^Initialize (GetValue )+(SetValue )+Commit( (SetValue )+Commit){3}$/);
    const state = await c.state();
    // The plain web build's progress file is not written; the per-learner copy is.
    const keys = await c.page.evaluate(() => Object.keys(localStorage).sort());
    const copy = `wetterkurs/lms/${activityPath(1)}index.html/`;
    assert.deepStrictEqual(keys, [copy + 'learner', `${copy}${learner}/LastPage.dat`, `${copy}${learner}/Verdicts`,
      `${copy}${learner}/WorkState.dat`, `${copy}${learner}/unsaved`].sort());
    await c.leave();
    const calls = await c.calls();
    assertFinishedOnce(calls, 'first launch');
    // The session time goes with every commit, and last at Finish.
    const session = calls.filter((x) => x.method === 'SetValue' && x.args[0] === n.session);
    assert.strictEqual(session.length, calls.filter((x) => x.method === 'Commit').length + 1);
    for (const s of session) assert.match(s.args[1], n.session_re);
    await c.close();

    // A new browser context: local storage starts empty.
    const d = await openInLms(env.browser, { version: v, recorder: env.recorder, learner });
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

test('a course opened in a window of its own finds the API through its opener and finishes when closed',
  async () => {
    const c = await openInLms(env.browser, { version: '2004', recorder: env.recorder, learner: 'own-window',
      ownWindow: true });
    await c.start();
    await c.console('jump 2100');
    assert.strictEqual(await c.lastSet('cmi.location'), '2100');
    await c.leave();
    assertFinishedOnce(await c.calls(), 'closed window');
    assert.strictEqual(env.recorder.record('own-window').cmi.location, '2100');
    assert.deepStrictEqual(pageErrors(c.logs), []);
    await c.close();
  });
