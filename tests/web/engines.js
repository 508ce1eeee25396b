// The course in the engines a tablet uses besides Chromium: Firefox (Debian's
// firefox-esr through puppeteer-core and WebDriver BiDi) and WebKit (Debian's
// WebKitWebDriver and its MiniBrowser under Xvfb, through selenium-webdriver),
// and Chromium beside them (playwright-core) for side-by-side figures. One
// small driver a engine, with the same few calls.
//
// WebDriver classic has no script before the page's own and no console
// capture, so the site is served from a copy whose page loads test_init.js
// first (for every engine alike): it keeps the console's lines, the sounds
// that really played and what the page's policy refused, and runs the set-up
// named in the address (?init=NAME). Every narration there is the short
// recording, so pages free their buttons within a second.
//
// Nothing leaves the machine: every engine's proxy is a local one that
// records what it is asked and refuses it (names are then resolved by no
// one), Firefox's requests to other addresses are refused in the browser as
// well, and a test with a recorded request fails naming it.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const { courseConsole } = require('./course_console');

const SITE_DIR = process.env.WK_SITE_DIR || path.join(__dirname, '../../build-web/site');
const ROOT = path.join(__dirname, '../..');
const FIXTURES = path.join(__dirname, 'fixtures');
const ENGINES = ['chromium', 'firefox', 'webkit'];
// WebKitGTK's window counts its toolbar in.
const WEBKIT_TOOLBAR = 38;

// A local proxy that records every request it gets and refuses it.
async function startRefusingProxy() {
  const asked = [];
  const server = http.createServer((req, res) => {
    asked.push(`${req.method} ${req.url}`);
    res.writeHead(403, { 'content-type': 'text/plain' });
    res.end('refused by the test proxy');
  });
  server.on('connect', (req, socket) => {
    asked.push(`CONNECT ${req.url}`);
    socket.end('HTTP/1.1 403 Forbidden\r\n\r\n');
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { port: server.address().port, asked, close: () => new Promise((r) => server.close(r)) };
}

// A course page that loads test_init.js (beside it) before its own scripts.
function withTestInit(page) {
  if (!page.includes('</title>')) throw new Error('the course page: no title to put the test script after');
  return page.replace('</title>', '</title>\n<script src="test_init.js"></script>\n');
}

// The site as the engine tests serve it: links to the built site, the
// short recording for every narration, the page with test_init.js first.
function makeTestSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-engine-site-'));
  // Not the page's precompressed copies either: the server would send
  // those in its place.
  const isPage = (name) => name === 'index.html' || name.startsWith('index.html.');
  for (const name of fs.readdirSync(SITE_DIR)) {
    if (isPage(name) || name === 'Audios') continue;
    fs.symlinkSync(path.join(SITE_DIR, name), path.join(dir, name));
  }
  fs.mkdirSync(path.join(dir, 'Audios'));
  for (const name of fs.readdirSync(path.join(SITE_DIR, 'Audios'))) {
    fs.symlinkSync(path.join(FIXTURES, 'short.mp3'), path.join(dir, 'Audios', name));
  }
  const page = fs.readFileSync(path.join(SITE_DIR, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(dir, 'index.html'), withTestInit(page));
  fs.copyFileSync(path.join(FIXTURES, 'test_init.js'), path.join(dir, 'test_init.js'));
  // real/: the same with the course's own narrations, whose cue times build
  // the golden pages up.
  const real = path.join(dir, 'real');
  fs.mkdirSync(real);
  for (const name of fs.readdirSync(SITE_DIR)) {
    if (!isPage(name)) fs.symlinkSync(path.join(SITE_DIR, name), path.join(real, name));
  }
  for (const name of ['index.html', 'test_init.js']) fs.symlinkSync(path.join(dir, name), path.join(real, name));
  return dir;
}

async function serve(dir) {
  const server = spawn('python3', [path.join(ROOT, 'tools', 'serve_web.py'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/^(http\S+)\n/);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('serve_web.py ended: ' + code)));
  });
  return { url, close: () => server.kill() };
}

const freePort = () => new Promise((resolve) => {
  const s = net.createServer();
  s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
});

