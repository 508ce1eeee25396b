// Launches of the SCORM packages as an LMS administrator meets them, for
// 1.2 and 2004 (scorm-again as the LMS, the package served from a sub-path
// of the LMS): new attempts, activities and learners kept apart, records
// that never move back, the score against the passing score, the API found
// where players put it, and a package that reaches no LMS.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lmsTestEnvironment, openInLms, NAMES, pageErrors, activityPath } = require('./lms_harness');
const { runDesktop } = require('./lms_desktop');

const env = lmsTestEnvironment(test);

const EXERCISES = ['2400', '2410', '3400', '3410', '3420', '4135', '4200', '4600', '4640', '5215', '5230', '5400',
  '5420', '6500', '6510', '6520', '7300', '7310', '7315'];
// The row of each exercise in the course's list, from the desktop build.
const exerciseRows = (() => {
  const json = runDesktop(EXERCISES.flatMap((code) => ['jump ' + code, 'state'])).json;
  return Object.fromEntries(EXERCISES.map((code, i) => [code, json[i].currentIndex]));
})();
const ROWS = 189;
const DONE = '9'.repeat(ROWS);
// Every row done but the exercises named.
const doneBut = (codes) => [...DONE].map((c, i) => (codes.some((x) => exerciseRows[x] === i) ? '0' : c)).join('');

// The local copy a browser keeps for a learner's activity, laid into local
// storage before the course starts.
function seedCopy(activity, learner, files) {
  const prefix = `wetterkurs/lms/${activityPath(activity)}index.html/${learner}/`;
  return [({ prefix: p, files: f }) => {
    for (const [name, value] of Object.entries(f)) {
      if (localStorage.getItem(p + name) === null) localStorage.setItem(p + name, value);
    }
  }, { prefix, files }];
}
const OLD_COPY = { 'WorkState.dat': DONE, 'LastPage.dat': '6300', Verdicts: EXERCISES.map((c) => c + 'r').join(''),
  unsaved: '1' };
// The stored record of a suspended session: the next launch resumes.
const resumed = (v, more = {}) => (v === '2004' ? { entry: 'resume', ...more } : { core: { entry: 'resume', ...more } });

const noteText = (c) => c.page.evaluate(() => {
  const n = document.getElementById('lms-note');
  return n && !n.hidden ? n.textContent : '';
});
const setsOf = async (c, element) => (await c.sets()).filter(([e]) => e === element).map(([, value]) => value);

