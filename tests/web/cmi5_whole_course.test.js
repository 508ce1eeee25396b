// The whole course answered in a cmi5 launch: the record store gets
// initialized, one "answered" a exercise, completed, passed with the score
// and terminated, every statement valid and in order.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { cmi5TestEnvironment, openLaunch, leave, verbs, waitStored, assertNoViolations } = require('./cmi5_harness');
const { answer, matchesPattern } = require('./lms_harness');
const { runDesktop } = require('./lms_desktop');
const { MASTERY } = require('./lrs');

const env = cmi5TestEnvironment(test);

test('cmi5: the whole course answered right gives initialized, 19 answered, completed, passed with the ' +
  'score, terminated', async () => {
  const lastOne = '2400';
  const pages = runDesktop(['walk']).json.filter((j) => j.walk);
  const exercises = pages.filter((p) => p.exercise).map((p) => p.walk);
  assert.strictEqual(exercises.length, 19);
  const { c, launched } = await openLaunch(env, { launch: { masteryScore: 0.8 } });
  // Every page but the last exercise, so that the last answer completes the course.
  for (const p of pages) {
    if (p.walk === lastOne) continue;
    if (p.exercise) await answer(c, p.walk);
    else await c.console('jump ' + p.walk);
  }
  await c.console('jump 6300');
  await waitStored(c, env.lrs, launched, (v) => v.filter((x) => x === 'answered').length === 18, '18 answers');
  assert.ok(!verbs(env.lrs, launched).includes('completed'), 'not completed while a row is open');
  await answer(c, lastOne);
  await waitStored(c, env.lrs, launched, (v) => v.includes('passed'), 'passed');
  await leave(c);
  await waitStored(c, env.lrs, launched, (v) => v.includes('terminated'), 'terminated');
  assert.deepStrictEqual(verbs(env.lrs, launched),
    ['initialized', ...Array(19).fill('answered'), 'completed', 'passed', 'terminated']);
  assertNoViolations(env.lrs);

  const stored = env.lrs.of(launched.session);
  const answered = stored.filter((s) => s.verb.id.endsWith('/answered'));
  assert.deepStrictEqual(answered.map((s) => s.object.id.replace(/^.*exercise_/, '')).sort(), [...exercises].sort(),
    'one answer for each exercise');
  for (const s of answered) {
    const d = s.object.definition;
    assert.ok(['choice', 'matching', 'sequencing', 'fill-in', 'numeric'].includes(d.interactionType), s.object.id);
    assert.strictEqual(s.result.success, true, s.object.id);
    assert.strictEqual(s.result.extensions['https://wetterkurs.de/xapi/extensions/attempt'], 1);
    // Right at the first try, also where interchangeable pieces lie otherwise
    // than in the first pattern: an LRS judging by the patterns agrees.
    assert.ok(matchesPattern(d.interactionType, s.result.response, d.correctResponsesPattern),
      `${s.object.id}: ${s.result.response} in ${JSON.stringify(d.correctResponsesPattern)}`);
    const syntax = { matching: /^\w+\[\.\]\w+(\[,\]\w+\[\.\]\w+)*$/, sequencing: /^\w+(\[,\]\w+)*$/, numeric: /^-?[\d.]+$/ };
    if (syntax[d.interactionType]) assert.match(s.result.response, syntax[d.interactionType], s.object.id);
    assert.match(d.name.de, /^Übung/, s.object.id);
    assert.deepStrictEqual(s.context.contextActivities.parent.map((a) => a.id), [launched.activityId]);
    assert.ok(!(s.context.contextActivities.category || []).some((a) => /cmi5\/context\/categories/.test(a.id)),
      'an allowed statement, not a defined one');
  }
  const passed = stored.find((s) => s.verb.id.endsWith('/passed'));
  assert.deepStrictEqual(passed.result.score, { scaled: 1, raw: 19, min: 0, max: 19 });
  assert.strictEqual(passed.context.extensions[MASTERY], 0.8);
  const times = stored.map((s) => Date.parse(s.timestamp));
  assert.deepStrictEqual(times, [...times].sort((a, b) => a - b), 'timestamps in the order stored');
  assert.deepStrictEqual(c.logs.filter((l) => l.startsWith('pageerror')), []);
  await c.close();
});
