// The course through Chromium's own accessibility tree: on a lesson page,
// each kind of exercise, the chapter menu and the index panel the header,
// the texts and every live control are there with a name, the right role
// and state, and axe-core finds nothing serious; focus and the course's
// focus ring follow each other; the page speaks German and its start
// button has a name.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { launch, openCourse } = require('./harness');
const { Reader, RECORD_SPEECH } = require('./a11y_reader');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const CONTROLS = new Set(['button', 'radio', 'checkbox', 'combobox', 'option', 'draggable', 'droptarget']);

async function waitTree(r, test, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const nodes = await r.nodes();
    if (test(nodes)) return nodes;
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}: ` + nodes.filter((n) => n.name).map((n) => `${n.role} '${n.name}'`).join(', '));
    }
    await r.c.page.waitForTimeout(100);
  }
}

async function openPage(c, r, code) {
  await c.console('jump ' + code);
  // The chapter menu has no MENU to wait for.
  if (code === '0500') await c.waitState((s) => s.clipPage === code && !s.narration.playing, 'the chapter menu');
  else await c.settled(code);
  return waitTree(r, (nodes) => Reader.pageOf(nodes) === code, 'the header of ' + code);
}

async function axeViolations(c) {
  // Run as the test's own script: the page's policy allows no inline one.
  await c.page.evaluate(fs.readFileSync(require.resolve('axe-core'), 'utf8'));
  const found = await c.page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return found;
}

// A page, whether the index panel is open on it, a text it shows and a
// control it offers with the states it must have.
const PAGES = [
  ['2100', 'a lesson page', false, 'Die Stockwerke der Atmosphäre', ['button', 'Weiter', []]],
  ['2400', 'single choice', false, 'In welcher Schicht', ['radio', 'Troposphäre', []]],
  ['2410', 'multiple choice', false, '', ['radio', 'bis 11\u00a0km', []]],
  ['4200', 'drag and drop', false, '', ['draggable', 'Cirrus', []]],
  ['6520', 'pulldown', false, 'Wähle für jede Lücke', ['combobox', 'Lücke 1', ['expandable']]],
  ['0500', 'the chapter menu', false, '', ['button', '2 Atmosphäre', []]],
  ['2100', 'the index panel', true, '', ['button', 'Aufbau der Atmosphäre', ['expandable']]],
];

test('every kind of page has its header, texts and named controls, and axe finds nothing serious', async () => {
  const c = await openCourse(browser);
  const r = new Reader(c);
  await c.start();
  for (const [code, what, panel, text, [role, name, states]] of PAGES) {
    let nodes = await openPage(c, r, code);
    if (panel) {
      // MENU with control and shift held: a pointer press on its element,
      // which lies over the painted button.
      await waitTree(r, (ns) => ns.some((n) => n.role === 'button' && n.name === 'Menü' && n.live), 'MENU');
      await c.page.locator('[role=button][aria-label="Menü"]').click({ modifiers: ['Control', 'Shift'] });
      nodes = await waitTree(r, (ns) => ns.some((n) => n.name.startsWith(name) && n.live), 'the index panel');
    }
    const header = nodes.find((n) => n.role === 'heading');
    assert.strictEqual(header.props.level, 1, what + ': the header comes first');
    assert.match(header.name, new RegExp(`\\(Seite ${code}\\)`));
    if (text) {
      assert.ok(nodes.some((n) => (n.role === 'paragraph' || n.role === 'heading') && n.name.startsWith(text)),
        `${what} reads '${text}'`);
    }
    const controls = nodes.filter((n) => CONTROLS.has(n.role));
    assert.deepStrictEqual(controls.filter((n) => !n.name.trim()).map((n) => n.role), [], what + ': nameless controls');
    // Controls take presses once the page's narration lets them.
    nodes = await waitTree(r, (ns) => ns.some((n) => n.role === role && n.name.startsWith(name) && n.live),
      `${what}: the ${role} '${name}' live`);
    const control = nodes.find((n) => n.role === role && n.name.startsWith(name) && n.live);
    assert.ok(control, `${what} offers the ${role} '${name}'`);
    assert.ok(control.live, `${what}: '${name}' takes presses`);
    for (const s of states) assert.ok(control.states.includes(s), `${what}: '${name}' is ${s}`);
    if (role === 'radio') assert.strictEqual(control.props.checked, 'false', `${what}: '${name}' says it is unchecked`);
    assert.deepStrictEqual(await axeViolations(c), [], what + ': axe-core');
  }
  await c.close();
});

test('a reader\'s presses change the states it is told, and axe still finds nothing serious', async () => {
  const c = await openCourse(browser, { init: RECORD_SPEECH });
  const r = new Reader(c);
  await c.start();
  // Each: a page, the control to press, and what the tree then says.
  const cases = [
    ['2400', 'radio', 'Troposphäre', (n) => n.states.includes('checked')],
    ['4200', 'draggable', 'Cirrus', (n) => n.states.includes('grabbed')],
    ['6520', 'combobox', 'Lücke 1', (n) => n.states.includes('expanded')],
  ];
  for (const [code, role, name, changed] of cases) {
    await openPage(c, r, code);
    const nodes = await waitTree(r, (ns) => ns.some((n) => n.role === role && n.name.startsWith(name) && n.live),
      `the ${role} '${name}' live`);
    await r.press(nodes.find((n) => n.role === role && n.name.startsWith(name) && n.live));
    const after = await waitTree(r, (ns) => ns.some((n) => n.role === role && n.name.startsWith(name) && changed(n)),
      `${name} on ${code} after a press`);
    if (role === 'radio') {
      const group = after.find((n) => n.role === 'radiogroup');
      assert.ok(group, 'the options stand in a group');
    }
    if (role === 'combobox') {
      assert.ok(after.some((n) => n.role === 'listbox' && n.name.startsWith('Auswahl für Lücke 1')), 'its list');
      assert.ok(after.some((n) => n.role === 'option' && n.name === 'Azorenhoch' && n.live), 'an item of its list');
    }
    assert.deepStrictEqual(await axeViolations(c), [], `${code} after the press: axe-core`);
  }
  assert.ok((await r.heard()).some((h) => h.startsWith('Neue Seite:')), 'the live region speaks the page change');
  await c.close();
});

// A pointer pressed on an element goes to the canvas, and the element's
// click that follows is passed over, once: a reader's press right after it
// is a press of its own and is taken.
test('a reader\'s press right after a pointer\'s is taken, the pointer\'s own click only once', async () => {
  const c = await openCourse(browser);
  const r = new Reader(c);
  await c.start();
  const match = (role, name) => (n) => n.role === role && n.name.startsWith(name);
  const has = (role, name, test) => (ns) => ns.some((n) => match(role, name)(n) && test(n));
  // Each: a page, the control the pointer presses and the tree after it,
  // the one the reader presses then and the tree after that.
  const cases = [
    ['2400', ['radio', 'Stratosphäre'], has('radio', 'Stratosphäre', (n) => n.states.includes('checked')),
      ['radio', 'Troposphäre'], has('radio', 'Troposphäre', (n) => n.states.includes('checked'))],
    // Taken twice, the pointer's click would close the list again.
    ['6520', ['combobox', 'Lücke 1'], has('option', 'Azorenhoch', (n) => n.live),
      ['option', 'Azorenhoch'], has('combobox', 'Lücke 1', (n) => n.value === 'Azorenhoch')],
  ];
  for (const [code, [pRole, pName], pDone, [rRole, rName], rDone] of cases) {
    await openPage(c, r, code);
    const nodes = await waitTree(r, (ns) => ns.some((n) => match(pRole, pName)(n) && n.live), `${pName} live`);
    await c.page.locator(`[data-node="${await r.elementId(nodes.find(match(pRole, pName)))}"]`).click();
    const after = await waitTree(r, pDone, `${code} after a pointer's press on ${pName}`);
    await r.press(after.find((n) => match(rRole, rName)(n) && n.live));
    await waitTree(r, rDone, `${code} after a reader's press on ${rName} right after`, 3000);
  }
  await c.close();
});

