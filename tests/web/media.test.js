// Narration and films in the browser, and media that cannot play: the
// learner always gets a way on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse, shortNarration } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const GARBAGE = Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) & 255));
const faults = [
  ['missing', (route) => route.fulfill({ status: 404, body: 'not found' })],
  ['empty', (route) => route.fulfill({ status: 200, contentType: 'audio/mpeg', body: Buffer.alloc(0) })],
  ['garbage', (route) => route.fulfill({ status: 200, contentType: 'audio/mpeg', body: GARBAGE })],
];

// How many of the canvas's pixels differ between two moments.
async function changedPixels(c, waitMs) {
  const grab = () => c.page.evaluate(() => {
    const cv = document.getElementById('stage');
    return Array.from(cv.getContext('2d').getImageData(0, 0, cv.width, cv.height).data.filter((_, i) => i % 16 === 0));
  });
  const a = await grab();
  await c.page.waitForTimeout(waitMs);
  const b = await grab();
  return a.reduce((n, v, i) => n + (Math.abs(v - b[i]) > 8 ? 1 : 0), 0);
}

test('a narration that cannot play runs on its silent clock and frees the buttons', async () => {
  for (const [what, fault] of faults) {
    // An exercise's narration, a few seconds long: it says only the title.
    const c = await openCourse(browser, { routes: [['**/Audios/4600.mp3', fault]] });
    await c.start();
    await c.console('jump 4600');
    const t0 = Date.now();
    const s = await c.waitState((st) => st.clipPage === '4600' && st.buttons.includes('navMENU'),
      `${what} narration: the buttons back`, 10000);
    assert.ok(Date.now() - t0 >= 1500, `${what}: the page waits the narration's nominal length`);
    assert.ok(s.narration.playing === false);
    const said = c.logs.filter((l) => /narration/.test(l) && /cannot be played|runs silently|without its sound/.test(l));
    assert.ok(said.length >= 1, `${what}: a line in the console: ${c.logs.join(' | ')}`);
    await c.close();
  }
});

test('a film page shows moving pictures and frees the buttons at the film\'s end', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2000');
  await c.waitState((s) => s.clipPage === '2000', 'the film page');
  await c.page.waitForTimeout(1500);
  const moved = await changedPixels(c, 700);
  assert.ok(moved > 500, `the film's picture moves (${moved} sampled pixels changed)`);
  const s = await c.waitState((st) => st.buttons.includes('navNEXT'), 'the buttons at the film\'s end', 20000);
  assert.strictEqual(s.clipPage, '2000');
  await c.close();
});

// A browser that has no decoder for the films (some WebKit builds): it says
// so for the type and may never report an error on the element.
const NO_DECODER = `HTMLMediaElement.prototype.canPlayType = function (t) { return /^video\\//.test(t) ? '' : 'maybe'; };`;

test('a film that cannot load, or that the browser cannot decode, fails once and the page goes on', async () => {
  const cases = faults.map(([what, fault]) => [what, { routes: [['**/Videos/2000.mp4', fault]] }])
    .concat([['undecodable', { init: NO_DECODER }]]);
  for (const [what, options] of cases) {
    const c = await openCourse(browser, options);
    await c.start();
    await c.console('jump 2000');
    const s = await c.waitState((st) => st.clipPage === '2000' && st.buttons.includes('navNEXT'),
      `${what} film: the buttons back`, 8000);
    assert.ok(s.buttons.includes('navNEXT'));
    const line = what === 'undecodable' ? /no decoder for the films \(video\/mp4/ : /film .* cannot be played/;
    const said = c.logs.filter((l) => line.test(l));
    assert.strictEqual(said.length, 1, `${what}: one line in the console: ${c.logs.join(' | ')}`);
    await c.close();
  }
});

// Records every source given to a media element, and whether the element
// was then still starting the one before (no metadata yet, loading), and
// the recordings that really played.
const WATCH_SOURCES = `(() => {
  const src = Object.getOwnPropertyDescriptor(HTMLMediaElement.prototype, 'src');
  const name = (u) => String(u).replace(/^.*\\//, '');
  window.wkSources = [];
  window.wkPlayed = [];
  Object.defineProperty(HTMLMediaElement.prototype, 'src', { configurable: true, get: src.get, set(v) {
    wkSources.push({ url: name(v), starting: this.readyState === 0 && this.networkState === 2 });
    src.set.call(this, v);
  } });
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const p = play.call(this);
    const url = name(this.currentSrc);
    p.then(() => wkPlayed.push(url), () => {});
    return p;
  };
})();`;

// WebKitGTK freezes the page for good when a media element's source is
// changed while its current one is starting: the player waits for that
// start, or 2 s, and the newer narration then plays.
test('a narration loaded while the one before it is still starting waits for that start, then plays', async () => {
  for (const [what, delayMs] of [['answered late', 700], ['never answered', null]]) {
    let release;
    const held = new Promise((r) => { release = r; });
    const c = await openCourse(browser, { init: WATCH_SOURCES, routes: [['**/Audios/2100.mp3', async (route) => {
      await (delayMs === null ? held : new Promise((r) => setTimeout(r, delayMs)));
      await shortNarration(route).catch(() => {});
    }]] });
    await c.start();
    await c.console('jump 2100');
    await c.page.waitForFunction(() => wkSources.some((s) => s.url === '2100.mp3'));
    const asked = Date.now();
    await c.console('jump 2200');
    await c.settled('2200', 10000);
    const waited = Date.now() - asked;
    const got = await c.page.evaluate(() => ({ sources: wkSources, played: wkPlayed }));
    assert.ok(got.played.includes('2200.mp3'), `${what}: the narration of 2200 played: ${got.played}`);
    assert.ok(!got.played.includes('2100.mp3'), `${what}: the narration left before it started stays silent`);
    // A start that never comes is left after its 2 s.
    if (delayMs === null) assert.ok(waited >= 2000, `${what}: waited ${waited} ms for the start`);
    else assert.deepStrictEqual(got.sources.filter((s) => s.starting), [], `${what}: a source changed while starting`);
    release();
    await c.close();
  }
});
