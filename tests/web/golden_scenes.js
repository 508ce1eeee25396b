// The golden pages painted in the browser, compared with the desktop's
// golden images: equal up to anti-aliasing and a pixel of text width. On a
// difference, the browser's picture and a diff picture (red: no match) go
// to WK_WEB_OUT. The scenes run with the course's own narration, whose cue
// times build the pages up as on the desktop; golden_*.test.js split them
// so that they run side by side.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const png = require('./png');
const { launch, openCourse } = require('./harness');
const test = require('node:test');

const GOLDEN = path.join(process.env.WK_SOURCE_DIR || path.join(__dirname, '..', '..'), 'tests', 'golden');
const OUT = process.env.WK_WEB_OUT || path.join(__dirname, 'out');
// Both pictures are first blurred over 3 x 3 pixels, which evens out how
// glyphs and edges are anti-aliased; then a pixel matches when one within
// RADIUS pixels of its place in the other picture has every channel within
// CHANNEL. A glyph drawn a fraction of a pixel apart passes; a missing mark
// or word, a wrong colour or a moved line does not.
const RADIUS = 1;
const CHANNEL = 40;
// Pixels beyond that still accepted, per mille of the picture (a word of
// 16 px text erased misses about 600 of 786,432 pixels, 0.8 per mille).
const PER_MILLE = 0.25;
// The course's narrations last up to a minute.
const LONG = 90000;

function blurred({ width: w, height: h, rgba }) {
  const out = new Uint8Array(rgba.length);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      for (let c = 0; c < 3; c++) {
        let sum = 0, n = 0;
        for (let dy = -1; dy <= 1; dy++) {
          for (let dx = -1; dx <= 1; dx++) {
            const xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
            sum += rgba[(yy * w + xx) * 4 + c];
            n++;
          }
        }
        out[(y * w + x) * 4 + c] = sum / n;
      }
      out[(y * w + x) * 4 + 3] = 255;
    }
  }
  return { width: w, height: h, rgba: out };
}

// Pixels of `a` with no match near them in `b`, marked in `diff`.
function unmatched(a, b, diff) {
  const { width: w, height: h } = a;
  let n = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = (y * w + x) * 4;
      let found = false;
      for (let dy = -RADIUS; dy <= RADIUS && !found; dy++) {
        for (let dx = -RADIUS; dx <= RADIUS && !found; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          const j = (yy * w + xx) * 4;
          found = Math.abs(a.rgba[i] - b.rgba[j]) <= CHANNEL && Math.abs(a.rgba[i + 1] - b.rgba[j + 1]) <= CHANNEL &&
            Math.abs(a.rgba[i + 2] - b.rgba[j + 2]) <= CHANNEL;
        }
      }
      if (!found) {
        n++;
        diff.rgba.set([255, 0, 0, 255], i);
      }
    }
  }
  return n;
}

// perMille: the engine's own tolerance, where it draws text otherwise.
function compare(name, golden, fresh, perMille = PER_MILLE) {
  assert.strictEqual(`${fresh.width}x${fresh.height}`, `${golden.width}x${golden.height}`, name + ': size');
  const diff = { width: golden.width, height: golden.height, rgba: new Uint8Array(golden.rgba.length) };
  for (let i = 0; i < diff.rgba.length; i += 4) {
    const g = (golden.rgba[i] + golden.rgba[i + 1] + golden.rgba[i + 2]) / 6 + 100;
    diff.rgba.set([g, g, g, 255], i);
  }
  const a = blurred(golden), b = blurred(fresh);
  const missing = unmatched(a, b, diff) + unmatched(b, a, diff);
  const limit = (perMille / 1000) * golden.width * golden.height;
  if (missing > limit) {
    fs.mkdirSync(OUT, { recursive: true });
    fs.writeFileSync(path.join(OUT, name + '.png'), png.encode(fresh));
    fs.writeFileSync(path.join(OUT, name + '.diff.png'), png.encode(diff));
  }
  return { missing, limit };
}

async function canvasPicture(c) {
  const px = await c.page.evaluate(() => {
    const cv = document.getElementById('stage');
    const d = cv.getContext('2d').getImageData(0, 0, cv.width, cv.height);
    return { width: d.width, height: d.height, data: Array.from(d.data) };
  });
  return { width: px.width, height: px.height, rgba: Uint8Array.from(px.data) };
}

