// The test record store holds a unit to the rules for real: each statement
// below breaks one and is refused with it, while a session that keeps them
// is stored; the fetch URL answers once.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const { startLrs, PUBLISHER_ID, SESSION_ID, CATEGORY_CMI5, CATEGORY_MOVEON, MASTERY } = require('./lrs');

async function session(lrs, options = {}) {
  const l = lrs.launch(options);
  const q = new URLSearchParams(l.query);
  const token = (await (await fetch(q.get('fetch'), { method: 'POST' })).json())['auth-token'];
  const again = await (await fetch(q.get('fetch'), { method: 'POST' })).json();
  assert.strictEqual(again['error-code'], '1', 'the fetch URL answers once');
  const post = async (body) => {
    const r = await fetch(q.get('endpoint') + 'statements', {
      method: 'POST', body: JSON.stringify(body),
      headers: { Authorization: 'Basic ' + token, 'X-Experience-API-Version': '1.0.3', 'Content-Type': 'application/json' },
    });
    return { status: r.status, body: await r.json().catch(() => null) };
  };
  const statement = (verb, extra = {}) => {
    const defined = extra.allowed ? [] : [{ id: CATEGORY_CMI5 }];
    const s = {
      id: crypto.randomUUID(), timestamp: new Date().toISOString(), actor: l.actor,
      verb: { id: 'http://adlnet.gov/expapi/verbs/' + verb }, object: { id: l.activityId, objectType: 'Activity' },
      context: {
        registration: l.registration,
        contextActivities: { grouping: [{ id: PUBLISHER_ID }], category: defined.concat(extra.moveOn ? [{ id: CATEGORY_MOVEON }] : []) },
        extensions: { [SESSION_ID]: l.session.id, ...(extra.extensions || {}) },
      },
    };
    if (extra.result) s.result = extra.result;
    return s;
  };
  return { l, post, statement };
}

test('the test record store refuses each broken rule and stores a session that keeps them', async () => {
  const lrs = await startLrs();
  try {
    const ok = await session(lrs, { masteryScore: 0.8 });
    const { statement: st, post } = ok;
    const done = { duration: 'PT1S' };
    const cases = [
      ['initialized first', [st('completed', { moveOn: true, result: { completion: true, ...done } })]],
      ['xAPI', [{ ...st('initialized'), id: 'not-a-uuid' }]],
      ['the session id of a launch', [{ ...st('initialized'), context: { ...st('initialized').context, extensions: {} } }]],
      ['registration of the launch', [{ ...st('initialized'), context: { ...st('initialized').context, registration: crypto.randomUUID() } }]],
    ];
    for (const [rule, body] of cases) {
      const r = await post(body);
      assert.strictEqual(r.status, 400, rule);
      assert.ok(r.body.error.startsWith(rule), `${rule}: ${r.body.error}`);
    }
    assert.strictEqual((await post([st('initialized')])).status, 200);
    const later = [
      ['each defined verb once a session', st('initialized')],
      ['a duration in completed', st('completed', { moveOn: true, result: { completion: true } })],
      ['the moveon category', st('completed', { result: { completion: true, ...done } })],
      ['a score only in passed or failed', st('completed', { moveOn: true, result: { completion: true, score: { scaled: 1 }, ...done } })],
      ['the mastery score in the context', st('passed', { moveOn: true, result: { success: true, score: { scaled: 0.9 }, ...done } })],
      ['passed against the mastery score', st('passed', { moveOn: true, extensions: { [MASTERY]: 0.8 }, result: { success: true, score: { scaled: 0.7 }, ...done } })],
      ['the context template\'s grouping', { ...st('answered', { allowed: true }), context: { ...st('answered').context, contextActivities: {} } }],
    ];
    for (const [rule, s] of later) {
      const r = await post([s]);
      assert.strictEqual(r.status, 400, rule);
      assert.ok(r.body.error.startsWith(rule), `${rule}: ${r.body.error}`);
    }
    // A batch is all or nothing.
    const before = lrs.of(ok.l.session).length;
    assert.strictEqual((await post([st('answered', { allowed: true }), st('initialized')])).status, 400);
    assert.strictEqual(lrs.of(ok.l.session).length, before);
    assert.strictEqual((await post([st('completed', { moveOn: true, result: { completion: true, ...done } }),
      st('terminated', { result: done })])).status, 200);
    assert.strictEqual((await post([st('answered', { allowed: true })])).body.error, 'nothing after terminated');

    // The registration's next session: completed was reported already.
    const next = await session(lrs, { registration: ok.l.registration });
    assert.strictEqual((await next.post([next.statement('initialized')])).status, 200);
    const r = await next.post([next.statement('completed', { moveOn: true, result: { completion: true, ...done } })]);
    assert.strictEqual(r.body.error, 'completed once a registration');
    // Browse records nothing judged.
    const browse = await session(lrs, { launchMode: 'Browse' });
    await browse.post([browse.statement('initialized')]);
    const b = await browse.post([browse.statement('completed', { moveOn: true, result: { completion: true, ...done } })]);
    assert.strictEqual(b.body.error, 'no completion or judgement in Browse');
  } finally {
    await lrs.close();
  }
});