// An X server of the tests' own, for WebKit (it has no headless mode).
// Without -noreset it resets whenever its last client leaves, which each
// course's browser is: the next course's browser, connecting in that moment,
// was dropped ("cannot open display"), and its driver then waited for it
// for good.
async function startXvfb() {
  const x = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve, reject) => {
    x.stdout.on('data', (d) => resolve(':' + String(d).trim()));
    x.on('exit', (code) => reject(new Error('Xvfb ended: ' + code)));
  });
  return { display, close: () => x.kill() };
}

// A PulseAudio server with a null sink, so that a browser has an audio
// output to play to (without one the course rightly runs on silent clocks).
async function startPulse() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-pulse-'));
  const socket = path.join(dir, 'native');
  const pa = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--disable-shm=yes',
    '-L', 'module-null-sink', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { stdio: 'ignore', env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir } });
  for (let i = 0; i < 100 && !fs.existsSync(socket); i++) await new Promise((r) => setTimeout(r, 50));
  if (!fs.existsSync(socket)) throw new Error('pulseaudio did not start');
  return { server: 'unix:' + socket, close: () => { pa.kill(); fs.rmSync(dir, { recursive: true, force: true }); } };
}

const isLocal = (url) => /^(https?|wss?):\/\/127\.0\.0\.1(:\d+)?\//.test(url) || /^(data|blob|about):/.test(url);

// One engine: the browser, the site it is served and the guard around it.
class Engine {
  static async open(name) {
    const e = new Engine(name);
    e.proxy = await startRefusingProxy();
    e.siteDir = makeTestSite();
    e.site = await serve(e.siteDir);
    e.outside = [];
    e.courses = 0;
    const started = Date.now();
    if (name === 'chromium') await e.openChromium();
    else if (name === 'firefox') await e.openFirefox();
    else if (name === 'webkit') await e.openWebKit();
    else throw new Error('no such engine: ' + name);
    e.launchMs = Date.now() - started;
    return e;
  }

  constructor(name) { this.name = name; this.closers = []; }

  async openChromium() {
    const { launch } = require('./harness');
    this.browser = await launch();
  }

