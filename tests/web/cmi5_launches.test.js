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

test('cmi5: a finished course reports "completed" once a registration in Normal mode; Browse and Review ' +
  'send only initialized and terminated and leave the record as it was', async () => {
  for (const [launchMode, expected] of [
    ['Browse', ['initialized', 'terminated']],
    ['Review', ['initialized', 'terminated']],
    ['Normal', ['initialized', 'completed', 'terminated']],
  ]) {
    const registration = require('crypto').randomUUID();
    // The record holds a finished progress string whose completion was never reported.
    const seeded = env.lrs.launch({ registration });
    env.lrs.putState(seeded, PROGRESS_STATE, { progress: DONE, page: '2400', completed: false, passed: false });
    const { c, launched } = await openLaunch(env, { launch: { registration, launchMode } });
    await c.console('jump 2100');
    await c.settled('2100');
    await leave(c);
    await waitStored(c, env.lrs, launched, (v) => v.includes('terminated'), launchMode + ' terminated');
    assert.deepStrictEqual(defined(env.lrs, launched), expected, launchMode);
    const doc = env.lrs.state(launched, PROGRESS_STATE);
    if (launchMode === 'Normal') {
      assert.strictEqual(doc.completed, true);
      const completed = env.lrs.of(launched.session).find((s) => s.verb.id.endsWith('/completed'));
      assert.deepStrictEqual([completed.result.completion, typeof completed.result.duration], [true, 'string']);
      // The next session of the registration does not report it again.
      const next = await openLaunch(env, { launch: { registration } });
      await leave(next.c);
      await waitStored(next.c, env.lrs, next.launched, (v) => v.includes('terminated'), 'the next session');
      assert.deepStrictEqual(defined(env.lrs, next.launched), ['initialized', 'terminated']);
      await next.c.close();
    } else {
      assert.deepStrictEqual(doc, { progress: DONE, page: '2400', completed: false, passed: false },
        launchMode + ' leaves the state document as it was');
    }
    await c.close();
  }
  assertNoViolations(env.lrs);
});

test('cmi5: statements and the state document wait through a refusing store, an expired token and a lost ' +
  'network, and arrive complete and in order', async () => {
  const registration = require('crypto').randomUUID();
  const seeded = env.lrs.launch({ registration });
  env.lrs.putState(seeded, PROGRESS_STATE, { progress: DONE, page: '2400', completed: false, passed: false });
  // Refused from the first statement on: initialized and completed wait.
  env.lrs.refuse('statements', 503, -1);
  const { c, launched } = await openLaunch(env, { launch: { registration } });
  await c.console('jump 2100');
  await c.page.waitForTimeout(1500);
  assert.deepStrictEqual(verbs(env.lrs, launched), [], 'nothing stored while refused');
  assert.ok(c.logs.some((l) => /does not take the statements: HTTP 503/.test(l)), 'one console line says so');
  const queued = await c.page.evaluate(() => Object.keys(localStorage).filter((k) => k.endsWith('/queue'))
    .map((k) => JSON.parse(localStorage.getItem(k)).length));
  assert.deepStrictEqual(queued, [2], 'both wait in local storage');
  env.lrs.accept();
  await waitStored(c, env.lrs, launched, (v) => v.length === 2, 'the waiting statements');
  assert.deepStrictEqual(verbs(env.lrs, launched), ['initialized', 'completed']);

  // The state document refused for a while: the latest progress arrives.
  env.lrs.refuse('documents', 503, -1);
  await c.console('jump 2200');
  await c.settled('2200');
  await c.page.waitForTimeout(300);
  assert.notStrictEqual(env.lrs.state(launched, PROGRESS_STATE).page, '2200');
  env.lrs.accept();
  for (let i = 0; i < 200 && env.lrs.state(launched, PROGRESS_STATE).page !== '2200'; i++) await c.page.waitForTimeout(50);
  assert.strictEqual(env.lrs.state(launched, PROGRESS_STATE).page, '2200', 'the state document once accepted');

  // The network gone: the end of the session waits in the browser, and goes
  // once the browser is online again.
  await c.context.setOffline(true);
  await leave(c);
  await c.page.waitForTimeout(500);
  assert.deepStrictEqual(verbs(env.lrs, launched), ['initialized', 'completed']);
  await c.context.setOffline(false);
  await c.page.evaluate(() => window.dispatchEvent(new Event('online')));
  await waitStored(c, env.lrs, launched, (v) => v.includes('terminated'), 'terminated once online');
  assert.deepStrictEqual(verbs(env.lrs, launched), ['initialized', 'completed', 'terminated']);
  await c.close();

  // A session whose token expires: what it could not send goes, first of
  // all, with the next launch of the registration.
  const context = await env.browser.newContext();
  const second = await openLaunch(env, { launch: { registration }, context });
  await waitStored(second.c, env.lrs, second.launched, (v) => v.length === 1, 'initialized');
  env.lrs.expire(second.launched.session);
  await leave(second.c);
  await second.c.page.waitForTimeout(500);
  assert.deepStrictEqual(verbs(env.lrs, second.launched), ['initialized'], 'terminated waits');
  await second.c.page.close();
  const third = await openLaunch(env, { launch: { registration }, context });
  await waitStored(third.c, env.lrs, third.launched, (v) => v.length === 1, 'the third session');
  await waitStored(second.c, env.lrs, second.launched, (v) => v.includes('terminated'), 'the second session ended');
  const order = env.lrs.statements.filter((x) => !x.lms).map((x) => x.statement);
  const at = (session, verb) => order.findIndex((s) => s.context.extensions['https://w3id.org/xapi/cmi5/context/extensions/sessionid'] === session.id && s.verb.id.endsWith(verb));
  assert.ok(at(second.launched.session, 'terminated') < at(third.launched.session, 'initialized'),
    'the old session ends before the new one begins');
  await leave(third.c);
  await waitStored(third.c, env.lrs, third.launched, (v) => v.includes('terminated'), 'terminated');
  assertNoViolations(env.lrs);
  await context.close();
});

