#!/usr/bin/env node
// Figures of the course's start in the three engines, side by side in one
// run (not a test; prints one line a figure):
//   node bench/engines_bench.js [BUILD_WEB_DIR]
// Each engine is driven as tests/web/engines.js drives it. Per engine: the
// module's requests and bytes at a start (Resource Timing), and the first
// painted page from navigation start (median of the starts, each in a new
// page), with the steps before it that the page marks: the module in, compiled,
// instantiated, its static constructors run, main done (the course ready).
'use strict';
const path = require('path');

const root = path.join(__dirname, '..');
process.env.WK_SITE_DIR = path.resolve(process.argv[2] || path.join(root, 'build-web'), 'site');
process.env.NODE_PATH = path.join(root, 'tests', 'web', 'node_modules');
require('module').Module._initPaths();
const { Engine, EngineCourse, ENGINES } = require(path.join(root, 'tests', 'web', 'engines'));

const ROUNDS = Number(process.env.WK_BENCH_ROUNDS || 7);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// Firefox's test pages pass every request through node (the tests' guard
// against outside addresses), a round trip a request that a learner's
// Firefox does not make and that Chromium's and WebKit's test pages do not
// have. Its starts are timed both ways: as the tests open them ("firefox,
// requests held") and without the hold (its proxy settings still refuse
// whatever is not local).
async function openCourse(e, held) {
  if (e.name !== 'firefox' || held) return e.newCourse();
  const c = new EngineCourse(e, {});
  c.page = await e.browser.newPage();
  await c.page.setViewport({ width: c.width, height: c.height });
  await c.page.goto(c.url());
  return c;
}

async function oneStart(e, held) {
  const c = await openCourse(e, held);
  await c.waitFor(() => window.wkTest.paintedAt, 'the first painted page', 30000);
  const f = await c.evaluate(() => {
    const m = performance.getEntriesByType('resource').filter((r) => /wetterkurs\.wasm$/.test(r.name));
    const marks = {};
    for (const k of ['wk-compiled', 'wk-instantiated', 'wk-runtime', 'wk-ready']) {
      const e = performance.getEntriesByName(k, 'mark')[0];
      marks[k] = e ? e.startTime : NaN;
    }
    return { painted: window.wkTest.paintedAt, ready: window.wkTest.readyAt, requests: m.length,
      bytes: m.reduce((n, r) => n + (r.encodedBodySize || 0), 0), moduleEnd: m.length ? m[0].responseEnd : 0, marks };
  });
  await c.close();
  return f;
}

(async () => {
  const engines = await Promise.all(ENGINES.map((n) => Engine.open(n)));
  const HELD = 'firefox, requests held';
  const names = [...ENGINES, HELD];
  const got = Object.fromEntries(names.map((n) => [n, []]));
  try {
    // Round by round, one start in each engine, so that the machine's load
    // falls on all of them alike.
    for (let i = 0; i < ROUNDS; i++) {
      for (const e of engines) {
        got[e.name].push(await oneStart(e, false));
        if (e.name === 'firefox') got[HELD].push(await oneStart(e, true));
      }
    }
  } finally {
    await Promise.all(engines.map((e) => e.close()));
  }
  const painted = Object.fromEntries(names.map((n) => [n, median(got[n].map((f) => f.painted))]));
  for (const n of names) {
    const fs = got[n];
    const first = fs[0];
    console.log(`${n}: module ${first.requests} request(s), ${first.bytes} bytes at the first start ` +
      `(later starts: ${fs.slice(1).map((f) => f.requests).join(',')} request(s)); first painted page ` +
      `${painted[n].toFixed(0)} ms (module in ${median(fs.map((f) => f.moduleEnd)).toFixed(0)} ms, ready ` +
      `${median(fs.map((f) => f.ready)).toFixed(0)} ms; first start ${first.painted.toFixed(0)} ms)`);
    // A page without the marks (an older build) gives none.
    const step = (k) => {
      const got = fs.map((f) => f.marks[k]).filter(Number.isFinite);
      return got.length ? median(got).toFixed(0) : '-';
    };
    console.log(`${n}: module in ${median(fs.map((f) => f.moduleEnd)).toFixed(0)}, compiled ${step('wk-compiled')}, ` +
      `instantiated ${step('wk-instantiated')}, constructors run ${step('wk-runtime')}, main done ${step('wk-ready')}, ` +
      `first page painted ${painted[n].toFixed(0)} ms (medians)`);
  }
  for (const [n, limit] of [['webkit', 2.5], ['firefox', 1.3], [HELD, 1.3]]) {
    console.log(`first painted page, ${n} / chromium: ${(painted[n] / painted.chromium).toFixed(2)} (at most ${limit})`);
  }
})().catch((err) => { console.error(err); process.exit(1); });