  async openFirefox() {
    const puppeteer = require('puppeteer-core');
    this.pulse = await startPulse();
    this.closers.push(() => this.pulse.close());
    const p = this.proxy.port;
    this.browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.WK_FIREFOX || '/usr/bin/firefox-esr', headless: true,
      // The settings server can be set only with this in the environment.
      env: { ...process.env, PULSE_SERVER: this.pulse.server, MOZ_REMOTE_SETTINGS_DEVTOOLS: '1' },
      extraPrefsFirefox: {
        'network.proxy.type': 1, 'network.proxy.http': '127.0.0.1', 'network.proxy.http_port': p,
        'network.proxy.ssl': '127.0.0.1', 'network.proxy.ssl_port': p, 'network.proxy.no_proxies_on': '127.0.0.1',
        'network.proxy.allow_hijacking_localhost': false, 'network.proxy.socks_remote_dns': true,
        'network.dns.disablePrefetch': true, 'network.trr.mode': 5,
        // The browser's own services ask no one (the proxy would refuse them,
        // and the tests would fail naming them).
        'services.settings.server': 'http://127.0.0.1:9/', 'network.connectivity-service.enabled': false,
        'network.captive-portal-service.enabled': false, 'browser.safebrowsing.update.enabled': false,
        'extensions.update.enabled': false, 'app.update.enabled': false, 'toolkit.telemetry.enabled': false,
        'datareporting.policy.dataSubmissionEnabled': false, 'browser.region.network.url': '',
        // Sound only after a touch, as a learner's Firefox is set: audible
        // sound blocked until the page has been touched once.
        'media.autoplay.default': 1, 'media.autoplay.blocking_policy': 0,
      },
    });
  }

  async openWebKit() {
    this.x = await startXvfb();
    this.pulse = await startPulse();
    this.closers.push(() => this.x.close(), () => this.pulse.close());
    // A first session: WebKit is there, and the launch time counts it.
    await (await this.webkitSession()).quit();
  }

  // A WebKitWebDriver and MiniBrowser of its own for each course: one
  // reused from course to course was seen to stop answering after a reload.
  async webkitSession() {
    // A driver was seen to take the new session and never answer (no
    // browser came up): such a one is ended and a fresh one tried.
    for (let attempt = 1; ; attempt++) {
      try {
        return await this.webkitSessionOnce();
      } catch (err) {
        if (attempt >= 3) throw err;
        console.error(`WebKit session, attempt ${attempt}: ${err.message}; trying a fresh driver`);
      }
    }
  }

  async webkitSessionOnce() {
    const { Builder } = require('selenium-webdriver');
    const port = await freePort();
    const env = { ...process.env, DISPLAY: this.x.display, PULSE_SERVER: this.pulse.server };
    // WK_WEBKIT_LOG=DIR keeps each driver's and browser's output there.
    const logDir = process.env.WK_WEBKIT_LOG;
    const out = logDir ? fs.openSync(path.join(logDir, `webkit-${process.pid}-${port}.log`), 'a') : 'ignore';
    const server = spawn(process.env.WK_WEBKIT_DRIVER || 'WebKitWebDriver', ['--port=' + port],
      { stdio: ['ignore', out, out], env });
    if (logDir) fs.closeSync(out);
    // Ended with the engine too, should a failed test leave its course open.
    this.closers.push(() => server.kill());
    const proxy = '127.0.0.1:' + this.proxy.port;
    for (let i = 0; ; i++) {
      try {
        let timer;
        const started = new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { args: ['--automation'] },
          proxy: { proxyType: 'manual', httpProxy: proxy, sslProxy: proxy, noProxy: ['127.0.0.1'] },
        }).build();
        // A session that comes after all is of a driver already ended.
        started.catch(() => {});
        const late = new Promise((_, reject) => {
          timer = setTimeout(() => reject(Object.assign(new Error('no new session within 30 s'), { late: true })), 30000);
        });
        const driver = await Promise.race([started, late]).finally(() => clearTimeout(timer));
        await driver.manage().setTimeouts({ script: 20000, pageLoad: 30000 });
        // Closed in time, or ended with its driver.
        driver.quit = ((quit) => async () => {
          await Promise.race([quit().catch(() => {}), new Promise((r) => setTimeout(r, 5000))]);
          server.kill();
        })(driver.quit.bind(driver));
        return driver;
      } catch (err) {
        if (err.late || i > 50) {
          server.kill();
          throw err;
        }
        await new Promise((r) => setTimeout(r, 100));
      }
    }
  }

  // The requests to other addresses since the last call, emptied.
  takeOutsideRequests() { return this.outside.splice(0).concat(this.proxy.asked.splice(0)); }

  // Options: query, init (a set-up of test_init.js), real (the course's
  // own narrations), width, height, site (the address of another server of
  // a test site, for one case of its own); path (a page of the site other than
  // the course's) with frame (the selector of its frame that holds the
  // course). Kind: a subclass of EngineCourse.
  async newCourse(options = {}, Kind = EngineCourse) {
    const c = new Kind(this, options);
    await c.open();
    return c;
  }

  async close() {
    if (this.browser) await this.browser.close().catch(() => {});
    for (const f of this.closers.reverse()) f();
    this.site.close();
    await this.proxy.close();
    fs.rmSync(this.siteDir, { recursive: true, force: true });
  }
}

// The course in one page of an engine.
class EngineCourse {
  constructor(engine, options) {
    this.engine = engine;
    this.options = options;
    this.run = ++engine.courses;
    this.width = options.width || 1024;
    this.height = options.height || 768;
  }

  url() {
    const q = new URLSearchParams(this.options.query || '');
    if (this.options.init) q.set('init', this.options.init);
    q.set('run', this.run);
    const s = q.toString();
    return (this.options.site || this.engine.site.url) + (this.options.real ? 'real/' : '') + (this.options.path || '') +
      (s ? '?' + s : '');
  }

