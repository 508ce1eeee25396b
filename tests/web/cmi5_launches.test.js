// The course launched by cmi5 against the test record store: the session's
// statements in order and valid, the progress in the registration's state
// document, a relaunch resuming, a new registration starting afresh, the
// launch modes that record nothing, the way back to the LMS.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { cmi5TestEnvironment, openLaunch, leave, verbs, defined, waitStored, assertNoViolations, PROGRESS_STATE } =
  require('./cmi5_harness');

const env = cmi5TestEnvironment(test);

// Every row finished: the progress string of a course done.
const DONE = '9'.repeat(189);

test('cmi5: initialized first, the progress in the state document, terminated once and last; a relaunch ' +
  'of the registration resumes, a new registration starts afresh', async () => {
  const first = await openLaunch(env);
  const { c, launched } = first;
  await waitStored(c, env.lrs, launched, (v) => v.length === 1, 'initialized');
  await c.console('jump 2100');
  await c.settled('2100');
  await c.console('jump 2200');
  await c.settled('2200');
  const state = await c.state();
  const doc = () => env.lrs.state(launched, PROGRESS_STATE);
  for (let i = 0; i < 100 && !(doc() && doc().page === '2200'); i++) await c.page.waitForTimeout(50);
  assert.strictEqual(doc().progress, state.statuses, 'the state document holds the progress string');
  assert.strictEqual(doc().page, '2200');
  assert.strictEqual(doc().completed, false);
  // Hidden for good twice over, and used after it: one terminated, last.
  await leave(c);
  await leave(c);
  await c.console('jump 2300');
  await waitStored(c, env.lrs, launched, (v) => v.includes('terminated'), 'terminated');
  await c.page.waitForTimeout(300);
  assert.deepStrictEqual(verbs(env.lrs, launched), ['initialized', 'terminated']);
  const [init, term] = env.lrs.of(launched.session);
  assert.match(term.result.duration, /^PT\d+H\d+M\d+\.\d\dS$/);
  assert.ok(Date.parse(init.timestamp) <= Date.parse(term.timestamp));
  assertNoViolations(env.lrs);

  // The same registration again, in a browser that kept nothing: the state
  // document alone brings the progress back.
  const again = await openLaunch(env, { launch: { registration: launched.registration } });
  const resumed = await again.c.waitState((s) => s.clipPage !== '', 'the resumed course');
  assert.strictEqual(resumed.clipPage, '0500', 'a resumed course opens at the main menu');
  // (The film gallery, shown again at the start, may complete now.)
  assert.strictEqual(resumed.statuses.slice(1), state.statuses.slice(1));
  assert.ok((await again.c.find('movie/resume')).visible, 'the main menu offers the page left');
  assert.match((await again.c.find('movie/resume/label')).text, /^Weiter, wo ich aufgehört habe: /);
  await leave(again.c);
  await waitStored(again.c, env.lrs, again.launched, (v) => v.includes('terminated'), 'terminated');

  // A new registration in the browser of the first launch: nothing of it.
  const fresh = await openLaunch(env, { context: c.context });
  const s = await fresh.c.state();
  const finished = (t) => t.split('').filter((x) => x === '9').length;
  assert.ok(finished(s.statuses) < finished(state.statuses), 'a new registration starts without the old progress');
  assert.ok(!(await fresh.c.find('movie/resume')).visible, 'and offers no page to go back to');
  await leave(fresh.c);
  await waitStored(fresh.c, env.lrs, fresh.launched, (v) => v.includes('terminated'), 'terminated');
  assertNoViolations(env.lrs);
  assert.deepStrictEqual(c.logs.filter((l) => l.startsWith('pageerror')), []);
  await again.c.close();
  await c.close();
});
