// The course as an installed web app on a school tablet: installable, kept
// by its service worker after the first visit, started offline, stored
// whole for offline use on request, and updated whole at the next start.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { launch, SITE } = require('./harness');

const SITE_DIR = process.env.WK_SITE_DIR;
const SOURCE_DIR = process.env.WK_SOURCE_DIR || path.join(__dirname, '..', '..');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const ready = (page) => page.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready,
  null, { timeout: 30000 });
const controlled = (page) => page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
const consoleLine = async (page, line) => {
  const out = await page.evaluate((l) => window.wetterkursConsole(l), line);
  return out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
};

// Polls an async test in the page until it holds.
async function poll(page, fn, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate(fn))) {
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await page.waitForTimeout(100);
  }
}

// A first visit whose service worker has kept the shell: the page is
// controlled, so every later start comes from the cache.
async function firstVisit(context, url = SITE) {
  const page = await context.newPage();
  await page.goto(url);
  await ready(page);
  await controlled(page);
  return page;
}

test('Chromium finds the course installable: manifest, icons and service worker', async () => {
  // In a normal profile, not an incognito context, as a learner's browser.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-install-'));
  const args = ['--disable-gpu'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, { ...launchOptions(), args });
  try {
    const page = await firstVisit(context);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(errors, [], url);
    const manifest = JSON.parse(data);
    assert.ok(manifest.id && manifest.description && manifest.categories.includes('education'));
    const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
    for (const want of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(icons.includes(want), want);
    assert.ok(manifest.screenshots.length >= 1);
    // Every file the manifest names is there.
    for (const f of [...manifest.icons, ...manifest.screenshots]) {
      const r = await page.request.get(new URL(f.src, url).href);
      assert.strictEqual(r.status(), 200, f.src);
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

function launchOptions() {
  return { executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    headless: true };
}

test('after the first visit the course starts offline; pages seen play, their narration kept', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'allow' });
  let page = await firstVisit(context);
  await page.click('#start');
  await page.waitForFunction(() => JSON.parse(window.wetterkursConsole('state')).narration.id === '1000');
  // The narration of the page played is kept for the offline start.
  await poll(page, () => caches.match('Audios/1000.mp3', { ignoreVary: true }).then((r) => !!r), 'the narration kept');
  await page.close();
  await context.setOffline(true);
  page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  await page.goto(SITE + '?offline');
  await ready(page);
  assert.strictEqual((await page.textContent('#start')).trim(), 'Zum Starten tippen');
  await page.click('#start');
  // Page 1000 was seen: the course resumes at the main menu, and page 1000
  // plays again with its narration from the cache.
  assert.strictEqual((await consoleLine(page, 'state'))[0].clipPage, '0500');
  await consoleLine(page, 'jump 1000');
  await poll(page, () => {
    const st = JSON.parse(window.wetterkursConsole('state'));
    return st.narration.playing && st.narration.id === '1000';
  }, 'the narration of page 1000 playing');
  assert.ok(!logs.some((l) => /narration .*(cannot|broke off)/.test(l)), logs.join('\n'));
  await context.close();
});

test('"store for offline" keeps every narration and film; then everything plays with the network off', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'allow' });
  const page = await firstVisit(context);
  const files = (await (await page.request.get(SITE + 'media.json')).json()).files;
  const total = files.reduce((n, f) => n + f.bytes, 0);
  await page.waitForFunction(() => window.wetterkursOffline.state().total > 0);
  assert.strictEqual((await page.evaluate(() => window.wetterkursOffline.state())).total, total, 'the size is known first');
  // The info screen's control: the size first, then the press.
  await page.click('#start');
  await consoleLine(page, 'jump 0500');
  await consoleLine(page, 'doubletap movie/info');
  const mb = (total / 1048576).toFixed(1).replace('.', ',');
  await poll(page, () => /speichern \(/.test(JSON.parse(window.wetterkursConsole('find movie/info/offlineLine')).text),
    'the offline line');
  const offer = (await consoleLine(page, 'find movie/info/offlineLine'))[0].text;
  assert.ok(offer.includes(`${mb}\u00a0MB`), offer);
  await consoleLine(page, 'click movie/info/offlineButton');
  const seen = new Set();
  for (;;) {
    const st = await page.evaluate(() => window.wetterkursOffline.state());
    seen.add(st.phase);
    if (st.phase !== 'storing') break;
    await page.waitForTimeout(20);
  }
  const done = await page.evaluate(() => window.wetterkursOffline.state());
  assert.deepStrictEqual(done, { phase: 'complete', total, stored: total });
  assert.ok(seen.has('storing'), 'progress while it loads');
  await poll(page, () => JSON.parse(window.wetterkursConsole('find movie/info/offlineLine')).text.startsWith('\u2713'),
    'the line saying the course is kept');
  await context.setOffline(true);
  // Every file answers from the cache, a range too, as a film seeks.
  const answers = await page.evaluate(async (list) => {
    const out = [];
    for (const f of list) {
      const r = await fetch(f.url);
      const part = await fetch(f.url, { headers: { range: 'bytes=100-199' } });
      out.push([f.url, r.status, (await r.arrayBuffer()).byteLength === f.bytes, part.status,
        (await part.arrayBuffer()).byteLength]);
    }
    return out;
  }, files);
  for (const [url, status, whole, partStatus, partLength] of answers) {
    assert.deepStrictEqual([status, whole, partStatus, partLength], [200, true, 206, 100], url);
  }
  // A film page offline: the film plays to its end and frees the page.
  await page.reload();
  await ready(page);
  await page.click('#start');
  await consoleLine(page, 'jump 3000');
  await page.waitForFunction(() => JSON.parse(window.wetterkursConsole('state')).buttons.includes('navNEXT'), null,
    { timeout: 30000 });
  // Removed again, the media are gone, the shell stays.
  await page.evaluate(() => window.wetterkursOffline.remove());
  await page.waitForFunction(() => window.wetterkursOffline.state().phase === 'none' &&
    window.wetterkursOffline.state().stored === 0, null, { timeout: 10000 });
  await context.close();
});

