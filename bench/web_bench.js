#!/usr/bin/env node
// Figures of the web build, each measured side by side with its yardstick in
// one run (not a test; prints one line a figure):
//   node bench/web_bench.js [BUILD_WEB_DIR] [NATIVE_BUILD_DIR]
// The site must be built (tools/build_web.sh); the native build is the one
// with the headless console (build/).
'use strict';
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const root = path.join(__dirname, '..');
const web = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const native = path.resolve(process.argv[3] || path.join(root, 'build'));
const site = path.join(web, 'site');
process.env.NODE_PATH = path.join(root, 'tests', 'web', 'node_modules');
require('module').Module._initPaths();
let harness;

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const kb = (n) => (n / 1024).toFixed(0) + ' KB';

function transfer() {
  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  const js = gz('wetterkurs.js'), wasm = gz('wetterkurs.wasm');
  console.log(`transfer (gzip): wetterkurs.js ${kb(js)} + wetterkurs.wasm ${kb(wasm)} = ${kb(js + wasm)} (at most 500 KB)`);
}

// A bare page: a trivial WebAssembly module and one canvas frame.
function writeBare() {
  const dir = path.join(site, 'bench');
  fs.mkdirSync(dir, { recursive: true });
  // (module (func (export "f") (result i32) i32.const 42))
  fs.writeFileSync(path.join(dir, 'bare.wasm'), Buffer.from('0061736d010000000105016000017f03020100070501016600000a06010400412a0b', 'hex'));
  // The script in a file of its own: the site's policy allows no inline code.
  fs.writeFileSync(path.join(dir, 'bare.html'), '<!DOCTYPE html><canvas id="c" width="1024" height="768"></canvas>' +
    '<script src="bare.js"></script>\n');
  fs.writeFileSync(path.join(dir, 'bare.js'), `WebAssembly.instantiateStreaming(fetch('bare.wasm')).then(function (m) {
  requestAnimationFrame(function () {
    var x = document.getElementById('c').getContext('2d');
    x.fillStyle = '#357'; x.fillRect(0, 0, 1024, 768 * m.instance.exports.f() / 42);
    requestAnimationFrame(function () { window.firstPaint = performance.now(); });
  });
});
`);
}

// The floor under the course's first paint: the same page, module and fonts,
// but the course never runs; one canvas frame is painted once the module is
// ready, as the bare page does.
function writeModuleOnly() {
  const page = fs.readFileSync(path.join(site, 'web_page.js'), 'utf8');
  const hook = 'postRun: [function () {';
  if (!page.includes(hook)) throw new Error('web_page.js: no postRun to hook the floor page into');
  fs.writeFileSync(path.join(site, 'bench', 'module_only.js'), page.replace(hook, `noInitialRun: true,
    onRuntimeInitialized: function () {
      requestAnimationFrame(function () {
        var x = canvas.getContext('2d');
        x.fillStyle = '#357'; x.fillRect(0, 0, canvas.width, canvas.height);
        requestAnimationFrame(function () { window.firstPaint = performance.now(); });
      });
    },
    ${hook}`).replace("s.src = 'wetterkurs.js'", "s.src = '../wetterkurs.js'")
    .replace(/fetch\('wetterkurs.wasm'/g, "fetch('../wetterkurs.wasm'"));
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8')
    .replace(/(href|src)="(?!https?:|data:)([^"]+)"/g, (m, a, v) => `${a}="../${v}"`)
    .replace(/url\((fonts\/[^)]+)\)/g, 'url(../$1)')
    .replace('src="../web_page.js"', 'src="module_only.js"');
  fs.writeFileSync(path.join(site, 'bench', 'module_only.html'), html);
}

async function firstPaint(browser, url) {
  const times = { course: [], bare: [], module: [] };
  for (let i = 0; i < 9; i++) {
    for (const which of ['bare', 'module', 'course']) {
      const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      const page = await ctx.newPage();
      if (which === 'course') {
        // The start tap as soon as the page takes it; the first page painted
        // after it (the frame after the tap's).
        await page.addInitScript(() => {
          const poll = () => {
            const f = window.wetterkursFigures && window.wetterkursFigures();
            if (f && f.ready && !f.started) document.getElementById('start').dispatchEvent(new PointerEvent('pointerup', { bubbles: true }));
            if (f && f.started && f.painted >= 1) { window.firstPaint = performance.now(); return; }
            requestAnimationFrame(poll);
          };
          requestAnimationFrame(poll);
        });
        await page.goto(url);
      } else {
        await page.goto(url + (which === 'bare' ? 'bench/bare.html' : 'bench/module_only.html'));
      }
      page.on('pageerror', (e) => console.error(which, e.message));
      await page.waitForFunction(() => window.firstPaint, null, { timeout: 30000 });
      times[which].push(await page.evaluate(() => window.firstPaint));
      await ctx.close();
    }
  }
  const c = median(times.course), b = median(times.bare), m = median(times.module);
  console.log(`first painted page: ${c.toFixed(0)} ms from navigation start; bare wasm page ${b.toFixed(0)} ms; ratio ${(c / b).toFixed(2)} (at most 1.5)`);
  console.log(`  floor: the course's page and module loaded, the course not run: ${m.toFixed(0)} ms, ${(m / b).toFixed(2)} x the bare page`);
}

