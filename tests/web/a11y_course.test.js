// The whole course taken through Chromium's accessibility tree alone, as a
// blind learner takes it: every control is found by its role and name and
// pressed as a screen reader presses it; every exercise is answered right
// by the console test's answer table; at the end every row is completed.
// The console only reads the progress, to know when the walk is through.
//
// Every wait is for a state of the tree (or of what the live region said),
// and every call into the browser is bounded, so a course that stops
// answering fails with the trail of the last presses, well before the
// runner's own timeout.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { launch, openCourse, takeOutsideRequests, LINK_HOST } = require('./harness');
const { Reader, RECORD_SPEECH, bounded } = require('./a11y_reader');

const SOLUTIONS = JSON.parse(fs.readFileSync(
  path.join(process.env.WK_SOURCE_DIR || path.join(__dirname, '../..'), 'tests/e2e/a11y_answers.json'), 'utf8'));
const BAR = new Set(['Info', 'Menü', 'Zurück', 'Nochmal', 'Stopp', 'Weiter', 'Untertitel']);
const CONTROLS = new Set(['button', 'radio', 'checkbox', 'combobox', 'option', 'draggable', 'droptarget']);
// Ten add-ons of the humidity summary are no step and no control's target:
// the only rows allowed to stay open, side by side (as in the console's
// walk, tests/e2e/a11y_course.sh).
const INACTIVE = 10;
// The walk's own limit, well inside the test's: on a loaded two-core
// machine the course takes a few minutes.
const WALK_MS = 540000;
const TEST_MS = 660000;

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

function named(n, name) { return n.name === name || n.name.startsWith(name + ' ') || n.name.startsWith(name + ':'); }
const isLive = (role, name) => (n) => n.role === role && n.live && (name === undefined || n.name === name);
// What a press can change: the header, the controls and their states, the
// texts shown (the live region's words are not the page's).
const LEAVES = new Set(['StaticText', 'InlineTextBox']);
const signature = (nodes) => JSON.stringify(nodes.filter((n) => !LEAVES.has(n.role))
  .map((n) => [n.role, n.name, n.value, n.description, n.states, n.live]));

