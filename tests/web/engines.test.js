// The course in Firefox and WebKit (WK_ENGINES, default both; engines.js
// says how each is driven): start and paint, NEXT and keys, a swipe where
// the engine sends touch, a film page, narration (also one started long
// after the last input), progress over a reload, blocked storage, one
// download of the module, and the golden pages with each engine's
// tolerance. Chromium's own suite is the other test files.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { describeEngines } = require('./engines');
const { scenes, compare, GOLDEN } = require('./golden_scenes');
const png = require('./png');

const near = (got, want, tol) => got.slice(0, 3).every((v, i) => Math.abs(v - want[i]) <= tol);
const pixel = (c, x, y) => c.evaluate(([px, py]) =>
  Array.from(document.getElementById('stage').getContext('2d').getImageData(px, py, 1, 1).data), [x, y]);

// What an engine cannot do here, and why; its cases are skipped, named.
const CANNOT = {
  webkit: {
    touch: "WebKitGTK's WebDriver sends touch actions as mouse events: no swipe or pinch can be sent",
  },
  firefox: {},
};
// Pixels beyond the match still accepted on a golden page, per mille of the
// picture (Chromium's is 0.25). Laid out with each engine's own fonts, text
// breaks as on the desktop; WebKit draws its glyphs a
// little lighter and wider, which leaves single pixels of bold text
// unmatched (seen: 120-510 pixels; Firefox 0-11).
const GOLDEN_PER_MILLE = { firefox: 0.25, webkit: 1 };
// A browser that stops answering fails its test instead of the whole run.
const BOUNDED = { timeout: 120000 };
// A menu, a lesson page and an exercise's retry.
const GOLDEN_SCENES = ['main_menu', 'lesson_2100', 'single_choice_2400'];

