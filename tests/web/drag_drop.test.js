// A drag-and-drop exercise solved with the mouse and with a finger, and an
// orientation change in the middle of a drag.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const PIECES = 6;

// Each piece k onto target k, by the pointer: press, move in steps, release.
async function solveByDragging(c, drag) {
  for (let k = 1; k <= PIECES; k++) {
    const from = await c.centreOf(`movie/action/dd${k}`);
    const target = await c.find(`movie/action/drops/drop${k}`);
    await drag(from, { x: target.bounds[0] + 3, y: target.bounds[1] + 3 });
    await c.waitState((s) => s.exercise.dropped[k - 1] === k && !s.exercise.dragging, `piece ${k} dropped`, 5000);
  }
}

async function checkAnswer(c) {
  const s = await c.waitState((st) => st.buttons.includes('navNEXT'), 'NEXT once every piece lies');
  const next = await c.centreOf('navigation/navNEXT');
  await c.page.mouse.click(next.x, next.y);
  return c.waitState((st) => st.exercise.evaluated && st.narration.id === 'correct', 'the right answer praised');
}

test('pieces dragged with the mouse onto their targets solve the exercise', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 4200');
  await c.settled('4200');
  await solveByDragging(c, async (from, to) => {
    await c.page.mouse.move(from.x, from.y);
    await c.page.mouse.down();
    await c.page.mouse.move(to.x, to.y, { steps: 8 });
    await c.page.mouse.up();
  });
  const s = await checkAnswer(c);
  assert.deepStrictEqual(s.exercise.dropped, [1, 2, 3, 4, 5, 6]);
  await c.close();
});

test('a finger drags the pieces too, and no swipe turns the page while it does', async () => {
  const c = await openCourse(browser, { touch: true });
  await c.start();
  const cdp = await c.context.newCDPSession(c.page);
  await c.console('jump 4200');
  await c.settled('4200');
  await solveByDragging(c, async (from, to) => {
    const steps = 8;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y, id: 1 }] });
    for (let i = 1; i <= steps; i++) {
      const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps, id: 1 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  });
  assert.strictEqual((await c.state()).clipPage, '4200');
  await checkAnswer(c);
  await c.close();
});

test('the window turning in the middle of a drag leaves no piece stuck', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 4200');
  await c.settled('4200');
  const from = await c.centreOf('movie/action/dd1');
  await c.page.mouse.move(from.x, from.y);
  await c.page.mouse.down();
  await c.page.mouse.move(from.x - 100, from.y - 40, { steps: 4 });
  await c.waitState((s) => s.exercise.dragging, 'a drag');
  await c.page.setViewportSize({ width: 768, height: 1024 });
  await c.page.mouse.move(from.x - 150, from.y - 60, { steps: 4 });
  await c.page.mouse.up();
  let s = await c.waitState((st) => !st.exercise.dragging, 'the drag over');
  assert.strictEqual(s.stage.scaleX, 0.75, 'fitted to the turned window');
  await c.page.setViewportSize({ width: 1024, height: 768 });
  s = await c.waitState((st) => st.stage.scaleX === 1, 'fitted back');
  // The exercise still takes its pieces.
  await solveByDragging(c, async (f, t) => {
    await c.page.mouse.move(f.x, f.y);
    await c.page.mouse.down();
    await c.page.mouse.move(t.x, t.y, { steps: 8 });
    await c.page.mouse.up();
  });
  await checkAnswer(c);
  await c.close();
});
