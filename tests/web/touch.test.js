// Touch through the browser's devtools protocol: a one-finger swipe turns
// the page, two fingers pinch and pan; the browser itself neither scrolls nor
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

test('two fingers moved together pan the zoomed screen by their offset, no further than its edges, and the page does not scroll', async () => {
  const [c, cdp] = await touchCourse();
  await c.console('jump 2100');
  await c.settled('2100');
  await c.page.evaluate(() => {
    window.wkScrolls = 0;
    window.addEventListener('scroll', () => { window.wkScrolls++; }, { capture: true });
  });
  const stage = async () => (await c.state()).stage;
  const near = (a, b, what) => assert.ok(Math.abs(a - b) < 0.01, `${what}: ${a}, expected ${b}`);
  // At the fitted size a pan moves nothing (the touch points' fractions of
  // a pixel leave the spread a hair off, which no learner sees).
  await touchMove(cdp, c.page, [{ x: 400, y: 300 }, { x: 600, y: 300 }], [{ x: 300, y: 240 }, { x: 500, y: 240 }]);
  const fitted = await stage();
  near(fitted.scaleX, 1, 'scale');
  near(fitted.x, 0, 'x');
  near(fitted.y, 0, 'y');

  await touchMove(cdp, c.page, [{ x: 450, y: 380 }, { x: 570, y: 380 }], [{ x: 350, y: 380 }, { x: 670, y: 380 }]);
  const zoomed = await c.waitState((s) => s.stage.scaleX > 1.5, 'the zoomed screen');
  await c.page.waitForTimeout(300);
  // Fingers side by side, both moved by (-120, -80): the screen follows.
  let from = zoomed.stage;
  await touchMove(cdp, c.page, [{ x: 400, y: 300 }, { x: 600, y: 300 }], [{ x: 280, y: 220 }, { x: 480, y: 220 }]);
  let now = await stage();
  near(now.x, from.x - 120, 'x');
  near(now.y, from.y - 80, 'y');
  near(now.scaleX, from.scaleX, 'a pan keeps the scale');
  // Real fingers never keep their spread exactly: the point of the page
  // under them stays under them, however the spread changes on the way.
  from = now;
  await touchMove(cdp, c.page, [{ x: 400, y: 300 }, { x: 600, y: 300 }], [{ x: 460, y: 340 }, { x: 662, y: 340 }]);
  now = await stage();
  const f = now.scaleX / from.scaleX;
  near(f, 202 / 200, 'the spread\'s zoom');
  near(now.x, 561 - (500 - from.x) * f, 'x under the fingers');
  near(now.y, 340 - (300 - from.y) * f, 'y under the fingers');
  // Pulled far to the left and up, the screen stops with its right and
  // bottom edges on the window's.
  from = now;
  await touchMove(cdp, c.page, [{ x: 900, y: 700 }, { x: 1000, y: 700 }], [{ x: 0, y: 60 }, { x: 100, y: 60 }]);
  now = await stage();
  assert.ok(from.x - 900 < 1024 - 1024 * now.scaleX && from.y - 640 < 768 - 768 * now.scaleY, 'pulled past both edges');
  assert.strictEqual(now.x, Math.trunc(1024 - 1024 * now.scaleX));
  assert.strictEqual(now.y, Math.trunc(768 - 768 * now.scaleY));

  const view = await c.page.evaluate(() => ({ scale: window.visualViewport.scale, x: window.scrollX, y: window.scrollY,
    scrolls: window.wkScrolls }));
  assert.deepStrictEqual(view, { scale: 1, x: 0, y: 0, scrolls: 0 });
  assert.strictEqual((await c.state()).clipPage, '2100', 'a pan turns no page');
  await c.close();
});

test('a swipe while zoomed turns the page and shows the next page whole, at the fit', async () => {
  const [c, cdp] = await touchCourse();
  await c.console('jump 2100');
  await c.settled('2100');
  await touchMove(cdp, c.page, [{ x: 450, y: 380 }, { x: 570, y: 380 }], [{ x: 250, y: 380 }, { x: 770, y: 380 }]);
  await c.waitState((s) => s.stage.scaleX > 2, 'the zoomed screen');
  await c.page.waitForTimeout(300);
  await touchMove(cdp, c.page, [{ x: 700, y: 300 }], [{ x: 450, y: 310 }]);
  const next = await c.waitState((s) => s.clipPage !== '2100', 'the next page');
  assert.strictEqual(next.buttonClicked, 'navNEXT');
  assert.deepStrictEqual([next.stage.scaleX, next.stage.scaleY, next.stage.x, next.stage.y], [1, 1, 0, 0]);
  await c.close();
});

test('a phone held upright is asked to turn, over the running course; turned, the hint goes', async () => {
  const c = await openCourse(browser, { width: 390, height: 844, dpr: 3, touch: true });
  const hint = () => c.page.evaluate(() => {
    const t = document.getElementById('turn');
    const r = t.getBoundingClientRect();
    return { shown: getComputedStyle(t).display !== 'none', text: t.textContent, w: r.width, h: r.height,
      top: document.elementFromPoint(195, 422) === t };
  });
  let h = await hint();
  assert.deepStrictEqual(h, { shown: true, text: 'Bitte dreh dein Gerät ins Querformat.', w: 390, h: 844, top: true });
  await c.page.setViewportSize({ width: 844, height: 390 });
  await c.page.waitForTimeout(200);
  h = await hint();
  assert.strictEqual(h.shown, false, 'turned: the course is seen');
  await c.start();
  assert.strictEqual((await c.state()).clipPage, '1000', 'the course ran on beneath');
  // A tablet held upright is wide enough to read: no hint.
  await c.page.setViewportSize({ width: 768, height: 1024 });
  await c.page.waitForTimeout(200);
  assert.strictEqual((await hint()).shown, false);
  await c.close();
});