// A copy of the site served by its own server, so that a test can replace
// it with a new build under the same address.
async function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-site-'));
  fs.cpSync(SITE_DIR, dir, { recursive: true });
  const server = spawn('python3', [path.join(SOURCE_DIR, 'tools', 'serve_web.py'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => { const m = /http:\S+/.exec(String(d)); if (m) resolve(m[0]); });
    server.on('exit', () => reject(new Error('serve_web stopped')));
  });
  return { dir, url, stop: () => { server.kill(); fs.rmSync(dir, { recursive: true, force: true }); } };
}

// A new build: the module with a custom section naming its version, the
// script with a comment naming the same, and the worker made anew.
function rebuild(dir, version) {
  const wasm = path.join(dir, 'wetterkurs.wasm');
  const name = Buffer.from('wk-version');
  const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(version)]);
  fs.appendFileSync(wasm, Buffer.concat([Buffer.from([0, payload.length]), payload]));
  fs.appendFileSync(path.join(dir, 'wetterkurs.js'), `\n/* wk-version ${version} */\n`);
  execFileSync('node', [path.join(SOURCE_DIR, 'tools', 'make_service_worker.js'), dir]);
  // The packed copies of what changed go, or the server would send the old.
  for (const f of ['wetterkurs.wasm', 'wetterkurs.js', 'sw.js']) {
    for (const ext of ['.br', '.gz']) fs.rmSync(path.join(dir, f + ext), { force: true });
  }
}

// Which build the page runs: the versions named in the module and the
// script it was given.
const versions = (page) => page.evaluate(async () => {
  const js = await (await fetch('wetterkurs.js')).text();
  const mod = await WebAssembly.compile(await (await fetch('wetterkurs.wasm')).arrayBuffer());
  const section = WebAssembly.Module.customSections(mod, 'wk-version');
  return {
    js: (/wk-version (\w+)/.exec(js) || [null, 'v1'])[1],
    wasm: section.length ? new TextDecoder().decode(section[0]) : 'v1',
  };
});

test('a new build is taken whole at the next start, never mixed with the old one; the progress stays', async () => {
  const site = await siteCopy();
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'allow' });
  try {
    let page = await firstVisit(context, site.url);
    await page.click('#start');
    await consoleLine(page, 'jump 2100');
    await page.waitForFunction(() => JSON.parse(window.wetterkursConsole('state')).clipPage === '2100');
    const before = (await consoleLine(page, 'state'))[0].statuses;
    assert.deepStrictEqual(await versions(page), { js: 'v1', wasm: 'v1' });
    await page.close();

    rebuild(site.dir, 'v2');
    // The next start still runs the old build whole, while the new one is
    // fetched beside it.
    page = await context.newPage();
    await page.goto(site.url);
    await ready(page);
    assert.deepStrictEqual(await versions(page), { js: 'v1', wasm: 'v1' });
    await poll(page, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
      'the new build waiting');
    await page.close();

    // Every window closed: the start after that runs the new build whole.
    let got;
    for (let i = 0; i < 50; i++) {
      page = await context.newPage();
      await page.goto(site.url);
      await ready(page);
      got = await versions(page);
      if (got.js === 'v2' || got.wasm === 'v2') break;
      await page.close();
      await new Promise((r) => setTimeout(r, 200));
    }
    assert.deepStrictEqual(got, { js: 'v2', wasm: 'v2' });
    // The progress is kept (the start at the main menu marks that row too).
    const after = (await consoleLine(page, 'state'))[0].statuses;
    assert.ok([...before].every((d, i) => d === '0' || after[i] === d), `${before}\n${after}`);
    assert.ok(before.replace(/0/g, '').length >= 4, before);
  } finally {
    await context.close();
    site.stop();
  }
});

test('offline, a film never fetched says it needs a connection and its page is not marked seen', async () => {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'allow' });
  const page = await firstVisit(context);
  await page.click('#start');
  // Page 1000's films are fetched as it opens; cut off before they are in,
  // they would rightly fail and leave that page unmarked too.
  await poll(page, () => caches.open('wetterkurs-media').then((cache) => cache.keys()).then((keys) => {
    const films = performance.getEntriesByType('resource').map((r) => r.name).filter((n) => /\/Videos\/[^/]+$/.test(n));
    return films.length > 0 && films.every((f) => keys.some((k) => k.url === f));
  }), 'page 1000\'s films kept');
  const before = (await consoleLine(page, 'state'))[0].statuses;
  await context.setOffline(true);
  await consoleLine(page, 'jump 3000');
  await poll(page, () => JSON.parse(window.wetterkursConsole('find movie/film/filmMissing')).visible === true,
    'the note in the film\'s place');
  const note = (await consoleLine(page, 'find movie/film/filmMissing'))[0];
  assert.strictEqual(note.text, 'Dieser Film braucht eine Internetverbindung.');
  await poll(page, () => JSON.parse(window.wetterkursConsole('state')).buttons.includes('navNEXT'), 'the page freed');
  // Nothing marked: the film page and its chapter stand as before, also in
  // the progress kept.
  const s = (await consoleLine(page, 'state'))[0];
  assert.strictEqual(s.clipPage, '3000');
  assert.strictEqual(s.statuses, before);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('wetterkurs/WorkState.dat')), before);
  await context.close();
});
