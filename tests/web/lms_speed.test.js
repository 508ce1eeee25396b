// A slow LMS never holds back a page turn: the same turns by a tap on NEXT,
// side by side, against an instant LMS and one whose synchronous Commit
// takes 3 s. A turn lasts from the tap's pointerup to the paint of the
// frame that follows it; the new page must be on screen before the LMS is
// called. Prints the figures and writes them to WK_WEB_OUT/lms_speed.json.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { lmsTestEnvironment, openInLms } = require('./lms_harness');

const env = lmsTestEnvironment(test);

const COMMIT_MS = 3000;
// The lesson pages of chapter 6 up to its hub, by NEXT.
const FIRST = '6100';
const TURNS = 7;
const FRAME_MS = 1000 / 60;

// In every frame of the course page: the moments of taps and of paints.
function watchPaints() {
  window.turnTaps = [];
  window.turnPaints = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const painted = () => (window.wetterkursFigures ? window.wetterkursFigures().painted : 0);
    const before = painted();
    callback(t);
    if (painted() > before) window.turnPaints.push(performance.timeOrigin + performance.now());
  });
  document.addEventListener('pointerup', () => window.turnTaps.push(performance.timeOrigin + performance.now()), true);
}

// The page's narration stopped with HALT: NEXT is there to tap.
async function ready(c, code) {
  await c.waitState((x) => x.clipPage === code && x.buttons.some((b) => b === 'navHALT' || b === 'navNEXT'),
    'page ' + code);
  // The bar takes no press within 100 ms of the last one.
  for (let i = 0; i < 20 && !(await c.state()).buttons.includes('navNEXT'); i++) {
    await c.page.waitForTimeout(150);
    if ((await c.state()).buttons.includes('navHALT')) await c.console('press navHALT');
  }
  return c.waitState((x) => x.buttons.includes('navNEXT'), 'NEXT on ' + code);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

test(`a page turn takes no longer with a ${COMMIT_MS / 1000} s Commit than with an instant LMS`, async () => {
  const courses = {};
  for (const [name, slow] of [['instant', 0], ['slow', COMMIT_MS]]) {
    const c = await openInLms(env.browser, { version: '2004', recorder: env.recorder, learner: 'speed-' + name,
      init: watchPaints });
    if (slow) await c.top.evaluate((ms) => { window.lmsSlow = { Commit: ms }; }, slow);
    await c.start();
    await c.console('jump ' + FIRST);
    await ready(c, FIRST);
    courses[name] = c;
  }
  const figures = { instant: [], slow: [] };
  const pages = { instant: [FIRST], slow: [FIRST] };
  for (let i = 1; i <= TURNS; i++) {
    for (const name of ['instant', 'slow']) {
      const c = courses[name];
      const from = pages[name][pages[name].length - 1];
      const next = await c.centreOf('navigation/navNEXT');
      const commitsBefore = (await c.calls()).filter((x) => x.method === 'Commit').length;
      await c.top.mouse.click(next.x, next.y);
      await c.lmsIdle();
      const [tap, paints] = await c.page.evaluate(() => [window.turnTaps[window.turnTaps.length - 1], window.turnPaints]);
      const painted = paints.find((p) => p >= tap);
      assert.ok(painted, `${name}: a paint after the tap`);
      figures[name].push(painted - tap);
      const s = await c.waitState((x) => x.clipPage !== from, 'the page after ' + from);
      pages[name].push(s.clipPage);
      await ready(c, s.clipPage);
      // The LMS was called after the new page was painted.
      const commits = (await c.calls()).filter((x) => x.method === 'Commit').slice(commitsBefore);
      assert.ok(commits.length >= 1, `${name}: the turn was committed`);
      assert.ok(commits[0].at >= painted - 1, `${name}: committed ${commits[0].at - painted} ms after the paint`);
    }
  }
  const result = {
    commitMs: COMMIT_MS,
    turns: TURNS,
    pages: pages.instant,
    instantMs: figures.instant.map((x) => Math.round(x * 10) / 10),
    slowMs: figures.slow.map((x) => Math.round(x * 10) / 10),
    instantMedianMs: Math.round(median(figures.instant) * 10) / 10,
    slowMedianMs: Math.round(median(figures.slow) * 10) / 10,
  };
  result.ratio = Math.round((median(figures.slow) / median(figures.instant)) * 100) / 100;
  console.log('lms speed: ' + JSON.stringify(result));
  const out = process.env.WK_WEB_OUT;
  if (out) {
    fs.mkdirSync(out, { recursive: true });
    fs.writeFileSync(path.join(out, 'lms_speed.json'), JSON.stringify(result, null, 2) + '\n');
  }
  // At most 1.2 times the instant turn, or within one frame of it where the
  // instant turn is so short that a frame's jitter is more than a fifth.
  assert.deepStrictEqual(pages.slow, pages.instant, 'the same turns');
  const limit = Math.max(1.2 * median(figures.instant), median(figures.instant) + FRAME_MS);
  assert.ok(median(figures.slow) <= limit, `slow ${result.slowMedianMs} ms against instant ${result.instantMedianMs} ms`);
  assert.ok(Math.max(...figures.slow) < COMMIT_MS, 'no turn waited for a Commit');
  for (const c of Object.values(courses)) await c.close();
});