for (const v of ['12', '2004']) {
  const n = NAMES[v];

  test(`SCORM ${v}: a new attempt, another activity and a resumed attempt with an unsent local copy`, async () => {
    const cases = [
      // [what, activity the copy belongs to, activity launched, LMS record, merged?]
      ['a new attempt after a finished one starts at 0 % and sends nothing old', 1, 1, { attempt: 'new' }, false],
      ['another activity of the same learner stays apart', 1, 2, { preset: resumed(v) }, false],
      ['the same activity resumed takes the rows its LMS never accepted', 1, 1, { preset: resumed(v) }, true],
    ];
    for (const [what, copyOf, activity, lms, merged] of cases) {
      const learner = `attempts-${v}-${activity}-${merged}`;
      const [init, arg] = seedCopy(copyOf, learner, OLD_COPY);
      const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner, activity, lms,
        init: `(${init})(${JSON.stringify(arg)})` });
      await c.start();
      const s = await c.waitState((x) => x.clipPage !== '', 'the course');
      const data = await c.lastSet('cmi.suspend_data');
      if (merged) {
        assert.strictEqual(data.split('|')[0], DONE, what);
        assert.strictEqual(await c.lastSet(n.location), '6300', what);
        assert.match(await c.lastSet(n.status), v === '2004' ? /^completed$/ : /^passed$/, what);
        assert.strictEqual(await c.lastSet(n.raw), '100', what);
        assert.strictEqual(s.clipPage, '0500', what);
      } else {
        assert.strictEqual(s.clipPage, '1000', what + ': the course starts as a first start');
        assert.ok(!data.includes('|') && (data.match(/9/g) || []).length <= 4, what + ': ' + data);
        assert.notStrictEqual(await c.lastSet(n.location), '6300', what);
        assert.strictEqual(await c.lastSet(n.status), 'incomplete', what);
        if (n.measure) assert.strictEqual(await c.lastSet(n.measure), '0.0107', what + ': 1 of 93');
        assert.deepStrictEqual(await setsOf(c, n.raw), [], what + ': no score before an answer');
      }
      assert.deepStrictEqual(pageErrors(c.logs), [], what);
      await c.close();
    }
  });

  test(`SCORM ${v}: what the LMS holds never moves back; exit stays "suspend" after completion unless packaged ` +
    'to close the attempt', async () => {
    const completedNoData = v === '2004' ? resumed(v, { completion_status: 'completed', success_status: 'passed' })
      : resumed(v, { lesson_status: 'completed' });
    const finished = { ...completedNoData, suspend_data: DONE };
    const cases = [
      // [what, preset, package's exit, status always sent, exit sent]
      ['a completed record with no suspend data', completedNoData, 'suspend', 'completed', 'suspend'],
      ['a finished course reviewed', finished, 'suspend', null, 'suspend'],
      ['a finished course, packaged to close the attempt', finished, 'normal', null, ''],
    ];
    for (const [i, [what, preset, exitMode, status, exit]] of cases.entries()) {
      const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: `held-${v}-${i}`, exitMode,
        lms: { preset } });
      await c.start();
      await c.console('jump 2100');
      await c.console('jump 2200');
      const statuses = await setsOf(c, n.status);
      assert.ok(statuses.length > 0, what);
      if (status) assert.deepStrictEqual([...new Set(statuses)], [status], what + ': never "incomplete"');
      else assert.ok(statuses.every((x) => x === 'completed'), what + ': ' + statuses);
      if (v === '2004') {
        assert.ok((await setsOf(c, n.success)).every((x) => x === 'passed'), what + ': passed stays passed');
      }
      assert.deepStrictEqual([...new Set(await setsOf(c, n.exit))], [exit], what);
      assert.deepStrictEqual(pageErrors(c.logs), [], what);
      await c.close();
    }
  });

  test(`SCORM ${v}: answers below the passing score fail; the wrong answers go as interactions`, async () => {
    // Nine of the other 18 exercises right, all rows but 2400's done; then
    // 2400 answered wrong twice: 9 of 19 right, below 80 %.
    const verdicts = EXERCISES.filter((x) => x !== '2400').map((x, i) => x + (i % 2 ? 'w' : 'r')).join('');
    const data = doneBut(['2400']) + '|' + verdicts;
    const preset = v === '2004' ? resumed(v, { suspend_data: data }) : { ...resumed(v), suspend_data: data };
    const learner = 'failing-' + v;
    const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner, lms: { preset } });
    await c.start();
    await c.console('jump 2400');
    await c.settled('2400');
    for (const option of ['sc1', 'sc2']) {
      await c.console('click movie/action/' + option);
      await c.console('press navNEXT');
      await c.waitState((s) => !s.narration.playing && (s.buttons.includes('navNEXT') || s.buttons.includes('navMENU')),
        'the feedback heard');
    }
    await c.console('jump 0500');
    assert.strictEqual(await c.lastSet(n.raw), '47.36', '9 of 19');
    if (v === '2004') {
      assert.strictEqual(await c.lastSet(n.success), 'failed');
      assert.strictEqual(await c.lastSet('cmi.score.scaled'), '0.4736');
      assert.strictEqual(await c.lastSet(n.status), 'completed');
    } else {
      assert.strictEqual(await c.lastSet(n.status), 'failed');
    }
    const sets = await c.sets();
    const field = (i, f) => (sets.find(([e]) => e === `cmi.interactions.${i}.${f}`) || [])[1];
    const results = [0, 1].map((i) => field(i, 'result'));
    assert.deepStrictEqual(results, v === '2004' ? ['incorrect', 'incorrect'] : ['wrong', 'wrong']);
    assert.deepStrictEqual([0, 1].map((i) => field(i, v === '2004' ? 'learner_response' : 'student_response')), ['a', 'b']);
    assert.deepStrictEqual([0, 1].map((i) => field(i, 'correct_responses.0.pattern')), ['d', 'd']);
    assert.deepStrictEqual([field(0, 'id'), field(0, 'type')], ['exercise_2400', 'choice']);
    const refused = (await c.calls()).filter((x) => x.method === 'SetValue' && x.failed);
    assert.deepStrictEqual(refused, [], 'the LMS took every value');
    const chapter2 = sets.filter(([e, value]) => /^cmi\.objectives\.\d+\.id$/.test(e) && value === 'chapter_2');
    assert.strictEqual(chapter2.length, 1);
    assert.deepStrictEqual(pageErrors(c.logs), []);
    await c.close();
  });

  test(`SCORM ${v}: an LMS that takes no interactions costs none of the progress; a hidden page sends its ` +
    'session time', async () => {
    const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: 'capped-' + v });
    await c.top.evaluate(() => { window.lmsRefuse = '^cmi\\.interactions\\.'; });
    await c.start();
    await c.console('jump 2400');
    await c.settled('2400');
    await c.console('solve');
    await c.waitState((s) => s.buttons.includes('navNEXT'), 'NEXT once answered');
    await c.console('press navNEXT');
    await c.console('jump 0500');
    const calls = await c.calls();
    assert.ok(calls.some((x) => x.failed === 'refused'), 'the interaction was offered');
    assert.strictEqual(calls.filter((x) => x.failed === 'refused').length, 1, 'and dropped after its id was refused');
    assert.strictEqual(await c.lastSet(n.raw), '5.26', '1 of 19');
    const s = await c.state();
    assert.strictEqual((await c.lastSet('cmi.suspend_data')).split('|')[0], s.scorm_sdat);
    assert.strictEqual(await noteText(c), '', 'no note: the progress is saved');
    assert.deepStrictEqual(c.logs.filter((l) => /LMS/.test(l)), []);
    const commits = calls.filter((x) => x.method === 'Commit').length;
    await c.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const after = await c.calls();
    assert.strictEqual(after.filter((x) => x.method === 'Commit').length, commits + 1, 'committed when hidden');
    const hidden = after.slice(calls.length);
    const time = hidden.find((x) => x.method === 'SetValue' && x.args[0] === n.session);
    assert.ok(time, 'with the session time: ' + hidden.map((x) => x.method + ' ' + (x.args[0] || '')).join(', '));
    assert.match(time.args[1], n.session_re);
    await c.close();
  });

  test(`SCORM ${v}: the API is found from a frame in a popup, the package's own version when a window offers ` +
    'both, and a package that reaches no LMS says so on the main menu and hands its copy to the next launch',
  async () => {
    const other = v === '2004' ? '12' : '2004';
    for (const [what, options] of [['frame in a popup', { popupFrame: true }], ['both APIs', { lms: { api: 'both' } }]]) {
      const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: 'found-' + v, ...options });
      await c.start();
      await c.console('jump 2100');
      const calls = await c.calls();
      assert.ok(calls.some((x) => x.method === 'Commit' && x.result === 'true'), what + ': committed');
      assert.deepStrictEqual(calls.filter((x) => x.api === other), [], what + ': nothing on the other version');
      assert.strictEqual(await c.lastSet(n.location), '2100', what);
      await c.close();
    }

    const learner = 'offline-' + v;
    const first = await openInLms(env.browser, { version: v, recorder: env.recorder, learner });
    await first.start();
    await first.console('jump 2100');
    await first.leave();
    for (const [what, lms] of [['Initialize refused', {}], ['no API', { api: 'none' }]]) {
      const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner, lms, context: first.context,
        init: what === 'no API' ? undefined : () => { window.lmsFail = { Initialize: { mode: 'false', times: -1 } }; } });
      await c.start();
      await c.console('jump 0500');
      assert.strictEqual(await noteText(c), 'Dein Fortschritt wird nicht an die Lernplattform übermittelt.', what);
      await c.console(what === 'no API' ? 'jump 2300' : 'jump 2200');
      assert.strictEqual(await noteText(c), '', what + ': on the main menu only');
      await c.console('jump 0500');
      const s = await c.state();
      assert.ok(s.statuses.length > 0, what);
      if (c.calls && what !== 'no API') {
        assert.deepStrictEqual((await c.calls()).map((x) => x.method), ['Initialize', 'GetLastError', 'GetDiagnostic']);
      }
      assert.deepStrictEqual(pageErrors(c.logs), [], what);
      await c.leave();
    }
    // The next launch that reaches the LMS, for the learner last seen here.
    const back = await openInLms(env.browser, { version: v, recorder: env.recorder, learner, context: first.context,
      lms: { preset: resumed(v) } });
    await back.start();
    const s = await back.waitState((x) => x.clipPage !== '', 'the course');
    const sent = (await back.lastSet('cmi.suspend_data')).split('|')[0];
    const rows = runDesktop(['jump 2200', 'state', 'jump 2300', 'state']).json.map((j) => j.currentIndex);
    for (const row of rows) assert.strictEqual(sent[row], '9', `row ${row} of the sessions without an LMS is sent`);
    assert.strictEqual(s.scorm_sdat, sent);
    assert.strictEqual(await noteText(back), '');
    await back.close();

    // A new attempt in between: the copy of the sessions without an LMS
    // belonged to the old one.
    const renewed = 'renewed-' + v;
    const known = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: renewed });
    await known.start();
    await known.leave();
    const away = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: renewed,
      context: known.context, lms: { api: 'none' } });
    await away.start();
    await away.console('jump 2300');
    await away.leave();
    for (const lms of [{ attempt: 'new' }, { preset: resumed(v) }]) {
      const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: renewed,
        context: known.context, lms });
      await c.start();
      await c.waitState((x) => x.clipPage !== '', 'the course');
      assert.notStrictEqual((await c.lastSet('cmi.suspend_data'))[rows[1]], '9', JSON.stringify(lms));
      await c.leave();
    }
    await known.close();
  });
}

test('SCORM 2004: scorm-again\'s sequencer delivers the package at its start; without flow it refuses', async () => {
  for (const [what, lms, delivered] of [['as packaged', { seq: '1' }, 'wetterkurs_item'],
    ['flow taken out', { seq: '1', noflow: '1' }, undefined]]) {
    const c = await openInLms(env.browser, { version: '2004', recorder: env.recorder, learner: 'sequenced', lms });
    await c.start();
    await c.console('jump 2100');
    assert.strictEqual(await c.top.evaluate(() => window.lmsDelivered), delivered, what);
    await c.close();
  }
});