test('cmi5: the verdicts decide passed or failed against the launch\'s mastery score, once a registration ' +
  'and once a score', async () => {
  const { runDesktop } = require('./lms_desktop');
  const { MASTERY } = require('./lrs');
  const exercises = runDesktop(['walk']).json.filter((j) => j.walk && j.exercise).map((j) => j.walk);
  assert.strictEqual(exercises.length, 19);
  const verdicts = (right) => exercises.map((p, i) => p + (i < right ? 'r' : 'w')).join('');
  for (const [right, masteryScore, verb, scaled] of [
    [10, 0.8, 'failed', 0.5263],
    [10, 0.5, 'passed', 0.5263],
    [15, 0.7895, 'failed', 0.7894],
    [15, 0.7894, 'passed', 0.7894],
    [16, undefined, 'passed', 0.8421], // the course's own passing share, 80 %
    [15, undefined, 'failed', 0.7894],
  ]) {
    const what = `${right} of 19 against ${masteryScore}`;
    const registration = require('crypto').randomUUID();
    const seeded = env.lrs.launch({ registration });
    env.lrs.putState(seeded, PROGRESS_STATE, { progress: '', page: '', verdicts: verdicts(right) });
    const { c, launched } = await openLaunch(env, { launch: { registration, masteryScore } });
    await waitStored(c, env.lrs, launched, (v) => v.includes(verb), what);
    await leave(c);
    await waitStored(c, env.lrs, launched, (v) => v.includes('terminated'), what + ': terminated');
    assert.deepStrictEqual(defined(env.lrs, launched), ['initialized', verb, 'terminated'], what);
    const s = env.lrs.of(launched.session).find((x) => x.verb.id.endsWith('/' + verb));
    assert.deepStrictEqual(s.result.score, { scaled, raw: right, min: 0, max: 19 }, what);
    assert.strictEqual(s.context.extensions[MASTERY], masteryScore, what);
    // The registration's next session: the same score is not reported again.
    const next = await openLaunch(env, { launch: { registration, masteryScore }, context: c.context });
    await leave(next.c);
    await waitStored(next.c, env.lrs, next.launched, (v) => v.includes('terminated'), what + ': the next session');
    assert.deepStrictEqual(defined(env.lrs, next.launched), ['initialized', 'terminated'], what + ': the next session');
    await c.close();
  }
  assertNoViolations(env.lrs);
});

test('cmi5: with a returnURL a button ends the session and goes back to the LMS; a reload after the ' +
  'session ended resumes the progress and reports nothing more', async () => {
  for (const [returnURL, said] of [[undefined, false], ['javascript:alert(1)', true]]) {
    const plain = await openLaunch(env, { launch: { returnURL } });
    assert.strictEqual(await plain.c.page.locator('#cmi5-return').count(), 0, 'no button for ' + returnURL);
    assert.strictEqual(plain.c.logs.some((l) => /returnURL is no web address/.test(l)), said, String(returnURL));
    await plain.c.close();
  }

  const { c, launched } = await openLaunch(env, { launch: { returnURL: true } });
  await c.console('jump 2100');
  await c.settled('2100');
  const button = c.page.locator('#cmi5-return');
  assert.strictEqual(await button.textContent(), 'Zurück zur Lernplattform');
  // Pressed from the keyboard as a screen reader's user would.
  await button.focus();
  await Promise.all([c.page.waitForURL(launched.launchData.returnURL), c.page.keyboard.press('Enter')]);
  await waitStored(c, env.lrs, launched, (v) => v.includes('terminated'), 'terminated');
  assert.deepStrictEqual(verbs(env.lrs, launched), ['initialized', 'terminated']);
  assert.match(await c.page.textContent('body'), /Zurück im LMS/);

  // Back in the course's tab (the browser's back button): the session is
  // over, the fetch URL spent; the course resumes and sends nothing.
  await c.page.goBack();
  await c.page.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready);
  await c.start();
  const s = await c.waitState((x) => x.clipPage !== '', 'the course again');
  assert.strictEqual(s.statuses[env.lrs.state(launched, PROGRESS_STATE).progress.indexOf('9')], '9');
  await c.console('jump 2200');
  await c.settled('2200');
  await leave(c);
  await c.page.waitForTimeout(500);
  assert.deepStrictEqual(verbs(env.lrs, launched), ['initialized', 'terminated']);
  assertNoViolations(env.lrs);
  assert.deepStrictEqual(c.logs.filter((l) => l.startsWith('pageerror')), []);
  await c.close();
});

test('cmi5: the learner\'s audio preference "off" mutes narration and films from the start', async () => {
  // Every media element as it starts to play: muted or not.
  const init = () => {
    window.played = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
      if (!this.src.startsWith('data:')) window.played.push(this.muted);
      return play.apply(this);
    };
  };
  for (const [learner, preference, muted] of [['quiet', 'off', true], ['loud', 'on', false], ['unsaid', null, false]]) {
    if (preference) env.lrs.putProfile(learner, 'cmi5LearnerPreferences', { audioPreference: preference });
    const { c } = await openLaunch(env, { launch: { learner }, init });
    await c.console('jump 2100');
    await c.settled('2100');
    const played = await c.page.evaluate(() => window.played);
    assert.ok(played.length > 0, learner + ': something played');
    assert.ok(played.every((m) => m === muted), `${learner}: ${JSON.stringify(played)}`);
    await c.close();
  }
});
