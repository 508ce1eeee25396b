// Mouse and keys in the browser: a click on NEXT's place, ctrl and shift
// with a click, and the course's keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse, takeOutsideRequests, LINK_HOST } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

test('a click on the place of NEXT turns the page', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  await c.settled('2100');
  const next = await c.centreOf('navigation/navNEXT');
  await c.page.mouse.click(next.x, next.y);
  const s = await c.waitState((st) => st.clipPage !== '2100', 'the page after 2100');
  assert.strictEqual(s.buttonClicked, 'navNEXT');
  await c.close();
});

test('MENU clicked with ctrl and shift held opens the index panel', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  await c.settled('2100');
  const menu = await c.centreOf('navigation/navMENU');
  await c.page.keyboard.down('Control');
  await c.page.keyboard.down('Shift');
  await c.page.mouse.click(menu.x, menu.y);
  await c.page.keyboard.up('Shift');
  await c.page.keyboard.up('Control');
  let s = await c.waitState((st) => st.indexPanel.visible, 'the index panel');
  assert.strictEqual(s.clipPage, '2100');
  await c.close();
});

test('keys turn pages and stop the narration, with the desktop codes', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  await c.settled('2100');
  const cases = [
    ['ArrowRight', (s) => s.clipPage !== '2100', 'a page on'],
    ['ArrowLeft', (s) => s.clipPage === '2100', 'back on 2100'],
    ['Escape', (s) => s.clipPage === '0500', 'the main menu'],
  ];
  for (const [key, test, what] of cases) {
    await c.waitState((s) => !s.narration.playing && s.buttons.length > 0, 'free buttons before ' + key);
    await c.page.keyboard.press(key);
    await c.waitState(test, what + ' after ' + key);
  }
  // A key that the browser would scroll or move focus with stays the page's.
  const scrolled = await c.page.evaluate(() => {
    const e = new KeyboardEvent('keydown', { key: 'Tab', cancelable: true });
    window.dispatchEvent(e);
    return e.defaultPrevented;
  });
  assert.strictEqual(scrolled, true, 'Tab is kept from the browser');
  await c.close();
});

test('a link page opens its address in a new tab, answered inside the browser', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 7210');
  await c.settled('7210');
  const link = await c.centreOf('movie/animation/_7210');
  const [tab, asked] = await Promise.all([
    c.context.waitForEvent('page'),
    c.context.waitForEvent('request', (r) => /Checkliste_Wetter\.html$/.test(r.url())),
    c.page.mouse.click(link.x, link.y),
  ]);
  const address = `https://${LINK_HOST}/norsavi/Checkliste_Wetter.html`;
  assert.notStrictEqual(tab, c.page);
  assert.strictEqual(asked.url(), address);
  await tab.waitForLoadState();
  assert.strictEqual(tab.url(), address);
  assert.match(await tab.textContent('body'), /Stands in/, 'the stand-in answered, not the media server');
  assert.deepStrictEqual(takeOutsideRequests(), ['GET ' + address], 'nothing else was asked of another address');
  assert.strictEqual((await c.state()).clipPage, '7210', 'the course stays where it was');
  await c.close();
});