  async open() {
    const e = this.engine;
    if (e.name === 'chromium') {
      this.context = await e.browser.newContext({ viewport: { width: this.width, height: this.height } });
      this.page = await this.context.newPage();
      await this.page.goto(this.url());
    } else if (e.name === 'firefox') {
      this.page = await e.browser.newPage();
      await this.page.setViewport({ width: this.width, height: this.height });
      await this.page.setRequestInterception(true);
      this.page.on('request', (r) => {
        if (r.isInterceptResolutionHandled()) return;
        if (isLocal(r.url())) return r.continue();
        e.outside.push(`${r.method()} ${r.url()}`);
        return r.abort('blockedbyclient');
      });
      await this.page.goto(this.url());
      if (this.options.frame) {
        const holder = await this.page.waitForSelector(this.options.frame, { timeout: 15000 });
        this.frame = await holder.contentFrame();
      }
    } else {
      this.driver = await e.webkitSession();
      await this.driver.manage().window().setRect({ width: this.width, height: this.height + WEBKIT_TOOLBAR });
      await this.driver.get(this.url());
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      // The toolbar may differ: the window is set again by what is missing.
      if (inner[0] !== this.width || inner[1] !== this.height) {
        await this.driver.manage().window().setRect({ width: 2 * this.width - inner[0],
          height: this.height + WEBKIT_TOOLBAR + (this.height - inner[1]) });
      }
      if (this.options.frame) {
        const { By, until } = require('selenium-webdriver');
        this.frame = await this.driver.wait(until.elementLocated(By.css(this.options.frame)), 15000);
        await this.driver.switchTo().frame(this.frame);
        this.inFrame = true;
      }
    }
    await this.waitFor(() => window.wetterkursFigures && window.wetterkursFigures().ready, 'the course ready', 30000);
  }

  // fn (a function, run in the course's page) with one JSON argument; its
  // JSON result.
  async evaluate(fn, arg) { return this.evaluateIn(true, fn, arg); }

  // The same in the page opened, where the course is in a frame of it.
  async evaluateTop(fn, arg) { return this.evaluateIn(!this.frame, fn, arg); }