async function paintCost(browser) {
  const c = await harness.openCourse(browser);
  await c.start();
  // The page's clock has a tenth of a millisecond's grain, as fine as a
  // whole paint: each sample times ten paints, each read back.
  await c.page.evaluate(() => {
    window.wkBatchMedian = (paint, ctx) => {
      const samples = [];
      for (let k = 0; k < 21; k++) {
        const a = performance.now();
        for (let i = 0; i < 10; i++) { paint(); ctx.getImageData(0, 0, 1, 1); }
        samples.push((performance.now() - a) / 10);
      }
      samples.sort((x, y) => x - y);
      return samples[10];
    };
  });
  const pages = ['0500', '1000', '2100', '4200', '6520', '7310'];
  let busiest = null;
  for (const code of pages) {
    await c.console('jump ' + code);
    await c.page.waitForTimeout(400);
    const m = await c.page.evaluate(() => {
      const stage = document.getElementById('stage').getContext('2d');
      const paint = () => window.Module._wk_web_repaint();
      // getImageData of one pixel waits for the canvas to be drawn.
      const ms = window.wkBatchMedian(paint, stage);
      // The floor under it: the same paint with every canvas call and
      // setting made a no-op is the module's walk and glue alone; the rest
      // is the canvas's own work on the page's calls.
      const P = CanvasRenderingContext2D.prototype;
      const kept = {};
      let calls = 0;
      for (const k of Object.getOwnPropertyNames(P)) {
        const d = Object.getOwnPropertyDescriptor(P, k);
        // What answers a question (measureText, getImageData, ...) stays.
        if (k === 'constructor' || /^(get|is|measure|create)/.test(k)) continue;
        if (typeof d.value === 'function') {
          kept[k] = d;
          P[k] = function () { calls++; };
        } else if (d.set) {
          kept[k] = d;
          Object.defineProperty(P, k, { configurable: true, get: d.get, set() { calls++; } });
        }
      }
      paint();
      const perPaint = calls;
      const walkOnly = window.wkBatchMedian(paint, { getImageData() {} });
      for (const k in kept) Object.defineProperty(P, k, kept[k]);
      return { ms, walkOnly, calls: perPaint };
    });
    if (!busiest || m.ms > busiest.ms) busiest = { code, ...m };
  }
  const yard = await c.page.evaluate(() => {
    const cv = document.createElement('canvas');
    cv.width = 1024; cv.height = 768;
    const x = cv.getContext('2d');
    return window.wkBatchMedian(() => {
      x.setTransform(1, 0, 0, 1, 0, 0);
      for (let k = 0; k < 50; k++) { x.fillStyle = `rgba(${k * 5},90,150,0.9)`; x.fillRect((k * 37) % 900, (k * 53) % 700, 120, 60); }
      x.font = '16px "wk Roboto"';
      x.fillStyle = '#000';
      for (let k = 0; k < 20; k++) x.fillText('Die Stockwerke der Atmosphäre ' + k, 20, 30 + k * 35);
    }, x);
  });
  console.log(`full paint, busiest page (${busiest.code}): median ${busiest.ms.toFixed(2)} ms; yardstick of 50 rectangles and 20 texts ${yard.toFixed(2)} ms; ratio ${(busiest.ms / yard).toFixed(2)} (at most 4 ms and 2x)`);
  const canvasOwn = busiest.ms - busiest.walkOnly;
  console.log(`  floor: the canvas's own work on the page's ${busiest.calls} calls and settings: ${canvasOwn.toFixed(2)} ms, ${(canvasOwn / yard).toFixed(2)} x the yardstick (the module's walk and glue: ${busiest.walkOnly.toFixed(2)} ms)`);
  await c.console('jump 2100');
  await c.settled('2100');
  await c.page.waitForTimeout(500);
  const before = (await c.figures()).painted;
  await c.page.waitForTimeout(10000);
  const after = (await c.figures()).painted;
  console.log(`still page (2100 settled): ${after - before} frames painted in 10 s (0 wanted)`);
  await c.close();
}

