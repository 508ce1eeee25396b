// Touch through the browser's devtools protocol: a one-finger swipe turns
// the page, two fingers pinch; the browser itself neither scrolls nor
// zooms the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// Fingers from `from` to `to` (lists of points, one a finger) in `steps`.
async function touchMove(cdp, page, from, to, steps = 6, stepMs = 16) {
  const at = (k) => from.map((p, i) => ({ x: p.x + (to[i].x - p.x) * k / steps, y: p.y + (to[i].y - p.y) * k / steps, id: i + 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k <= steps; k++) {
    await page.waitForTimeout(stepMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function touchCourse() {
  const c = await openCourse(browser, { touch: true });
  await c.start();
  const cdp = await c.context.newCDPSession(c.page);
  return [c, cdp];
}

test('a quick one-finger swipe to the left turns to the next page, to the right back', async () => {
  const [c, cdp] = await touchCourse();
  await c.console('jump 2100');
  await c.settled('2100');
  await touchMove(cdp, c.page, [{ x: 700, y: 300 }], [{ x: 450, y: 310 }]);
  const next = await c.waitState((s) => s.clipPage !== '2100', 'the next page');
  assert.strictEqual(next.buttonClicked, 'navNEXT');
  await c.settled(next.clipPage);
  await touchMove(cdp, c.page, [{ x: 300, y: 300 }], [{ x: 600, y: 300 }]);
  await c.waitState((s) => s.clipPage === '2100', 'back on 2100');
  // A slow drag of the finger is no swipe.
  await c.settled('2100');
  await touchMove(cdp, c.page, [{ x: 700, y: 300 }], [{ x: 450, y: 300 }], 10, 100);
  await c.page.waitForTimeout(300);
  assert.strictEqual((await c.state()).clipPage, '2100');
  await c.close();
});

test('two fingers spread apart zoom the screen, and the page itself does not scroll or zoom', async () => {
  const [c, cdp] = await touchCourse();
  await c.console('jump 2100');
  await c.settled('2100');
  await touchMove(cdp, c.page, [{ x: 450, y: 380 }, { x: 570, y: 380 }], [{ x: 350, y: 380 }, { x: 670, y: 380 }]);
  const s = await c.waitState((st) => st.stage.scaleX > 1.5, 'the zoomed screen');
  assert.ok(s.stage.scaleX <= 3, `at most three times (${s.stage.scaleX})`);
  assert.strictEqual(s.clipPage, '2100', 'a pinch turns no page');
  const view = await c.page.evaluate(() => ({ scale: window.visualViewport.scale, x: window.scrollX, y: window.scrollY }));
  assert.deepStrictEqual(view, { scale: 1, x: 0, y: 0 });
  await c.close();
});