test('focus follows the focus ring and the ring follows focus', async () => {
  const c = await openCourse(browser);
  const r = new Reader(c);
  await c.start();
  await openPage(c, r, '6520');
  const focusedName = () => c.page.evaluate(() => document.activeElement && document.activeElement.getAttribute('aria-label'));
  // Tab moves the ring; the page's focus is on the element of its control.
  await c.page.keyboard.press('Tab');
  await c.page.waitForFunction(() => document.activeElement && document.activeElement.getAttribute('aria-label') === 'Lücke 1');
  // Focus moved by a reader moves the ring: Space then opens that gap.
  await c.page.focus('[aria-label="Lücke 3"]');
  await c.page.keyboard.press(' ');
  await waitTree(r, (ns) => ns.some((n) => n.name === 'Lücke 3' && n.states.includes('expanded')), 'gap 3 open');
  assert.strictEqual(await focusedName(), 'Lücke 3');
  await c.close();
});

test('the page speaks German and its start button has a name', async () => {
  const c = await openCourse(browser);
  assert.strictEqual(await c.page.getAttribute('html', 'lang'), 'de');
  const r = new Reader(c);
  const start = (await r.nodes()).find((n) => n.role === 'button' && n.name === 'Zum Starten tippen');
  assert.ok(start && start.live, 'the start button');
  assert.deepStrictEqual(await axeViolations(c), [], 'the start screen: axe-core');
  await c.close();
});
