// Faults around the running course: a window with a side of zero, a tab
// frozen (hidden) while its narration runs out, and console lines that the
// native console refuses too.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

test('a window with a side of zero keeps the last fit, and the next real size fits again', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  await c.settled('2100');
  for (const [w, h] of [[1024, 0], [0, 768], [0, 0]]) {
    await c.page.evaluate(([ww, hh]) => window.Module._wk_web_resize(ww, hh, 1), [w, h]);
    const s = await c.state();
    assert.deepStrictEqual([s.stage.scaleX, s.stage.scaleY], [1, 1], `after ${w}x${h}`);
  }
  await c.page.setViewportSize({ width: 512, height: 384 });
  let s = await c.waitState((st) => st.stage.scaleX === 0.5, 'the half-size fit');
  assert.strictEqual(s.stage.x, 0);
  // The course still answers its buttons.
  const next = await c.centreOf('navigation/navNEXT');
  await c.page.mouse.click(next.x, next.y);
  await c.waitState((st) => st.clipPage !== '2100', 'the next page');
  await c.close();
});

test('a narration that ends while the tab is frozen frees the page when the tab comes back', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  await c.waitState((s) => s.narration.playing, 'the narration playing');
  const cdp = await c.context.newCDPSession(c.page);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await new Promise((r) => setTimeout(r, 1500));
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  const s = await c.settled('2100', 5000);
  assert.ok(s.buttons.includes('navNEXT'));
  await c.close();
});

test('the console function refuses a NUL and a line over 64 KiB, as the native console does', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  const run = (line) => c.page.evaluate((l) => window.wetterkursConsole(l), line);
  const cases = [
    ['a NUL after a command', 'jump 2200\u0000', /^error: .*NUL/],
    ['a NUL inside', 'jump 22\u000000', /^error: .*NUL/],
    ['one byte over', 'state' + ' '.repeat(65536 - 4), /^error: .*longer than 65536 bytes/],
    ['over in two-byte letters', 'find ' + 'ä'.repeat(32766), /^error: .*longer than 65536 bytes/],
    ['exactly at the limit', 'state' + ' '.repeat(65536 - 5), /^\{"time"/],
  ];
  for (const [what, line, want] of cases) {
    assert.match(await run(line), want, what);
    assert.strictEqual((await c.state()).clipPage, '2100', `${what}: nothing was run`);
  }
  await c.close();
});
