// The start screen, the tap that unlocks sound, page 1000 painted, and a
// still page that paints nothing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const near = (got, want, tol = 6) => got.slice(0, 3).every((v, i) => Math.abs(v - want[i]) <= tol);

test('the start screen holds the sound until its tap, which starts the first page narrated', async () => {
  const c = await openCourse(browser, { realNarration: true });
  const text = await c.page.textContent('#start');
  assert.strictEqual(text.trim(), 'Zum Starten tippen');
  // Under the start screen the first page is up, but no sound has started.
  await c.page.waitForTimeout(1000);
  let s = await c.state();
  assert.strictEqual(s.clipPage, '1000');
  assert.strictEqual(s.narration.playing, false);
  const played = () => c.page.evaluate(() =>
    Array.from(document.querySelectorAll('audio')).length);
  await c.start();
  s = await c.waitState((st) => st.narration.playing, 'the narration of page 1000 playing');
  assert.strictEqual(s.narration.id, '1000');
  assert.ok(!c.logs.some((l) => /did not play|cannot be played/.test(l)), c.logs.join('\n'));
  assert.strictEqual(await played(), 0, 'audio elements stay out of the page');
  await c.close();
});

test('page 1000 is painted at the device pixel ratio: header band, sheet, film tiles and their buttons', async () => {
  for (const dpr of [1, 2]) {
    const c = await openCourse(browser, { dpr });
    await c.start();
    await c.settled('1000');
    const size = await c.page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
    assert.deepStrictEqual(size, [1024 * dpr, 768 * dpr], 'one canvas pixel a device pixel');
    const cases = [
      ['header band', 500, 20, [0x1e, 0x5a, 0x9a]],
      ['sheet', 500, 130, [0xf6, 0xf8, 0xfc]],
      ['first film tile', 100, 200, [0x29, 0x33, 0x40]],
    ];
    for (const [what, x, y, want] of cases) {
      const got = await c.pixel(x, y);
      assert.ok(near(got, want, 24), `dpr ${dpr}, ${what} at ${x},${y}: ${got}`);
    }
    // White text on the first tile's button: some of its pixels are light.
    const light = await c.page.evaluate((r) => {
      const d = document.getElementById('stage').getContext('2d').getImageData(120 * r, 395 * r, 130 * r, 30 * r).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] > 200) n++;
      return n / (r * r);
    }, dpr);
    assert.ok(light > 100, `dpr ${dpr}: the button's label is drawn (${light} light pixels a CSS pixel)`);
    await c.close();
  }
});

test('a still page paints no frame', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.settled('1000');
  await c.page.waitForTimeout(500);
  const before = await c.figures();
  await c.page.waitForTimeout(2500);
  const after = await c.figures();
  assert.strictEqual(after.painted, before.painted, 'no paint without a change');
  assert.ok(after.ticks > before.ticks + 50, `the course ticks on at its frame rate (${after.ticks - before.ticks})`);
  await c.close();
});

test('the module is downloaded once a start and compiled as the engine does it fastest', async () => {
  // Streaming compilation wants application/wasm; many static hosts say
  // application/octet-stream instead, and get the compile from the whole
  // file of the same response. So does WebKit, whose streaming compile
  // holds up the page.
  const relabel = async (route) => {
    const r = await route.fetch();
    await route.fulfill({ response: r, headers: { ...r.headers(), 'content-type': 'application/octet-stream' } });
  };
  const ipad = 'Mozilla/5.0 (iPad; CPU OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
    'Version/17.5 Mobile/15E148 Safari/604.1';
  const countCompiles = () => {
    window.wkCompiles = [];
    for (const [name, kind] of [['compileStreaming', 'stream'], ['compile', 'whole file']]) {
      const real = WebAssembly[name];
      WebAssembly[name] = function () { window.wkCompiles.push(kind); return real.apply(this, arguments); };
    }
  };
  const cases = [
    ['application/wasm', [], undefined, 'stream'],
    ['plain bytes', [['**/wetterkurs.wasm', relabel]], undefined, 'whole file'],
    ['an iPad', [], ipad, 'whole file'],
  ];
  for (const [what, routes, userAgent, compile] of cases) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, userAgent });
    const asked = [];
    context.on('request', (r) => { if (/wetterkurs\.wasm$/.test(r.url())) asked.push(r.url()); });
    const c = await openCourse(browser, { routes, context, init: countCompiles });
    assert.deepStrictEqual(await c.page.evaluate(() => window.wkCompiles), [compile], `${what}: compiled once, ${compile}`);
    await c.start();
    await c.settled('1000');
    assert.ok(near(await c.pixel(500, 20), [0x1e, 0x5a, 0x9a], 24), `${what}: page 1000 painted`);
    assert.ok(!c.logs.some((l) => /pageerror|did not load/.test(l)), c.logs.join('\n'));
    assert.strictEqual(asked.length, 1, `${what}: one request for the module`);
    const timed = await c.page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => /wetterkurs\.wasm$/.test(e.name)).length);
    assert.strictEqual(timed, 1, `${what}: one download in the page's resource timing`);
    await c.close();
  }
});