describeEngines((name, engine) => {
  const cannot = (what) => (CANNOT[name] || {})[what];

  test('the start screen, its tap, page 1000 painted and narrated, nothing refused, the module fetched once', BOUNDED,
    async () => {
      const c = await engine().newCourse();
      const words = await c.evaluate(() => document.getElementById('start').textContent.trim());
      assert.match(words, /Zum Starten tippen/);
      assert.strictEqual((await c.state()).narration.playing, false, 'no sound before the tap');
      await c.start();
      await c.waitFor(() => window.wkTest.played.some((p) => p.file === '1000.mp3'), 'the narration of 1000 played');
      await c.settled('1000');
      for (const [what, x, y, want] of [['header band', 500, 20, [0x1e, 0x5a, 0x9a]], ['sheet', 500, 130, [0xf6, 0xf8, 0xfc]]]) {
        const got = await pixel(c, x, y);
        assert.ok(near(got, want, 24), `${what} at ${x},${y}: ${got}`);
      }
      const modules = await c.evaluate(() => performance.getEntriesByType('resource')
        .filter((r) => /wetterkurs\.wasm$/.test(r.name)).map((r) => r.initiatorType));
      assert.strictEqual(modules.length, 1, 'one download of the module: ' + modules);
      assert.deepStrictEqual(await c.refused(), [], 'nothing refused by the page\'s policy');
      assert.ok(!(await c.logs()).some((l) => /pageerror|play refused|did not load/.test(l)), (await c.logs()).join(' | '));
      await c.close();
    });

  test('a click on NEXT, and the keys, turn pages', BOUNDED, async () => {
    const c = await engine().newCourse();
    await c.start();
    await c.console('jump 2100');
    await c.settled('2100');
    const next = await c.centreOf('navigation/navNEXT');
    await c.click(next.x, next.y);
    const s = await c.waitState((st) => st.clipPage !== '2100', 'the page after 2100');
    assert.strictEqual(s.buttonClicked, 'navNEXT');
    await c.settled(s.clipPage);
    for (const [key, want] of [['ArrowLeft', '2100'], ['Escape', '0500']]) {
      await c.waitState((st) => !st.narration.playing && st.buttons.length > 0, 'free buttons before ' + key);
      await c.key(key);
      await c.waitState((st) => st.clipPage === want, `page ${want} after ${key}`);
    }
    await c.close();
  });

  test('a quick one-finger swipe to the left turns the page', { ...BOUNDED, skip: cannot('touch') }, async () => {
    const c = await engine().newCourse();
    await c.start();
    await c.console('jump 2100');
    await c.settled('2100');
    await c.swipe({ x: 700, y: 300 }, { x: 450, y: 310 });
    const s = await c.waitState((st) => st.clipPage !== '2100', 'the next page');
    assert.strictEqual(s.buttonClicked, 'navNEXT');
    await c.close();
  });

  // The drag-and-drop exercise on 4200 solved: each piece k onto target k.
  for (const [how, drag, skip] of [
    ['the mouse', (c, from, to) => c.drag(from, to), false],
    ['a finger', (c, from, to) => c.fingers([from], [to], 8), cannot('touch')],
  ]) {
    test(`${how} drags the pieces onto their targets and solves the exercise, and no swipe turns the page`,
      { ...BOUNDED, skip }, async () => {
        const c = await engine().newCourse();
        await c.start();
        await c.console('jump 4200');
        await c.settled('4200');
        for (let k = 1; k <= 6; k++) {
          const from = await c.centreOf(`movie/action/dd${k}`);
          const target = await c.find(`movie/action/drops/drop${k}`);
          await drag(c, from, { x: target.bounds[0] + 3, y: target.bounds[1] + 3 });
          await c.waitState((s) => s.exercise.dropped[k - 1] === k && !s.exercise.dragging, `piece ${k} dropped`,
            5000);
        }
        assert.strictEqual((await c.state()).clipPage, '4200');
        await c.waitState((s) => s.buttons.includes('navNEXT'), 'NEXT once every piece lies');
        const next = await c.centreOf('navigation/navNEXT');
        await c.click(next.x, next.y);
        const s = await c.waitState((st) => st.exercise.evaluated && st.narration.id === 'correct',
          'the right answer praised');
        assert.deepStrictEqual(s.exercise.dropped, [1, 2, 3, 4, 5, 6]);
        await c.close();
      });
  }

  test('two fingers spread apart zoom the screen, moved together pan it, and the page neither scrolls nor zooms',
    { ...BOUNDED, skip: cannot('touch') }, async () => {
      const c = await engine().newCourse();
      await c.start();
      await c.console('jump 2100');
      await c.settled('2100');
      await c.fingers([{ x: 450, y: 380 }, { x: 570, y: 380 }], [{ x: 350, y: 380 }, { x: 670, y: 380 }]);
      const zoomed = (await c.waitState((s) => s.stage.scaleX > 1.5, 'the zoomed screen')).stage;
      assert.ok(zoomed.scaleX <= 3, `at most three times (${zoomed.scaleX})`);
      await new Promise((r) => setTimeout(r, 300));
      const from = (await c.state()).stage;
      // Side by side, both moved by (-120, -80): the screen follows.
      await c.fingers([{ x: 400, y: 300 }, { x: 600, y: 300 }], [{ x: 280, y: 220 }, { x: 480, y: 220 }]);
      await c.waitState((s) => s.stage.x !== from.x, 'the panned screen');
      await new Promise((r) => setTimeout(r, 300));
      const s = await c.state();
      const near = (a, b, what) => assert.ok(Math.abs(a - b) < 0.01, `${what}: ${a}, expected ${b}`);
      near(s.stage.x, from.x - 120, 'x');
      near(s.stage.y, from.y - 80, 'y');
      near(s.stage.scaleX, from.scaleX, 'a pan keeps the scale');
      assert.strictEqual(s.clipPage, '2100', 'a pinch or a pan turns no page');
      const view = await c.evaluate(() => ({ scale: visualViewport.scale, x: window.scrollX, y: window.scrollY }));
      assert.deepStrictEqual(view, { scale: 1, x: 0, y: 0 });
      await c.close();
    });

  test('a film page plays its film, or, with no decoder, fails at once with one line and goes on', BOUNDED, async () => {
    const c = await engine().newCourse();
    await c.start();
    const decodes = await c.evaluate(() => document.createElement('video').canPlayType('video/mp4; codecs="avc1.4D401F"'));
    await c.console('jump 2000');
    if (decodes) {
      await c.waitFor(() => window.wkTest.played.some((p) => p.file === '2000.mp4'), 'the film playing');
      await c.waitState((s) => s.clipPage === '2000' && s.buttons.includes('navNEXT'), 'the buttons at the film\'s end',
        20000);
    } else {
      const s = await c.waitState((st) => st.clipPage === '2000' && st.buttons.includes('navNEXT'), 'the buttons back',
        8000);
      assert.strictEqual(s.films.length === undefined ? 0 : s.films.filter((f) => f.playing).length, 0);
      const said = (await c.logs()).filter((l) => /no decoder for the films/.test(l));
      assert.strictEqual(said.length, 1, 'one line: ' + (await c.logs()).join(' | '));
    }
    await c.close();
  });

  test('a narration started 10 s after the last input plays', BOUNDED, async () => {
    const c = await engine().newCourse();
    await c.start();
    const tapped = await c.evaluate(() => performance.now());
    await new Promise((r) => setTimeout(r, 10000));
    // Started by the course's own clock, no input near it: the console
    // is the page's script, not the learner.
    await c.console('jump 2100');
    const p = await c.waitFor(() => window.wkTest.played.find((x) => x.file === '2100.mp3'), 'the narration of 2100 played');
    assert.ok(p.at - tapped >= 10000, `started ${Math.round(p.at - tapped)} ms after the tap`);
    const s = await c.state();
    assert.ok(!(await c.logs()).some((l) => /play refused|runs silently|did not play/.test(l)), (await c.logs()).join(' | '));
    assert.strictEqual(s.clipPage, '2100');
    await c.close();
  });

  test('progress survives a reload', BOUNDED, async () => {
    const c = await engine().newCourse();
    await c.start();
    await c.console('jump 2100');
    const done = await c.settled('2100');
    assert.strictEqual(done.statuses[done.currentIndex], '9');
    await c.reload();
    await c.start();
    const after = await c.waitState((s) => s.clipPage !== '', 'the course after the reload');
    assert.strictEqual(after.clipPage, '0500', 'a resumed course opens at the main menu');
    assert.strictEqual(after.statuses[done.currentIndex], '9', 'the mark is back');
    await c.close();
  });

  test('blocked storage: the course runs with saving off and says so once', { ...BOUNDED, skip: cannot('blocked') }, async () => {
    const c = await engine().newCourse({ init: 'blocked' });
    await c.start();
    for (const code of ['2100', '2200']) {
      await c.console('jump ' + code);
      await c.settled(code);
    }
    const s = await c.state();
    assert.strictEqual(s.statuses[s.currentIndex], '9');
    const said = (await c.logs()).filter((l) => /local storage/.test(l));
    assert.strictEqual(said.length, 1, 'one line: ' + (await c.logs()).join(' | '));
    await c.close();
  });

  for (const scene of GOLDEN_SCENES) {
    test(`golden page ${scene}, within ${GOLDEN_PER_MILLE[name]} per mille`, { timeout: 300000, skip: cannot('golden') }, async (t) => {
      const c = await engine().newCourse({ real: true });
      const rows = (await c.state()).statuses.length;
      await c.evaluate((n) => localStorage.setItem('wetterkurs/WorkState.dat', '9999' + '0'.repeat(n - 4)), rows);
      await c.reload();
      await c.start();
      await c.waitState((s) => s.clipPage === '0500' && !s.narration.playing, 'the main menu', 90000);
      await scenes[scene](c);
      await new Promise((r) => setTimeout(r, 300));
      const d = await c.evaluate(() => {
        const cv = document.getElementById('stage');
        const px = cv.getContext('2d').getImageData(0, 0, cv.width, cv.height);
        return { width: px.width, height: px.height, data: Array.from(px.data) };
      });
      const fresh = { width: d.width, height: d.height, rgba: Uint8Array.from(d.data) };
      const golden = png.decode(fs.readFileSync(path.join(GOLDEN, scene + '.png')));
      const { missing, limit } = compare(`${name}_${scene}`, golden, fresh, GOLDEN_PER_MILLE[name]);
      t.diagnostic(`${missing} unmatched pixels, at most ${Math.floor(limit)}`);
      assert.ok(missing <= limit, `${scene}: ${missing} pixels without a match (at most ${Math.floor(limit)})`);
      await c.close();
    });
  }
});
