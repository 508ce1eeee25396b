// The whole course finished inside an LMS, SCORM 1.2 and 2004: the
// console's walk of the desktop build gives the pages, the browser visits
// them and solves every exercise; the LMS then holds the full score, a
// pass, one interaction per exercise in the version's formats and one
// objective per chapter.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lmsTestEnvironment, openInLms, NAMES, flushes, answer, assertFinishedOnce, pageErrors, matchesPattern } =
  require('./lms_harness');
const { runDesktop } = require('./lms_desktop');

const env = lmsTestEnvironment(test);

// The interactions and objectives as set, by index: {0: {id, type, ...}}.
function indexed(sets, prefix) {
  const out = {};
  for (const [element, value] of sets) {
    const m = new RegExp('^' + prefix.replace(/\./g, '\\.') + '(\\d+)\\.(.+)$').exec(element);
    if (m) (out[m[1]] = out[m[1]] || {})[m[2]] = value;
  }
  return Object.values(out);
}

// Each version's response forms: choice ids, matching pairs, sequences,
// fill-in words, a number.
const FORMS = {
  '12': { choice: /^[a-z]$/, matching: /^\d+\.[a-z](,\d+\.[a-z])*$/, sequencing: /^[a-z](,[a-z])*$/,
    'fill-in': /^[^,]+(,[^,]+)*$/, numeric: /^\d+$/ },
  '2004': { choice: /^[a-z]$/, matching: /^\d+\[\.\][a-z](\[,\]\d+\[\.\][a-z])*$/, sequencing: /^[a-z](\[,\][a-z])*$/,
    'fill-in': /^[^[\]]+(\[,\][^[\]]+)*$/, numeric: /^\d+$/ },
};

async function recordIsComplete(c, v) {
  const sets = await c.sets();
  const last = (e) => { const all = sets.filter(([x]) => x === e); return all.length ? all[all.length - 1][1] : undefined; };
  const raw = v === '2004' ? 'cmi.score.raw' : 'cmi.core.score.raw';
  assert.strictEqual(last(raw), '100', 'every exercise right at the first try');
  if (v === '2004') {
    assert.strictEqual(last('cmi.success_status'), 'passed');
    assert.strictEqual(last('cmi.score.scaled'), '1');
  } else {
    assert.strictEqual(last('cmi.core.lesson_status'), 'passed');
  }
  const interactions = indexed(sets, 'cmi.interactions.');
  assert.strictEqual(interactions.length, 19, 'one interaction per exercise');
  assert.strictEqual(new Set(interactions.map((i) => i.id)).size, 19);
  const response = v === '2004' ? 'learner_response' : 'student_response';
  const time = v === '2004' ? /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\dZ$/ : /^\d\d:\d\d:\d\d$/;
  for (const i of interactions) {
    const what = JSON.stringify(i);
    assert.match(i.id, /^exercise_\d{4}$/, what);
    assert.strictEqual(i.result, 'correct', what);
    assert.match(i[response], FORMS[v][i.type], what);
    if (i.type !== 'numeric' || v === '2004') {
      // Right, so the LMS judging the response by the patterns agrees.
      const patterns = Object.keys(i).filter((k) => /^correct_responses\.\d+\.pattern$/.test(k)).map((k) => i[k]);
      assert.ok(matchesPattern(i.type, i[response], patterns), what);
    }
    assert.match(i.latency, v === '2004' ? /^PT\d+H\d+M\d+\.\d\dS$/ : /^\d{4}:\d\d:\d\d\.\d\d$/, what);
    assert.match(i[v === '2004' ? 'timestamp' : 'time'], time, what);
    if (v === '2004') assert.match(i.description, /^\{lang=de\}Übung \d: /, what);
  }
  assert.deepStrictEqual([...new Set(interactions.map((i) => i.type))].sort(),
    ['choice', 'fill-in', 'matching', 'numeric', 'sequencing']);
  const objectives = indexed(sets, 'cmi.objectives.');
  assert.deepStrictEqual(objectives.map((o) => o.id), [1, 2, 3, 4, 5, 6, 7].map((k) => 'chapter_' + k));
  for (const o of objectives) {
    if (v === '2004') {
      assert.strictEqual(o.completion_status, 'completed', JSON.stringify(o));
      assert.strictEqual(o.success_status, o.id === 'chapter_1' ? 'unknown' : 'passed', JSON.stringify(o));
    } else {
      assert.strictEqual(o.status, o.id === 'chapter_1' ? 'completed' : 'passed', JSON.stringify(o));
    }
    if (o.id !== 'chapter_1') assert.strictEqual(o['score.raw'], '100', JSON.stringify(o));
  }
}

for (const v of ['12', '2004']) {
  const n = NAMES[v];
  test(`SCORM ${v}: the whole course walked and solved is "completed" exactly when its last required row ` +
    'completes; nothing is set after Finish', async () => {
    const lastOne = '2400';
    const pages = runDesktop(['walk']).json.filter((j) => j.walk);
    assert.ok(pages.length > 140 && pages.some((p) => p.walk === lastOne && p.exercise));
    const c = await openInLms(env.browser, { version: v, recorder: env.recorder, learner: 'whole-' + v });
    await c.start();
    for (const p of pages) {
      if (p.walk === lastOne) continue;
      if (p.exercise) await answer(c, p.walk);
      else await c.console('jump ' + p.walk);
    }
    // The hub of the weather situations counts once all six were seen.
    await c.console('jump 6300');
    let all = await flushes(c);
    // A status is sent again only when it changes.
    assert.ok(all.some((f) => n.status in f), 'a status was sent');
    assert.ok(all.every((f) => !(n.status in f) || f[n.status] === 'incomplete'), 'incomplete while a row is open');
    if (n.measure) assert.strictEqual(await c.lastSet(n.measure), '0.9892', 'all but one of 93');
    await c.console('jump ' + lastOne);
    const index = (await c.state()).currentIndex;
    await answer(c, lastOne);
    all = await flushes(c);
    // 1.2 has one status: completed and judged, the course has passed.
    const done = v === '2004' ? 'completed' : 'passed';
    const first = all.findIndex((f) => f[n.status] === done);
    assert.ok(first > 0, 'completed at last');
    assert.strictEqual(all[first]['cmi.suspend_data'][index], '9', 'in the flush that completes the last row');
    assert.notStrictEqual(all[first - 1]['cmi.suspend_data'][index], '9', 'and not before');
    if (n.measure) assert.strictEqual(all[first][n.measure], '1');
    assert.ok(all.slice(first).every((f) => !(n.status in f) || f[n.status] === done), 'and it stays so');
    const refused = (await c.calls()).filter((x) => x.method !== 'GetValue' && x.result !== 'true');
    assert.deepStrictEqual(refused, [], 'the LMS took every value');
    await recordIsComplete(c, v);
    // Hidden for good, twice over, and still used: the session ends once,
    // and no later change reaches the LMS.
    await c.page.evaluate(() => {
      window.dispatchEvent(new PageTransitionEvent('pagehide'));
      window.dispatchEvent(new PageTransitionEvent('pagehide'));
    });
    await c.console('jump 2100');
    await c.console('jump 3100');
    assertFinishedOnce(await c.calls(), 'finished course');
    assert.deepStrictEqual(pageErrors(c.logs), []);
    await c.close();
  });
}