test('the whole course is completed through the accessibility tree', { timeout: TEST_MS }, async () => {
  const c = await openCourse(browser, { init: RECORD_SPEECH });
  const r = new Reader(c);
  const began = Date.now();
  const secs = () => ((Date.now() - began) / 1000).toFixed(1);
  // A link page opens its document in a new tab: closed at once, the walk
  // stays on the course.
  const tabs = [];
  c.context.on('page', (p) => {
    tabs.push(p);
    p.close().catch(() => {});
  });
  // The last presses, for a failure's message.
  const trail = [];
  let last = [];
  const context = () => `page ${Reader.pageOf(last)} at ${secs()} s; live: ` +
    last.filter((n) => n.live).map((n) => `${n.role} '${n.name}'${n.description ? ` (${n.description})` : ''}`).join(', ') +
    '\nlast presses: ' + trail.join(' | ');
  const fail = (msg) => { throw new Error(msg); };
  const look = async () => {
    if (Date.now() - began > WALK_MS) fail(`the course takes longer than ${WALK_MS / 1000} s`);
    last = await r.nodes();
    return last;
  };
  const state = () => bounded(c.state(), 'the console state');
  // The tree once `test` holds, or null after `ms`.
  const soon = async (test, ms) => {
    const end = Date.now() + ms;
    for (;;) {
      const nodes = await look();
      if (test(nodes)) return nodes;
      if (Date.now() > end) return null;
      await bounded(c.page.waitForTimeout(50), 'a pause');
    }
  };
  const until = async (test, what, ms = 10000) => (await soon(test, ms)) || fail(`${what} within ${ms / 1000} s`);
  const find = (nodes, role, name, test = () => true) =>
    nodes.find((x) => x.role === role && named(x, name) && test(x)) || fail(`no ${role} named '${name}'`);
  // A control that is there and usable, once it is (a page's controls may
  // come after its header).
  const usable = async (role, name, test = () => true) => {
    const ok = (x) => x.role === role && named(x, name) && x.live && test(x);
    return (await until((nodes) => nodes.some(ok), `a usable ${role} named '${name}'`)).find(ok);
  };
  // A press, then until the course has taken it in: the tree changes. A
  // press that changed nothing in time is left to the walk to judge.
  const act = async (node, ms = 3000) => {
    trail.push(`${secs()} ${Reader.pageOf(last)}: ${node.role} '${node.name}'`);
    if (trail.length > 30) trail.shift();
    const before = signature(last);
    try {
      await r.press(node);
    } catch (e) {
      // Its element went with a change the tree had not shown yet: the
      // walk looks again.
      if (!/No node with given id|Could not find node/.test(e.message)) throw e;
      trail[trail.length - 1] += ' (gone)';
      return null;
    }
    return soon((nodes) => signature(nodes) !== before, ms);
  };
  // A page's narration is through once the bar offers MENU and no STOP
  // (the chapter menu has no MENU).
  const heardOut = (ns) => Reader.pageOf(ns) && !ns.some(isLive('button', 'Stopp')) &&
    (Reader.pageOf(ns) === '0500' || ns.some(isLive('button', 'Menü')));
  const heardSince = async (count) => (await r.heard()).slice(count);
  const allCompleted = async () => {
    const left = [...(await state()).statuses].flatMap((s, i) => (s === '9' ? [] : [i]));
    return left.length === INACTIVE && left[left.length - 1] - left[0] === INACTIVE - 1;
  };

  // The verdict heard since `count` announcements: true for the praise,
  // false for the other, null for none yet after `ms`.
  const verdict = async (count, ms) => {
    const end = Date.now() + ms;
    for (;;) {
      const said = await heardSince(count);
      if (said.includes('Richtig!')) return true;
      if (said.includes('Leider falsch.')) return false;
      if (Date.now() > end) return null;
      await bounded(c.page.waitForTimeout(50), 'a pause');
    }
  };
  const answer = async (code) => {
    const { kind, answers } = SOLUTIONS[code];
    const before = (await r.heard()).length;
    for (const [i, a] of answers.entries()) {
      if (kind === 'radio') {
        await act(await usable('radio', a));
      } else if (kind === 'drag') {
        // Alike pieces share a name: take one that lies nowhere yet.
        const piece = await usable('draggable', a[0], (n) => n.description === '');
        await act(piece);
        await until((nodes) => nodes.some((n) => n.dom === piece.dom && n.states.includes('grabbed')),
          `${a[0]} held after the press`);
        await act(await usable('droptarget', a[1]));
        await until((nodes) => !nodes.some((n) => n.states.includes('grabbed')), `${a[0]} put down on ${a[1]}`);
      } else {
        const gap = `Lücke ${i + 1}`;
        await act(await usable('combobox', gap));
        await until((nodes) => find(nodes, 'combobox', gap).states.includes('expanded'), `${gap} open`);
        await act(await usable('option', a));
        await until((nodes) => find(nodes, 'combobox', gap).value === a, `${gap} showing '${a}'`);
      }
    }
    // A page where the choice itself is the evaluation says its verdict at
    // once; the others are checked by NEXT.
    let said = await verdict(before, 300);
    if (said === null) {
      await act(await usable('button', 'Weiter'));
      said = await verdict(before, 10000);
    }
    if (said !== true) {
      const marked = (await look()).filter((n) => n.states.includes('wrong')).map((n) => `${n.role} '${n.name}'`);
      fail(`${code} answered by the table is not praised; heard: ${JSON.stringify(await heardSince(before))}; ` +
        `marked wrong: ${marked.join(', ') || 'nothing'}`);
    }
    const wrong = (await look()).filter((n) => n.states.includes('wrong')).map((n) => n.name);
    assert.deepStrictEqual(wrong, [], code + ' marks nothing wrong');
  };

  const answered = new Set();
  const walk = async () => {
    const start = (await until((nodes) => nodes.some(isLive('button', 'Zum Starten tippen')), 'the start button'))
      .find(isLive('button', 'Zum Starten tippen'));
    await act(start);

    // Chapter by chapter, page by page, from the chapter menu's first open
    // theme: NEXT where it is, STOP where a narration or film holds it, each
    // part of a hub page once.
    const tried = new Map();
    const presses = new Map();
    const links = new Set();
    let stuck = 0;
    for (;;) {
      // The narration heard out (no STOP, the bar back), or as the page is
      // after a while.
      const nodes = (await soon(heardOut, 4000)) || last;
      const code = Reader.pageOf(nodes);
      const nameless = nodes.filter((n) => CONTROLS.has(n.role) && !n.name.trim()).map((n) => n.role);
      if (nameless.length) fail(`a nameless ${nameless[0]}`);
      if (SOLUTIONS[code] && !answered.has(code)) {
        answered.add(code);
        await answer(code);
        continue;
      }
      // A link page opens its document in the browser, once.
      const link = nodes.find((n) => n.role === 'button' && n.live && n.name.endsWith(' im Browser öffnen') &&
        !links.has(n.name));
      if (link) {
        links.add(link.name);
        const before = tabs.length;
        await act(link, 0);  // the page itself stays as it is
        const end = Date.now() + 10000;
        while (tabs.length === before && Date.now() < end) await bounded(c.page.waitForTimeout(50), 'a pause');
        if (tabs.length === before) fail(`'${link.name}' opened no tab`);
        continue;
      }
      // A page that lists pages of its own, each with its mark beside it (a
      // summary's overview, the hub): every one still open, in order, before
      // going on. Each comes back to its list by itself or by NEXT.
      const shown = nodes.filter((n) => !LEAVES.has(n.role));
      const listed = shown.find((n, i) => n.role === 'button' && !BAR.has(n.name) && n.live &&
        i + 1 < shown.length && shown[i + 1].name === 'offen');
      if (listed) {
        const key = code + '/' + listed.name;
        presses.set(key, (presses.get(key) || 0) + 1);
        if (presses.get(key) > 3) fail(`'${listed.name}' is never marked seen`);
        await act(listed);
        await soon((ns) => Reader.pageOf(ns) !== code, 2000);
        continue;
      }
      const bar = new Map(nodes.filter((n) => n.role === 'button' && BAR.has(n.name) && n.live).map((n) => [n.name, n]));
      if (bar.has('Weiter')) {
        await act(bar.get('Weiter'));
        stuck = 0;
        continue;
      }
      if (code === '0500') {
        if (await allCompleted()) return;
        // The first theme not done yet, else the first chapter not done,
        // whose themes then slide in.
        const open = (ns) => ns.filter((n) => n.role === 'button' && !BAR.has(n.name) && n.live &&
          !n.name.includes('erledigt') && !n.name.startsWith('Weiter,'));
        const themes = (ns) => open(ns).filter((n) => !/^\d /.test(n.name));
        if (!open(nodes).length) break;
        if (themes(nodes).length) {
          await act(themes(nodes)[0]);
        } else {
          await act(open(nodes)[0]);
          await soon((ns) => themes(ns).length > 0, 3000);
        }
        continue;
      }
      if (bar.has('Stopp')) {
        await act(bar.get('Stopp'));
        continue;
      }
      // A page that opens parts of its own (a hub): each part once, in
      // order; a part counts as seen once its press led somewhere.
      if (!tried.has(code)) tried.set(code, new Set());
      const parts = nodes.filter((n) => n.role === 'button' && !BAR.has(n.name) && n.live && !tried.get(code).has(n.name));
      if (parts.length) {
        const part = parts[0];
        const key = code + '/' + part.name;
        presses.set(key, (presses.get(key) || 0) + 1);
        if (presses.get(key) > 3) fail(`'${part.name}' leads nowhere`);
        await act(part);
        // It opens a page of its own, or shows what it holds on this one.
        const went = await soon((ns) => Reader.pageOf(ns) !== code || !ns.some((n) => n.dom === part.dom && n.live), 2000);
        if (went || presses.get(key) === 3) tried.get(code).add(part.name);
        continue;
      }
      if (++stuck > 3) fail('no way on');
      await soon((ns) => signature(ns) !== signature(nodes), 3000);
    }
  };
  try {
    await walk();
    assert.ok(await allCompleted(), 'every row is completed: ' + (await state()).statuses);
    const missing = Object.keys(SOLUTIONS).filter((code) => !answered.has(code));
    assert.deepStrictEqual(missing, [], 'every exercise was met');
    assert.ok((await r.heard()).some((h) => h.startsWith('Neue Seite:')), 'a page change was spoken');
    assert.strictEqual(tabs.length, 2, 'both link pages opened their documents');
    // Their documents were answered inside the browser, and nothing else was
    // asked of another address.
    assert.deepStrictEqual(takeOutsideRequests().sort(), ['Checkliste_Wetter.html', 'Legende_Wetterkarte.html']
      .map((f) => `GET https://${LINK_HOST}/norsavi/${f}`));
    assert.ok(tabs.every((p) => p.isClosed()), 'and their tabs were closed');
  } catch (e) {
    e.message += '\n' + context();
    throw e;
  }
  process.stderr.write(`# the course walk took ${secs()} s\n`);
  await bounded(c.close(), 'closing the course');
});