  async evaluateIn(course, fn, arg) {
    if (this.driver) {
      // WebDriver runs scripts in the frame last switched to.
      if (this.frame && course !== this.inFrame) {
        if (course) await this.driver.switchTo().frame(this.frame);
        else await this.driver.switchTo().defaultContent();
        this.inFrame = course;
      }
      return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, arg === undefined ? null : arg);
    }
    return (course && this.frame ? this.frame : this.page).evaluate(fn, arg);
  }

  async waitFor(fn, what, timeoutMs = 15000, arg) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      let v;
      try { v = await this.evaluate(fn, arg); } catch (err) { v = undefined; }
      if (v) return v;
      if (Date.now() > end) throw new Error(`${this.engine.name}: timed out waiting for ${what}; console: ` +
        (await this.logs().catch(() => [])).join(' | '));
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  get label() { return this.engine.name; }
  async trail() { return '; console: ' + (await this.logs()).join(' | '); }

  async settled(code, timeoutMs = 15000) {
    return this.waitState((s) => s.clipPage === code && !s.narration.playing && s.buttons.includes('navMENU'),
      `page ${code} settled`, timeoutMs);
  }

  async centreOf(p) {
    const o = await this.find(p);
    if (!o.exists) throw new Error('no ' + p);
    return { x: Math.round(o.bounds[0] + o.bounds[2] / 2), y: Math.round(o.bounds[1] + o.bounds[3] / 2) };
  }

  // The start screen's tap, as a pointer's press and release on it.
  async start() {
    await this.click(this.width / 2, this.height / 2);
    await this.waitFor(() => !document.getElementById('start'), 'the start screen gone');
  }

  async click(x, y) {
    x = Math.round(x);
    y = Math.round(y);
    if (this.driver) {
      await this.driver.actions().move({ x, y, origin: 'viewport' }).press().release().perform();
    } else {
      await this.page.mouse.click(x, y);
    }
  }

  async key(name) {
    if (this.driver) {
      const { Key } = require('selenium-webdriver');
      const k = { ArrowRight: Key.ARROW_RIGHT, ArrowLeft: Key.ARROW_LEFT, Escape: Key.ESCAPE, Space: ' ', Tab: Key.TAB,
        Enter: Key.ENTER }[name] || name;
      await this.driver.actions().keyDown(k).keyUp(k).perform();
    } else {
      await this.page.keyboard.press(name);
    }
  }

  // The mouse pressed at `from`, moved to `to` in `steps` and released.
  async drag(from, to, steps = 8) {
    const at = (k) => ({ x: Math.round(from.x + (to.x - from.x) * k / steps),
      y: Math.round(from.y + (to.y - from.y) * k / steps) });
    if (this.driver) {
      let a = this.driver.actions().move({ ...at(0), origin: 'viewport' }).press();
      for (let k = 1; k <= steps; k++) a = a.move({ ...at(k), origin: 'viewport', duration: 16 });
      await a.release().perform();
    } else {
      await this.page.mouse.move(from.x, from.y);
      await this.page.mouse.down();
      await this.page.mouse.move(to.x, to.y, { steps });
      await this.page.mouse.up();
    }
  }

  // One finger from `from` to `to` in `steps` moves (engines that send touch).
  async swipe(from, to, steps = 6, stepMs = 16) { await this.fingers([from], [to], steps, stepMs); }

  // Fingers (lists of points, one a finger) from `from` to `to` in `steps`
  // moves each (engines that send touch).
  async fingers(from, to, steps = 6, stepMs = 16) {
    const at = (i, k) => [from[i].x + (to[i].x - from[i].x) * k / steps,
      from[i].y + (to[i].y - from[i].y) * k / steps];
    const touches = [];
    for (let i = 0; i < from.length; i++) touches.push(await this.page.touchscreen.touchStart(...at(i, 0)));
    for (let k = 1; k <= steps; k++) {
      await new Promise((r) => setTimeout(r, stepMs));
      for (let i = 0; i < touches.length; i++) await touches[i].move(...at(i, k));
    }
    for (const t of touches) await t.end();
  }

  async reload() {
    // WebKitWebDriver was seen to wait for good on the next call after its
    // own refresh: the page reloads itself instead.
    if (this.driver) {
      await this.driver.executeScript('window.wkTest.reloading = true; setTimeout(function () { location.reload(); }, 0);');
    }
    else await this.page.reload();
    if (this.driver) await this.waitFor(() => !window.wkTest.reloading, 'the page reloaded', 30000);
    await this.waitFor(() => window.wetterkursFigures && window.wetterkursFigures().ready, 'the course ready again', 30000);
  }

  // The console's lines, the sounds played and the policy's refusals, as
  // test_init.js keeps them.
  async logs() { return this.evaluate(() => window.wkTest ? window.wkTest.logs : []); }
  async played() { return this.evaluate(() => window.wkTest.played); }
  async refused() { return this.evaluate(() => window.wkTest.refused); }

  async close() {
    if (this.context) await this.context.close();
    else if (this.page) await this.page.close();
    else await this.driver.quit();
  }
}

Object.assign(EngineCourse.prototype, courseConsole);

function enginesWanted() {
  const want = (process.env.WK_ENGINE || process.env.WK_ENGINES || 'firefox webkit').split(/[\s,]+/).filter(Boolean);
  for (const w of want) if (!ENGINES.includes(w)) throw new Error('WK_ENGINES: no engine ' + w);
  return want;
}

// A suite of cases for each engine wanted: its browser opened before them
// and closed after them, the cases one at a time, and a case that made a
// request to an outside address failed. `body(name, engine)` declares the
// cases; `engine()` is the Engine opened for them.
function describeEngines(body) {
  const test = require('node:test');
  for (const name of enginesWanted()) {
    test.describe(`[${name}]`, { concurrency: false }, () => {
      let e;
      test.before(async () => { e = await Engine.open(name); }, { timeout: 240000 });
      test.after(async () => { if (e) await e.close(); });
      test.afterEach(() => {
        const left = e ? e.takeOutsideRequests() : [];
        if (left.length) throw new Error('requests to outside addresses: ' + left.join(', '));
      });
      body(name, () => e);
    });
  }
}

module.exports = { Engine, EngineCourse, enginesWanted, describeEngines, withTestInit, makeTestSite, serve, ENGINES };
