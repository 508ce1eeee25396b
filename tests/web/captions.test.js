// Captions in the browser: off at first, the key C shows the narration's
// text in a strip over the bar while the narration goes on, the choice
// outlives a reload, and C again takes the strip away.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// The strip's band is a dark slate; the page under it is nearly white.
const dark = (p) => p[0] < 80 && p[1] < 90 && p[2] < 100;
const STRIP = [512, 712];

test('the key C switches captions of the narration, and the choice outlives a reload', async () => {
  const c = await openCourse(browser);
  await c.start();
  // The overview of a summary says its whole text at once, from the start.
  await c.console('jump 2300');
  let s = await c.waitState((x) => x.clipPage === '2300' && x.narration.playing, 'the narration of 2300');
  assert.deepStrictEqual(s.captions, { on: false, text: '' }, 'off at first');
  assert.ok(!dark(await c.pixel(...STRIP)), 'no strip while they are off');
  await c.page.keyboard.press('c');
  s = await c.state();
  assert.strictEqual(s.captions.on, true);
  assert.ok(s.narration.playing, 'C lets the narration go on');
  assert.ok(s.captions.text.length > 40, 'the text said: ' + s.captions.text);
  await c.page.waitForTimeout(100);
  assert.ok(dark(await c.pixel(...STRIP)), 'the strip is painted: ' + (await c.pixel(...STRIP)));
  const said = s.captions.text;
  const mirrored = await c.page.evaluate((t) => [...document.querySelectorAll('*')].some(
    (e) => e.children.length === 0 && e.textContent === t), said);
  assert.ok(mirrored, 'screen readers find the caption among the page texts');
  const stored = await c.page.evaluate(() => localStorage.getItem('wetterkurs/Settings.dat'));
  assert.strictEqual(stored, 'captions on\n');

  await c.page.reload();
  await c.page.waitForFunction(() => window.wetterkursFigures().ready);
  await c.start();
  await c.console('jump 2300');
  s = await c.waitState((x) => x.clipPage === '2300' && x.narration.playing, 'the narration after the reload');
  assert.deepStrictEqual(s.captions, { on: true, text: said }, 'still on after the reload');
  await c.page.keyboard.press('c');
  s = await c.state();
  assert.deepStrictEqual(s.captions, { on: false, text: '' });
  await c.page.waitForTimeout(100);
  assert.ok(!dark(await c.pixel(...STRIP)), 'the strip is gone');
  assert.deepStrictEqual(c.logs.filter((l) => /error/i.test(l)), []);
  await c.close();
});
