// The whole course taken through Chromium's accessibility tree alone, as a
// blind learner takes it: every control is found by its role and name and
// pressed as a screen reader presses it; every exercise is answered right
// by the console test's answer table; at the end every row is completed.
// The console only reads the final progress.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { launch, openCourse } = require('./harness');
const { Reader, RECORD_SPEECH } = require('./a11y_reader');

const SOLUTIONS = JSON.parse(fs.readFileSync(
  path.join(process.env.WK_SOURCE_DIR || path.join(__dirname, '../..'), 'tests/e2e/a11y_answers.json'), 'utf8'));
const BAR = new Set(['Info', 'Menü', 'Zurück', 'Nochmal', 'Stopp', 'Weiter']);
const WORDS = new Set(['offen', 'begonnen', 'erledigt', 'nicht bestanden']);
// Ten add-ons of the humidity summary are no step and no control's target:
// the only rows allowed to stay open, side by side.
const INACTIVE = 10;

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

function named(n, name) { return n.name === name || n.name.startsWith(name + ' ') || n.name.startsWith(name + ':'); }

test('the whole course is completed through the accessibility tree', {
  timeout: 600000,
  // Still unreliable (a run can hang before its deadline): runs only when asked.
  skip: process.env.WK_WEB_A11Y_COURSE ? false : 'set WK_WEB_A11Y_COURSE=1 to take the whole course',
}, async () => {
  const c = await openCourse(browser, { init: RECORD_SPEECH });
  const r = new Reader(c);
  // The last presses, for a failure's message.
  const trail = [];
  const deadline = Date.now() + 480000;
  const failWith = (msg, nodes) => {
    throw new Error(`${msg} on page ${Reader.pageOf(nodes)}: ` + nodes.filter((n) => n.live).map((n) => `${n.role} '${n.name}'`).join(', ') +
      '\nlast presses: ' + trail.join(' | '));
  };
  const find = (nodes, role, name, test = () => true) => {
    const n = nodes.find((x) => x.role === role && named(x, name) && test(x));
    if (!n) failWith(`no ${role} named '${name}'`, nodes);
    return n;
  };
  // The tree once the narration is through (no STOP to press), or as it is
  // after a while.
  const settled = async (ms = 6000) => {
    const end = Date.now() + ms;
    for (;;) {
      const nodes = await r.nodes();
      const stop = nodes.some((n) => n.role === 'button' && n.name === 'Stopp' && n.live);
      if ((!stop && Reader.pageOf(nodes)) || Date.now() > end) return nodes;
      await c.page.waitForTimeout(100);
    }
  };
  // A press, then time for the course to take it in (it filters double
  // clicks on its bar).
  const act = async (node) => {
    trail.push(`${Reader.pageOf(await r.nodes())}: ${node.role} '${node.name}'`);
    if (trail.length > 30) trail.shift();
    if (Date.now() > deadline) failWith('the course takes too long', await r.nodes());
    await r.press(node);
    await c.page.waitForTimeout(150);
  };
  const allCompleted = async () => {
    const left = [...(await c.state()).statuses].flatMap((s, i) => (s === '9' ? [] : [i]));
    return left.length === INACTIVE && left[left.length - 1] - left[0] === INACTIVE - 1;
  };

  const start = (await r.nodes()).find((n) => n.role === 'button' && n.name === 'Zum Starten tippen');
  assert.ok(start, 'the start screen has a named button');
  await act(start);

  const answer = async (code) => {
    const { kind, answers } = SOLUTIONS[code];
    const before = (await r.heard()).length;
    for (const [i, a] of answers.entries()) {
      let nodes = await r.nodes();
      if (kind === 'radio') {
        await act(find(nodes, 'radio', a));
      } else if (kind === 'drag') {
        // Alike pieces share a name: take one that lies nowhere yet.
        const piece = find(nodes, 'draggable', a[0], (n) => n.description === '' && n.live);
        await act(piece);
        nodes = await r.nodes();
        if (!nodes.some((n) => n.dom === piece.dom && n.states.includes('grabbed'))) {
          failWith(`${a[0]} is not held after the press`, nodes);
        }
        await act(find(nodes, 'droptarget', a[1]));
      } else {
        const gap = `Lücke ${i + 1}`;
        await act(find(nodes, 'combobox', gap));
        nodes = await r.nodes();
        if (!find(nodes, 'combobox', gap).states.includes('expanded')) failWith(`${gap} did not open`, nodes);
        await act(find(nodes, 'option', a));
        nodes = await r.nodes();
        assert.strictEqual(find(nodes, 'combobox', gap).value, a, `${gap} on ${code} shows its choice`);
      }
    }
    const praised = async () => (await r.heard()).slice(before).includes('Richtig!');
    await c.page.waitForTimeout(300);
    // A page where the choice itself is the evaluation has no NEXT to press.
    if (!(await praised())) await act(find(await r.nodes(), 'button', 'Weiter', (n) => n.live));
    const end = Date.now() + 5000;
    while (!(await praised()) && Date.now() < end) await c.page.waitForTimeout(100);
    if (!(await praised())) failWith(`no praise heard on ${code}: ${(await r.heard()).slice(before)}`, await r.nodes());
    const wrong = (await r.nodes()).filter((n) => n.states.includes('wrong')).map((n) => n.name);
    assert.deepStrictEqual(wrong, [], code + ' marks nothing wrong');
  };

  const answered = new Set();
  const tried = new Map();
  let stuck = 0;
  let done = false;
  for (let step = 0; step < 4000 && !done; step++) {
    const nodes = await settled();
    const code = Reader.pageOf(nodes);
    for (const n of nodes) {
      if (['button', 'radio', 'checkbox', 'combobox', 'option', 'draggable', 'droptarget'].includes(n.role) && !n.name) {
        failWith(`a nameless ${n.role}`, nodes);
      }
    }
    if (SOLUTIONS[code] && !answered.has(code)) {
      answered.add(code);
      await answer(code);
      continue;
    }
    const bar = new Map(nodes.filter((n) => n.role === 'button' && BAR.has(n.name) && n.live).map((n) => [n.name, n]));
    if (bar.has('Weiter')) {
      await act(bar.get('Weiter'));
      stuck = 0;
      continue;
    }
    if (code === '0500') {
      if (await allCompleted()) break;
      // The first theme not done yet, else the first chapter not done.
      const page = nodes.filter((n) => n.role === 'button' && !BAR.has(n.name) && n.live &&
        !n.name.includes('erledigt') && !n.name.startsWith('Weiter,'));
      const themes = page.filter((n) => !/^\d /.test(n.name));
      if (!page.length) break;
      await act((themes.length ? themes : page)[0]);
      continue;
    }
    if (bar.has('Stopp')) {
      await act(bar.get('Stopp'));
      continue;
    }
    // A page that opens parts of its own (a hub): each part once, in order.
    if (!tried.has(code)) tried.set(code, new Set());
    const parts = nodes.filter((n) => n.role === 'button' && !BAR.has(n.name) && n.live && !tried.get(code).has(n.name));
    if (parts.length) {
      tried.get(code).add(parts[0].name);
      await act(parts[0]);
      continue;
    }
    if (++stuck > 20) failWith('no way on', nodes);
    await c.page.waitForTimeout(300);
  }

  // The summaries' add-on pages are reached only through the index panel,
  // which MENU opens when pressed with control and shift: a pointer press
  // on the element the tree names, where it lies over the painted button.
  const opened = new Set();
  for (let step = 0; step < 2000; step++) {
    if (await allCompleted()) break;
    const nodes = await settled();
    const rows = nodes.filter((n) => n.role === 'button' && WORDS.has(n.description) && n.live);
    if (!rows.length) {
      const stop = nodes.find((n) => n.role === 'button' && n.name === 'Stopp' && n.live);
      if (stop) {
        await act(stop);
        continue;
      }
      const menu = nodes.find((n) => n.role === 'button' && n.name === 'Menü' && n.live);
      if (menu) {
        await c.page.locator('#wk-a11y-' + (await elementId(r, menu))).click({ modifiers: ['Control', 'Shift'] });
        await c.page.waitForTimeout(500);
        continue;
      }
      const choice = nodes.filter((n) => n.role === 'button' && n.live && n.name.startsWith('Zusammenfassung '));
      const chapter = nodes.filter((n) => n.role === 'button' && n.live && n.name.startsWith('8 '));
      const to = choice[0] || chapter[0];
      if (to) {
        await act(to);
        continue;
      }
      // The panel slides in before its rows take presses.
      if (++stuck > 20) failWith('no way to the index panel', nodes);
      await c.page.waitForTimeout(300);
      continue;
    }
    stuck = 0;
    const pages = rows.filter((n) => !n.states.includes('expandable') && n.description !== 'erledigt');
    const groups = rows.filter((n) => n.states.includes('expandable') && !n.states.includes('expanded') &&
      !opened.has(n.name));
    if (pages.length) {
      await act(pages[0]);
    } else if (groups.length) {
      opened.add(groups[0].name);
      await act(groups[0]);
      // Its rows slide open before they take presses.
      await c.page.waitForTimeout(1500);
    } else {
      if (++stuck > 20) throw new Error('the index panel offers nothing more: ' + (await c.state()).statuses);
      await c.page.waitForTimeout(300);
    }
  }
  assert.ok(await allCompleted(), 'every row is completed: ' + (await c.state()).statuses);
  const missing = Object.keys(SOLUTIONS).filter((code) => !answered.has(code));
  assert.deepStrictEqual(missing, [], 'every exercise was met');
  assert.ok((await r.heard()).some((h) => h.startsWith('Neue Seite:')), 'a page change was spoken');
  await c.close();
});

// The node id the mirror's element carries.
async function elementId(r, node) {
  const cdp = await r.session();
  const { node: dom } = await cdp.send('DOM.describeNode', { backendNodeId: node.dom });
  const attrs = dom.attributes || [];
  return attrs[attrs.indexOf('data-node') + 1];
}