// The scenes of the golden images, from the list the desktop's pictures
// are made from too (tests/golden/scenes.json, which says what its fields
// mean), played through the console with waits for the states they must
// reach where the desktop's console settles its simulated clock.
const SCENE_LIST = JSON.parse(fs.readFileSync(path.join(GOLDEN, 'scenes.json'), 'utf8')).scenes;
// Heard out, not just loading: the buttons are free again.
const afterWrongTry = (s) => s.narration.id === 'retry' && !s.narration.playing && !s.buttons.includes('navNEXT') &&
  s.buttons.includes('navMENU');
// The state each end pictures, reached after the scene's steps.
const ENDS = {
  'heard out': async () => {},
  'retry heard out': async (c, code) => {
    await c.waitState((s) => s.buttons.includes('navNEXT'), 'NEXT for the answer');
    await c.console('press navNEXT');
    await c.waitState((s) => s.clipPage === code && afterWrongTry(s), 'the retry prompt heard out', LONG);
  },
  'index panel out': async (c) => {
    await c.waitState((s) => s.indexPanel.visible && !s.indexPanel.sliding, 'the index panel out');
  },
};
// A step with its drop targets ({dropN}) turned into points just inside
// their corners.
async function withDrops(c, step) {
  let line = step;
  for (const [mark, n] of step.matchAll(/\{drop(\d+)\}/g)) {
    const o = await c.find(`movie/action/drops/drop${n}`);
    if (!o.exists) throw new Error(`no drop target ${n} for '${step}'`);
    line = line.replace(mark, `${o.bounds[0] + 3} ${o.bounds[1] + 3}`);
  }
  return line;
}
// name: plays the scene on a course standing on the main menu.
const scenes = Object.fromEntries(SCENE_LIST.map((scene) => [scene.name, async (c) => {
  if (!ENDS[scene.end]) throw new Error(`scene ${scene.name}: unknown end '${scene.end}'`);
  if (scene.page) {
    await c.console('jump ' + scene.page);
    await c.settled(scene.page, LONG);
  }
  for (const step of scene.steps || []) await c.console(await withDrops(c, step));
  await ENDS[scene.end](c, scene.page);
}]));

// Declares the tests of the scenes of one group, each in a fresh browser
// context.
function goldenTests(group) {
  const names = SCENE_LIST.filter((scene) => scene.group === group).map((scene) => scene.name);
  assert.ok(names.length > 0, `no golden scenes in group ${group}`);
  let browser;
  test.before(async () => { browser = await launch(); });
  test.after(async () => { await browser.close(); });
  for (const name of names) {
    test(`golden page ${name} in the browser`, async (t) => {
      // Laid out with the browser's own fonts, which must break every line
      // where the desktop's did. The desktop's scenes start once the first page has played its films
      // and led to the main menu, which leaves the first four rows (menu,
      // chapter 1, its theme, page 1000) completed; a course resumed with
      // that progress opens on the same main menu, a minute sooner.
      const c = await openCourse(browser, { realNarration: true });
      const rows = (await c.state()).statuses.length;
      await c.page.evaluate((n) => localStorage.setItem('wetterkurs/WorkState.dat', '9999' + '0'.repeat(n - 4)), rows);
      await c.page.reload();
      await c.page.waitForFunction(() => window.wetterkursFigures().ready);
      await c.start();
      await c.waitState((s) => s.clipPage === '0500' && !s.narration.playing, 'the main menu', LONG);
      await scenes[name](c);
      // Let the last frame be painted.
      await c.page.waitForTimeout(300);
      const fresh = await canvasPicture(c);
      const golden = png.decode(fs.readFileSync(path.join(GOLDEN, name + '.png')));
      const { missing, limit } = compare(name, golden, fresh);
      t.diagnostic(`${missing} unmatched pixels, at most ${Math.floor(limit)}`);
      assert.ok(missing <= limit, `${name}: ${missing} pixels without a match (at most ${Math.floor(limit)}); ` +
        `see ${path.join(OUT, name + '.diff.png')}`);
      await c.close();
    });
  }
}

module.exports = { scenes, SCENE_LIST, compare, goldenTests, GOLDEN, OUT };