// The school tablet's figures, side by side in one run: the bytes a first
// visit moves before the first painted page (the page under the start
// screen), that page's time at 9 Mbit/s and 40 ms against the floor page
// under the same emulation, and a repeat start from the service worker with
// the network off against one with it on.
async function tabletFigures(browser, url) {
  const line = { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
  const watchPaint = () => {
    const poll = () => {
      const f = window.wetterkursFigures && window.wetterkursFigures();
      if (f && f.painted >= 1) { window.firstPaint = performance.now(); return; }
      requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
  };
  const open = async (ctx, address, emulate) => {
    const page = await ctx.newPage();
    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Network.enable');
    if (emulate) await cdp.send('Network.emulateNetworkConditions', emulate);
    await page.addInitScript(watchPaint);
    await page.goto(address);
    await page.waitForFunction(() => window.firstPaint, null, { timeout: 60000 });
    return page;
  };
  const bytes = [], course = [], floor = [];
  for (let i = 0; i < 7; i++) {
    for (const which of ['floor', 'course']) {
      const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'allow' });
      const page = await open(ctx, url + (which === 'floor' ? 'bench/module_only.html' : ''), line);
      const got = await page.evaluate(() => {
        const t = window.firstPaint;
        let n = performance.getEntriesByType('navigation')[0].transferSize;
        for (const e of performance.getEntriesByType('resource')) if (e.responseEnd <= t) n += e.transferSize;
        return { t, n };
      });
      (which === 'floor' ? floor : course).push(got.t);
      if (which === 'course') bytes.push(got.n);
      await ctx.close();
    }
  }
  const c = median(course), f = median(floor);
  console.log(`bytes before the first painted page, first visit: ${kb(median(bytes))} (at most 700 KB)`);
  console.log(`first painted page, first visit at 9 Mbit/s and 40 ms: ${c.toFixed(0)} ms; floor page ${f.toFixed(0)} ms; ratio ${(c / f).toFixed(2)} (at most 1.3)`);

  const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, serviceWorkers: 'allow' });
  const first = await open(ctx, url, null);
  await first.waitForFunction(() => navigator.serviceWorker.controller && window.wetterkursOffline.state().phase !== 'unavailable',
    null, { timeout: 60000 });
  await first.close();
  const online = [], offline = [];
  for (let i = 0; i < 9; i++) {
    for (const off of [false, true]) {
      await ctx.setOffline(off);
      const page = await open(ctx, url, off ? null : line);
      (off ? offline : online).push(await page.evaluate(() => window.firstPaint));
      await page.close();
    }
  }
  await ctx.setOffline(false);
  await ctx.close();
  const on = median(online), offl = median(offline);
  console.log(`repeat start from the service worker: offline ${offl.toFixed(0)} ms, online ${on.toFixed(0)} ms; ratio ${(offl / on).toFixed(2)} (at most 1.2)`);
}

function pageChanges() {
  // The same console script on both builds: many page changes, less a run
  // without them, so that start-up does not count.
  const codes = ['2100', '2200', '2300', '3100', '3200', '4100', '4200', '5100', '6100', '7100', '0500'];
  const many = [];
  for (let i = 0; i < 20; i++) for (const c of codes) many.push('jump ' + c, 'advance 40');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-bench-'));
  const run = (cmd, args, lines) => {
    const script = path.join(tmp, 'script.txt');
    fs.writeFileSync(script, lines.concat(['quit']).join('\n') + '\n');
    const store = fs.mkdtempSync(path.join(tmp, 'store-'));
    const a = process.hrtime.bigint();
    execFileSync(cmd, args.concat(['--headless', '--storage', store, '--content', path.join(root, 'course'), '--script', script]),
      { stdio: 'ignore', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    return Number(process.hrtime.bigint() - a) / 1e6;
  };
  const per = (cmd, args) => {
    const t = [];
    for (let i = 0; i < 3; i++) t.push((run(cmd, args, many) - run(cmd, args, ['advance 40'])) / (many.length / 2));
    return median(t);
  };
  const n = per(path.join(native, 'wetterkurs'), []);
  const w = per('node', ['--no-experimental-fetch', path.join(web, 'wetterkurs.js')]);
  console.log(`page change: wasm under node ${w.toFixed(2)} ms, native ${n.toFixed(2)} ms; ratio ${(w / n).toFixed(2)} (at most 2)`);
  fs.rmSync(tmp, { recursive: true, force: true });
}

(async () => {
  transfer();
  pageChanges();
  writeBare();
  writeModuleOnly();
  const server = spawn('python3', [path.join(root, 'tools', 'serve_web.py'), site], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((res) => server.stdout.once('data', (d) => res(d.toString().trim())));
  process.env.WK_SITE_URL = url;
  harness = require(path.join(root, 'tests', 'web', 'harness'));
  const browser = await harness.launch();
  try {
    await firstPaint(browser, url);
    await tabletFigures(browser, url);
    await paintCost(browser);
  } finally {
    await browser.close();
    server.kill();
  }
})();
