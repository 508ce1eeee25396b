// The whole course finished inside an LMS, SCORM 1.2 and 2004: the
// console's walk of the desktop build gives the pages, the browser visits
// them and solves every exercise.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lmsTestEnvironment, openInLms, NAMES, flushes, answer, assertFinishedOnce, pageErrors } =
  require('./lms_harness');
const { runDesktop } = require('./lms_desktop');

const env = lmsTestEnvironment(test);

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
    assert.ok(all.every((f) => f[n.status] === 'incomplete'), 'incomplete while a row is open');
    if (n.measure) assert.strictEqual(await c.lastSet(n.measure), '0.9892', 'all but one of 93');
    await c.console('jump ' + lastOne);
    const index = (await c.state()).currentIndex;
    await answer(c, lastOne);
    all = await flushes(c);
    const first = all.findIndex((f) => f[n.status] === 'completed');
    assert.ok(first > 0, 'completed at last');
    assert.strictEqual(all[first]['cmi.suspend_data'][index], '9', 'in the flush that completes the last row');
    assert.notStrictEqual(all[first - 1]['cmi.suspend_data'][index], '9', 'and not before');
    if (n.measure) assert.strictEqual(all[first][n.measure], '1');
    assert.ok(all.slice(first).every((f) => f[n.status] === 'completed'), 'and it stays completed');
    const refused = (await c.calls()).filter((x) => x.method !== 'GetValue' && x.result !== 'true');
    assert.deepStrictEqual(refused, [], 'the LMS took every value');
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
