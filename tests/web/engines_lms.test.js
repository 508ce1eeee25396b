// The course launched from an LMS in Firefox and WebKit (WK_ENGINES, as
// engines.test.js): each SCORM package from the test LMS page with
// scorm-again's runtime, and a cmi5 launch against the test record store.
// The course finds the LMS from its frame, and what the LMS or the store
// keeps of the progress, the score and an exercise's answers is checked.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { describeEngines } = require('./engines');
const { openInEngineLms, NAMES, answer, assertFinishedOnce } = require('./lms_harness');
const { startRecorder } = require('./lms_recorder');
const { startLrs } = require('./lrs');
const { leave, verbs, waitStored, assertNoViolations } = require('./cmi5_harness');

const BOUNDED = { timeout: 120000 };
// Each package at a path of its own: the LMS's activity number.
const ACTIVITY = { '12': 12, '2004': 2004 };
// Where each version's stored record holds what is checked.
const RECORD = {
  '12': { core: (r) => r.core, location: 'lesson_location', status: 'lesson_status', response: 'student_response',
    wrong: 'wrong' },
  '2004': { core: (r) => r, location: 'location', status: 'completion_status', response: 'learner_response',
    wrong: 'incorrect' },
};

// Exercise 2400 answered wrong once (the first option; the right one is
// the fourth), then, tried again, right.
async function wrongThenRight(c) {
  await c.console('jump 2400');
  await c.settled('2400');
  await c.console('click movie/action/sc1');
  await c.console('press navNEXT');
  await c.waitState((s) => !s.narration.playing && s.buttons.includes('navREDO'), 'the feedback heard');
  await c.console('press navREDO');
  return answer(c, '2400');
}

describeEngines((name, engine) => {
  let recorder;
  let lrs;
  test.before(async () => {
    recorder = await startRecorder();
    lrs = await startLrs();
  });
  test.after(async () => {
    if (lrs) await lrs.close();
    if (recorder) await recorder.close();
  });

  for (const v of ['12', '2004']) {
    const n = NAMES[v];
    test(`SCORM ${v}: launched from the LMS, the location, a wrong and a right answer and the score reach the ` +
      "LMS's record, and leaving finishes once", BOUNDED, async () => {
      const learner = `${name}-${v}`;
      const c = await openInEngineLms(engine(), { version: v, activity: ACTIVITY[v], learner, recorder });
      assert.strictEqual(n.entry(await c.evaluateTop(() => window.lmsStartedWith)), 'ab-initio');
      await c.start();
      await c.console('jump 2100');
      assert.strictEqual(await c.lastSet(n.location), '2100');
      await wrongThenRight(c);
      await c.console('jump 0500');
      assert.strictEqual(await c.lastSet(n.raw), '5.26', '1 of 19 right');
      assert.deepStrictEqual((await c.calls()).filter((x) => x.method === 'SetValue' && x.failed), [],
        'the LMS took every value');
      const progress = (await c.state()).scorm_sdat;
      const who = `${learner}/${ACTIVITY[v]}`;
      const committed = recorder.commits.filter((x) => x.who === who).length;
      await c.leave();
      assertFinishedOnce(await c.calls(), 'left');
      // What the LMS's server keeps: the last commit, Terminate's, which
      // must get out of a frame going away.
      for (let i = 0; i < 100 && recorder.commits.filter((x) => x.who === who).length === committed; i++) {
        await new Promise((r) => setTimeout(r, 50));
      }
      assert.ok(recorder.commits.filter((x) => x.who === who).length > committed, 'committed at Terminate');
      const record = recorder.record(learner, String(ACTIVITY[v])).cmi;
      const r = RECORD[v];
      const core = r.core(record);
      assert.deepStrictEqual([core[r.location], core[r.status], String(core.score.raw)], ['2400', 'incomplete', '5.26'],
        'the last page (the menu is none), the status, the score');
      assert.strictEqual(record.suspend_data, progress + '|2400r');
      assert.deepStrictEqual(Object.values(record.interactions)
        .map((x) => [x.id, x.type, x[r.response], x.result, x.correct_responses[0].pattern]),
      [['exercise_2400', 'choice', 'a', r.wrong, 'd'], ['exercise_2400', 'choice', 'd', 'correct', 'd']]);
      await c.close();
    });
  }

  test('cmi5: a launch sends initialized, a wrong and a right answer and terminated, valid and in order',
    BOUNDED, async () => {
      const launched = lrs.launch();
      const c = await engine().newCourse({ query: launched.query });
      await c.start();
      await waitStored(c, lrs, launched, (got) => got.length === 1, 'initialized');
      await wrongThenRight(c);
      await waitStored(c, lrs, launched, (got) => got.length === 3, 'two answers');
      await leave(c);
      await waitStored(c, lrs, launched, (got) => got.includes('terminated'), 'terminated');
      assert.deepStrictEqual(verbs(lrs, launched), ['initialized', 'answered', 'answered', 'terminated']);
      const answered = lrs.of(launched.session).filter((s) => s.verb.id.endsWith('/answered'));
      assert.deepStrictEqual(answered.map((s) => [s.object.id.replace(/^.*\//, ''), s.result.response,
        s.result.success]), [['exercise_2400', 'a', false], ['exercise_2400', 'd', true]]);
      assertNoViolations(lrs);
      await c.close();
    });
});
