// The start screen says what is true: loading with a bar of the bytes, a
// tap given meanwhile remembered, "Zum Starten tippen" only once a tap
// starts the course, and a short message when the course cannot load.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, SITE, shortNarration } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// A page of the site whose module arrives only when `release` is called,
// in two halves with a pause between, so that the bar has something to show.
async function slowModule(page) {
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/wetterkurs.wasm', async (route) => {
    const r = await route.fetch();
    await held;
    await route.fulfill({ response: r });
  });
  return () => release();
}

test('while the module loads the screen says so with a bar; a tap then is kept and starts the course', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const page = await context.newPage();
  await page.route('**/Audios/*.mp3', shortNarration);
  const release = await slowModule(page);
  await page.goto(SITE);
  await page.waitForSelector('#start-progress');
  assert.strictEqual((await page.textContent('#start-text')).trim(), 'Kurs wird geladen …');
  assert.strictEqual(await page.getAttribute('#start', 'aria-busy'), 'true');
  const expected = Number(await page.getAttribute('#start-progress', 'data-bytes'));
  assert.ok(expected > 500000, `the bar knows the first page's bytes (${expected})`);
  // The learner taps at once and does not tap again.
  await page.tap('#start');
  await page.waitForTimeout(300);
  assert.ok(await page.$('#start'), 'the start screen waits for the module');
  release();
  await page.waitForSelector('#start', { state: 'detached', timeout: 30000 });
  await page.waitForFunction(() => window.wetterkursFigures().started);
  // The narration of the first page runs: the one tap was enough.
  await page.waitForFunction(() => JSON.parse(window.wetterkursConsole('state')).narration.id === '1000',
    null, { timeout: 15000 });
  await context.close();
});

test('the bar grows with the bytes of the module, and the words change once a tap will start', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // About 1.6 Mbit/s: the module takes seconds.
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 100000, uploadThroughput: 50000 });
  await page.goto(SITE, { waitUntil: 'commit' });
  await page.waitForSelector('#start-progress');
  const seen = new Set();
  for (let i = 0; i < 60; i++) {
    const v = await page.evaluate(() => {
      const b = document.getElementById('start-progress');
      return b ? b.value : -1;
    });
    if (v < 0) break;
    seen.add(Math.round(v * 20));
    await page.waitForTimeout(100);
  }
  assert.ok(seen.size >= 3, `the bar moved through several values (${[...seen]})`);
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready, null,
    { timeout: 60000 });
  assert.strictEqual((await page.textContent('#start')).trim(), 'Zum Starten tippen');
  assert.strictEqual(await page.$('#start-progress'), null, 'no bar once loaded');
  assert.strictEqual(await page.getAttribute('#start', 'aria-busy'), null);
  await context.close();
});

test('a module that cannot load leaves a short German message, and the reason in the console', async () => {
  const cases = [
    ['a server that does not have the module', (page) => page.route('**/wetterkurs.wasm',
      (route) => route.fulfill({ status: 404, contentType: 'text/html', body: '<h1>Not Found</h1>' })),
    /HTTP 404/],
    ['bytes that are no module', (page) => page.route('**/wetterkurs.wasm',
      (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not a module' })),
    /CompileError|magic|wasm/i],
    ['a page policy without wasm-unsafe-eval', async (page) => {
      await page.route(/\/(index\.html)?(\?.*)?$/, async (route) => {
        const r = await route.fetch();
        await route.fulfill({ response: r, headers: { ...r.headers(),
          'content-security-policy': "script-src 'self'; object-src 'none'" } });
      });
    }, /CompileError|Refused|unsafe-eval|Content Security Policy/i],
    ['a script that does not arrive', (page) => page.route('**/wetterkurs.js',
      (route) => route.fulfill({ status: 404, body: '' })), /wetterkurs\.js did not load/],
    // A tablet short of memory: the browser refuses the module's memory.
    ['memory that cannot be had', (page) => page.addInitScript(() => {
      WebAssembly.instantiate = () =>
        Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory'));
    }), /Out of memory/],
  ];
  for (const [what, spoil, reason] of cases) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    await spoil(page);
    await page.goto(SITE);
    await page.waitForSelector('#start.failed', { timeout: 20000 });
    assert.strictEqual((await page.textContent('#start-text')).trim(), 'Der Kurs konnte nicht geladen werden.', what);
    assert.strictEqual(await page.getAttribute('#start', 'role'), 'alert', what);
    const said = logs.filter((l) => /could not be loaded/.test(l));
    assert.strictEqual(said.length, 1, `${what}: one line in the console: ${logs.join(' | ')}`);
    assert.match(said[0], reason, what);
    // A tap does not hide the message nor start anything.
    await page.click('#start');
    assert.ok(await page.$('#start.failed'), what);
    await context.close();
  }
});

test('no film is fetched before the start tap; the gallery\'s films come after it', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  await page.route('**/Audios/*.mp3', shortNarration);
  const films = [];
  page.on('request', (r) => { if (/\/Videos\//.test(r.url())) films.push(r.url()); });
  await page.goto(SITE);
  await page.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready, null,
    { timeout: 30000 });
  await page.waitForTimeout(1500);
  assert.deepStrictEqual(films, [], 'nothing of the films before the tap');
  await page.click('#start');
  for (let i = 0; i < 50 && films.length < 6; i++) await page.waitForTimeout(100);
  const names = new Set(films.map((u) => u.replace(/.*\//, '')));
  for (const n of ['1002', '1003', '1004', '1005', '1006', '1007']) assert.ok(names.has(n + '.mp4'), `${n} after the tap`);
  await context.close();
});
