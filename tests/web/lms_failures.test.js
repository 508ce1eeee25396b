// An LMS that fails, and none at all: refused values retried at the next
// change with a note on the main menu meanwhile, a Commit that throws and
// an API that vanishes without losing progress over a relaunch, a session
// the LMS will not start, and the course with no LMS around it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { openCourse } = require('./harness');
const { lmsTestEnvironment, openInLms, NAMES, pageErrors } = require('./lms_harness');
const { runDesktop } = require('./lms_desktop');

const env = lmsTestEnvironment(test);

const noteShown = (c) => c.page.evaluate(() => {
  const n = document.getElementById('lms-note');
  return !!n && !n.hidden;
});
const lmsLines = (logs) => logs.filter((l) => /LMS/.test(l));

for (const v of ['12', '2004']) {
  test(`SCORM ${v}: refused values are sent again at the next change; meanwhile one console line and a note ` +
    'on the main menu', async () => {
    const learner = 'refused-' + v;
    const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner });
    await c.start();
    await c.fail({ SetValue: { mode: 'false', times: -1 } });
    await c.console('jump 2100');
    assert.strictEqual(await noteShown(c), false, 'no note on a lesson page');
    await c.console('jump 0500');
    assert.strictEqual(await noteShown(c), true, 'the note on the main menu while saving fails');
    await c.console('jump 2200');
    const lines = lmsLines(c.logs);
    assert.strictEqual(lines.length, 1, 'one line: ' + lines.join(' | '));
    assert.match(lines[0], /SetValue\(cmi\.suspend_data\) answered false, error 101 \(test LMS: SetValue refused\)/);
    const calls = await c.calls();
    const refused = calls.findIndex((x) => x.failed);
    assert.deepStrictEqual(calls.slice(refused + 1, refused + 3).map((x) => x.method), ['GetLastError', 'GetDiagnostic']);

    await c.fail({ SetValue: { mode: 'false', times: 0 } });
    await c.console('jump 2300');
    await c.console('jump 0500');
    assert.strictEqual(await noteShown(c), false, 'the note goes once saving works');
    const s = await c.state();
    assert.strictEqual(await c.lastSet('cmi.suspend_data'), s.scorm_sdat, 'the LMS has all of it');
    assert.strictEqual(await c.lastSet(NAMES[v].location), '2300');
    assert.deepStrictEqual(pageErrors(c.logs), []);
    await c.close();
  });

  test(`SCORM ${v}: a Commit that throws and an API that vanishes lose nothing over a relaunch`, async () => {
    const learner = 'vanish-' + v;
    const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner });
    await c.start();
    await c.console('jump 2100');
    await c.fail({ Commit: { mode: 'throw', times: -1 } });
    await c.console('jump 2200');
    await c.console('jump 2400');
    await c.top.evaluate(() => { delete window.API; delete window.API_1484_11; });
    await c.console('jump 3100');
    const before = await c.state();
    await c.leave();
    assert.match(lmsLines(c.logs).join('\n'), /Commit threw Error: test LMS: Commit broke/);
    const kept = env.recorder.record(learner).cmi.suspend_data;
    assert.notStrictEqual(kept, before.scorm_sdat, 'the LMS is behind');

    // Relaunched in the same browser: the LMS's record and the local copy together.
    const d = await openInLms(env.browser, { version: v, recorder: env.recorder, learner, context: c.context });
    await d.start();
    const back = await d.waitState((s) => s.clipPage !== '', 'the relaunched course');
    assert.strictEqual(back.statuses.slice(1), before.statuses.slice(1), 'every mark is back');
    assert.strictEqual(await d.lastSet('cmi.suspend_data'), back.scorm_sdat, 'and goes to the LMS at once');
    assert.match((await d.find('movie/resume/label')).text, /^Weiter, wo ich aufgehört habe: /);
    assert.strictEqual(await d.lastSet(NAMES[v].location), '3100');
    assert.deepStrictEqual(pageErrors(c.logs.concat(d.logs)), [], 'no exception reaches the learner');
    await d.close();
  });
}

test('the plain site without an LMS, or with one that will not start the session: the plain web build, ' +
  'progress in local storage, no note', async () => {
  const cases = [
    ['no API', () => openCourse(env.browser)],
    ['Initialize refused', () => openInLms(env.browser, {
      recorder: env.recorder, learner: 'refusing', plain: true,
      init: () => { window.lmsFail = { Initialize: { mode: 'false', times: -1 } }; },
    })],
  ];
  for (const [what, open] of cases) {
    const c = await open();
    await c.start();
    await c.console('jump 2100');
    const keys = await c.page.evaluate(() => Object.keys(localStorage).sort());
    assert.deepStrictEqual(keys, ['wetterkurs/LastPage.dat', 'wetterkurs/WorkState.dat'], what);
    const s = await c.state();
    assert.strictEqual(await c.page.evaluate(() => localStorage.getItem('wetterkurs/WorkState.dat')), s.scorm_sdat);
    await c.console('jump 0500');
    assert.strictEqual(await c.page.evaluate(() => !!document.getElementById('lms-note')), false, what);
    assert.strictEqual(lmsLines(c.logs).length, what === 'no API' ? 0 : 1, what + ': ' + c.logs.join(' | '));
    if (c.calls) {
      assert.deepStrictEqual((await c.calls()).map((x) => x.method), ['Initialize', 'GetLastError', 'GetDiagnostic'],
        what + ': nothing after a refused Initialize but the question why');
    }
    await c.close();
  }
});

test('suspend data from the LMS is read as the progress file is: a garbled, short or long one restores what it can',
  async () => {
    const cases = [
      ['garbled', '09x9z1'],
      ['short', '0999'],
      ['long', '0999' + '9'.repeat(400)],
      ['another course', 'lesson=4;score=80'],
    ];
    for (const [what, data] of cases) {
      const learner = 'stored-' + what.replace(/ /g, '-');
      env.recorder.records.set(learner + '/1', { cmi: { suspend_data: data, core: { exit: 'suspend' } } });
      const c = await openInLms(env.browser, { version: '12', recorder: env.recorder, learner });
      await c.start();
      const s = await c.waitState((x) => x.clipPage !== '', 'the course');
      const desktop = runDesktop(['state'], data);
      assert.strictEqual(s.clipPage, desktop.json[0].clipPage, what + ': the same first page as the desktop');
      assert.strictEqual(await c.lastSet('cmi.suspend_data'), desktop.progress, what + ': the same digits');
      assert.deepStrictEqual(pageErrors(c.logs), [], what);
      await c.close();
    }
  });
