// Shared set-up of the browser tests: Debian's chromium (from PATH, never a
// downloaded one) through playwright-core, the course opened from the site
// that run.sh serves (WK_SITE_URL), and the console function of the page.
// Nothing a test does leaves the machine: every context answers or refuses
// requests to other addresses inside the browser, names never resolve, and
// a test that made such a request fails naming it.
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { courseConsole } = require('./course_console');

const SITE = process.env.WK_SITE_URL || 'http://127.0.0.1:8765/';
const FIXTURES = path.join(__dirname, 'fixtures');
// A short recording in place of every narration, so that a page's
// narration ends within a second: the tests then wait for states, not for
// the course's real narration lengths.
const SHORT_NARRATION = fs.readFileSync(path.join(FIXTURES, 'short.mp3'));

function chromiumPath() {
  if (process.env.WK_CHROMIUM) return process.env.WK_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// The course's link pages open documents on its media server: a new tab
// gets this page in their place, so that the tests can see what it asked for.
const LINK_HOST = 'media.wetterkurs.de';
const LINK_STANDIN = '<!DOCTYPE html><title>Link</title><p>Stands in for a document of the course.</p>';
// Requests to other addresses, as "METHOD URL", until a test's end reads them.
const outside = [];

const isLocal = (url) => /^(https?|wss?):\/\/127\.0\.0\.1(:\d+)?\//.test(url);

// Every request of the context to another address is recorded; a link
// page's document is answered with the stand-in, the rest refused.
async function guard(context) {
  await context.route((url) => !isLocal(url.href), (route) => {
    const r = route.request();
    const url = new URL(r.url());
    outside.push(`${r.method()} ${r.url()}`);
    if (url.hostname === LINK_HOST && r.resourceType() === 'document' && url.pathname.endsWith('.html')) {
      return route.fulfill({ status: 200, contentType: 'text/html', body: LINK_STANDIN });
    }
    return route.abort('blockedbyclient');
  });
}

// The requests to other addresses since the last call, emptied.
function takeOutsideRequests() { return outside.splice(0); }

// Every test of a test file that uses the harness fails on a request to
// another address (a test about the guard takes its own). The bench, no
// test, reports none.
if (require.main && /\.test\.js$/.test(require.main.filename)) {
  require('node:test').afterEach(() => {
    const left = takeOutsideRequests();
    if (left.length) throw new Error('requests to outside addresses: ' + left.join(', '));
  });
}

async function launch() {
  const args = ['--autoplay-policy=user-gesture-required', '--disable-gpu',
    // No name resolves but the loopback address's, should a request pass the
    // routes (a service worker's, the browser's own).
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  // Chromium's sandbox cannot start as root (containers, CI).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  // Every context, whoever makes it, is guarded. Routes hold only where no
  // service worker fetches in the page's stead: the site's worker runs only
  // in a context that asks for it (serviceWorkers: 'allow').
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (options) => {
    const context = await newContext({ serviceWorkers: 'block', ...options });
    await guard(context);
    return context;
  };
  browser.newPage = async (options) => {
    const context = await browser.newContext(options);
    const page = await context.newPage();
    page.on('close', () => context.close().catch(() => {}));
    return page;
  };
  return browser;
}

// Opens the course in a fresh context. Options: width, height, dpr, touch,
// realNarration (keep the course's recordings), init (a script run before
// the page's own), routes ([pattern, handler] pairs), context (reuse one).
async function openCourse(browser, options = {}) {
  const context = options.context || await browser.newContext({
    viewport: { width: options.width || 1024, height: options.height || 768 },
    deviceScaleFactor: options.dpr || 1,
    hasTouch: !!options.touch,
  });
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  if (options.init) await page.addInitScript(options.init);
  // Routes added later win, so the test's own go last.
  if (!options.realNarration) {
    await page.route('**/Audios/*.mp3', (route) => shortNarration(route));
  }
  for (const [pattern, handler] of options.routes || []) await page.route(pattern, handler);
  await page.goto(SITE + (options.query || ''));
  await page.waitForFunction(() => window.wetterkursFigures && window.wetterkursFigures().ready, null,
    { timeout: 30000 });
  return new Course(page, context, logs);
}

class Course {
  constructor(page, context, logs) {
    this.page = page;
    this.context = context;
    this.logs = logs;
  }
  // The start screen's tap.
  async start() {
    await this.page.click('#start');
    await this.page.waitForSelector('#start', { state: 'detached' });
  }
  // The page's narration heard out: the buttons are free again.
  async settled(code, timeoutMs = 15000) {
    return this.waitState((s) => s.clipPage === code && !s.narration.playing && s.buttons.includes('navMENU'),
      `page ${code} settled`, timeoutMs);
  }
  async centreOf(p) {
    const o = await this.find(p);
    if (!o.exists) throw new Error('no ' + p);
    return { x: o.bounds[0] + o.bounds[2] / 2, y: o.bounds[1] + o.bounds[3] / 2 };
  }
  // The canvas pixel at CSS point (x, y): [r, g, b, a].
  async pixel(x, y) {
    return this.page.evaluate(([px, py]) => {
      const c = document.getElementById('stage');
      const r = c.width / c.getBoundingClientRect().width;
      return Array.from(c.getContext('2d').getImageData(Math.floor(px * r), Math.floor(py * r), 1, 1).data);
    }, [x, y]);
  }
  async figures() { return this.page.evaluate(() => window.wetterkursFigures()); }
  // fn run in the course's page with one argument, as an engine's course does.
  async evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async close() { await this.context.close(); }
}

// Serves the short recording.
const shortNarration = (route) => route.fulfill({ status: 200, contentType: 'audio/mpeg', body: SHORT_NARRATION });

Object.assign(Course.prototype, courseConsole);

module.exports = { launch, openCourse, Course, shortNarration, takeOutsideRequests, LINK_HOST, SITE, FIXTURES };
