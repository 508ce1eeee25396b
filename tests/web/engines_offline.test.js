// The course in Firefox and WebKit (WK_ENGINES, as engines.test.js) as a
// tablet keeps it and as a screen reader is told it: visited once, the
// course starts with its site gone, page 1000 painted and narrated and a
// film answered from the service worker's cache, the progress kept; and
// the layer kept for screen readers passes axe-core, its controls are
// reached by Tab and act on Enter and Space, and its live region tells a
// page turn.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const { describeEngines, makeTestSite, serve } = require('./engines');

const ROOT = path.join(__dirname, '../..');
const BOUNDED = { timeout: 120000 };
const near = (got, want, tol) => got.slice(0, 3).every((v, i) => Math.abs(v - want[i]) <= tol);
const pixel = (c, x, y) => c.evaluate(([px, py]) =>
  Array.from(document.getElementById('stage').getContext('2d').getImageData(px, py, 1, 1).data), [x, y]);

// The test site on a server of its own, so that the case can take it away.
// Its worker is made anew by the build's own tool: the page served here
// loads test_init.js, which the worker must keep as well.
async function ownSite() {
  const dir = makeTestSite();
  for (const name of fs.readdirSync(dir)) if (/^sw\.js/.test(name)) fs.unlinkSync(path.join(dir, name));
  execFileSync('node', [path.join(ROOT, 'tools', 'make_service_worker.js'), dir]);
  const server = await serve(dir);
  return { url: server.url, stop: () => server.close(), remove: () => fs.rmSync(dir, { recursive: true, force: true }) };
}

// Whether anything still answers at the address.
const reachable = (url) => new Promise((resolve) => {
  const req = http.get(url, (res) => { res.resume(); resolve(true); });
  req.on('error', () => resolve(false));
  req.setTimeout(3000, () => { req.destroy(); resolve(false); });
});

// axe-core's serious and critical findings on the page as it stands.
async function axeFindings(c) {
  if (!(await c.evaluate(() => !!window.axe))) {
    // Given as the driver's own script: the page's policy allows no inline
    // one, nor eval.
    const source = fs.readFileSync(require.resolve('axe-core'), 'utf8');
    if (c.driver) await c.driver.executeScript(source);
    else await c.page.evaluate(source);
  }
  return c.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }).then((r) => r.violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));
}

// Tab pressed until the layer's control of that role whose name starts so
// has the page's focus. The focus follows the course's focus ring at its
// next picture: each press waits for the focus to move.
async function tabTo(c, role, name) {
  const seen = [];
  const focused = () => c.evaluate(() => {
    const el = document.activeElement;
    return el && el.closest('#a11y') ? { id: el.id, role: el.getAttribute('role'), name: el.getAttribute('aria-label') } : null;
  });
  let f = await focused();
  for (let i = 0; i < 30; i++) {
    const before = f ? f.id : null;
    await c.key('Tab');
    const end = Date.now() + 2000;
    do {
      await new Promise((r) => setTimeout(r, 30));
      f = await focused();
    } while ((f ? f.id : null) === before && Date.now() < end);
    seen.push(f ? `${f.role} '${f.name}'` : '(none)');
    if (f && f.role === role && (f.name || '').startsWith(name)) return;
  }
  throw new Error(`${c.engine.name}: Tab never reached the ${role} '${name}': ${seen.join(', ')}`);
}

describeEngines((name, engine) => {

  test('visited once, the course starts with its site gone: page 1000 painted and narrated, a film from the cache, ' +
    'the progress kept', BOUNDED, async () => {
    const site = await ownSite();
    let c;
    try {
      c = await engine().newCourse({ site: site.url, init: 'offline' });
      // The worker registers after the first paint and takes the open
      // page once it has kept the shell: from then on the page's fetches
      // go through it.
      await c.waitFor(() => !!navigator.serviceWorker.controller, 'the page in the worker\'s hands', 30000);
      await c.start();
      const first = await c.settled('1000');
      const row = first.currentIndex;
      assert.strictEqual(first.statuses[row], '9', 'page 1000 marked');
      // Without a decoder a film is never fetched by its element: one is
      // fetched by the page then, through the worker like any other.
      const decodes = await c.evaluate(() => document.createElement('video').canPlayType('video/mp4; codecs="avc1.4D401F"'));
      if (!decodes) await c.evaluate(() => fetch('Videos/1002.mp4').then((r) => r.arrayBuffer()).then(() => true));
      const film = '1002.mp4';
      await c.waitFor((f) => caches.open('wetterkurs-media').then((cache) => cache.keys())
        .then((keys) => keys.map((k) => k.url.replace(/^.*\//, '')))
        .then((names) => names.includes('1000.mp3') && names.includes(f)),
      'the narration and a film of page 1000 kept', 20000, film);

      site.stop();
      for (let i = 0; i < 50 && await reachable(site.url); i++) await new Promise((r) => setTimeout(r, 100));
      assert.strictEqual(await reachable(site.url), false, 'the site is gone');
      await c.reload();
      assert.ok(await c.evaluate(() => !!navigator.serviceWorker.controller), 'started by the worker');
      assert.match(await c.evaluate(() => document.getElementById('start').textContent.trim()), /Zum Starten tippen/);
      await c.start();
      const resumed = await c.waitState((st) => st.clipPage !== '', 'the course after the restart');
      assert.strictEqual(resumed.clipPage, '0500', 'a course visited before opens at the main menu');
      assert.strictEqual(resumed.statuses[row], '9', 'the mark of page 1000 kept');
      const since = await c.evaluate(() => window.wkTest.played.length);
      await c.console('jump 1000');
      await c.waitFor((n) => window.wkTest.played.slice(n).some((p) => p.file === '1000.mp3'),
        'the narration of 1000 played offline', 15000, since);
      await c.settled('1000');
      for (const [what, x, y, want] of [['header band', 500, 20, [0x1e, 0x5a, 0x9a]], ['sheet', 500, 130, [0xf6, 0xf8, 0xfc]]]) {
        const got = await pixel(c, x, y);
        assert.ok(near(got, want, 24), `${what} at ${x},${y}: ${got}`);
      }
      if (decodes) {
        // The learner taps "Film 1 mit Ton": it plays on from the cache.
        await c.evaluate(() => {
          const play = HTMLMediaElement.prototype.play;
          window.wkFilms = [];
          HTMLMediaElement.prototype.play = function () {
            if (/\.mp4$/.test(this.currentSrc || this.src)) window.wkFilms.push(this);
            return play.call(this);
          };
        });
        const button = await c.centreOf('movie/animation/buttons/_1002');
        await c.click(button.x, button.y);
        await c.waitFor((f) => window.wkFilms.some((v) => v.currentSrc.endsWith('/' + f) && v.currentTime > 1.5),
          'film 1002 a second and a half in, offline', 15000, film);
      }
      // A film as its element asks for it, a range of it, from the cache.
      const part = await c.evaluate((f) => fetch('Videos/' + f, { headers: { range: 'bytes=100-199' } })
        .then((r) => r.arrayBuffer().then((b) => [r.status, b.byteLength])), film);
      assert.deepStrictEqual(part, [206, 100], film + ' answered from the cache');
      const logs = await c.logs();
      assert.ok(!logs.some((l) => /narration .*(cannot|broke off)|pageerror|did not load/.test(l)), logs.join(' | '));
    } finally {
      if (c) await c.close();
      site.stop();
      site.remove();
    }
  });

  test('axe-core finds nothing serious on the start screen, a lesson page and an exercise', BOUNDED, async () => {
    const c = await engine().newCourse();
    assert.deepStrictEqual(await axeFindings(c), [], 'the start screen');
    await c.start();
    await c.settled('1000');
    // Each page with a control of it that the layer must hold first.
    for (const [code, role, label] of [['2100', 'button', 'Weiter'], ['2400', 'radio', 'Troposphäre']]) {
      await c.console('jump ' + code);
      await c.settled(code);
      await c.waitFor(([r, l]) => [...document.querySelectorAll(`#a11y [role=${r}]`)]
        .some((el) => (el.getAttribute('aria-label') || '').startsWith(l)), `the ${role} '${label}' in the layer`, 15000,
      [role, label]);
      assert.deepStrictEqual(await axeFindings(c), [], 'page ' + code);
    }
    await c.close();
  });

  test('Tab reaches the layer\'s controls, Enter turns the page and the live region tells it, Space checks an option, ' +
    'a reader\'s press judges it',
    BOUNDED, async () => {
      const c = await engine().newCourse();
      await c.start();
      await c.settled('1000');
      // Every text the live region takes is kept, as a reader hears it.
      await c.evaluate(() => {
        const live = document.getElementById('a11y-live');
        window.wkHeard = [];
        new MutationObserver(() => { if (live.textContent) window.wkHeard.push(live.textContent); })
          .observe(live, { childList: true, characterData: true, subtree: true });
      });
      const told = (code) => c.waitFor((k) => window.wkHeard.find((t) => t.includes(`(Seite ${k})`)),
        `page ${code} told`, 10000, code);
      await c.console('jump 2100');
      await c.settled('2100');
      assert.match(await told('2100'), /^Neue Seite: /);
      await tabTo(c, 'button', 'Weiter');
      await c.key('Enter');
      const s = await c.waitState((st) => st.clipPage !== '2100', 'the page after 2100');
      assert.strictEqual(s.buttonClicked, 'navNEXT');
      assert.match(await told(s.clipPage), /^Neue Seite: /);
      await c.console('jump 2400');
      await c.settled('2400');
      await tabTo(c, 'radio', 'Troposphäre');
      await c.key(' ');
      await c.waitFor(() => {
        const el = document.activeElement;
        return el && el.getAttribute('role') === 'radio' && el.getAttribute('aria-checked') === 'true';
      }, 'the option checked', 5000);
      assert.strictEqual((await c.state()).clipPage, '2400', 'Space on an option turns no page');
      // A reader's own press (VoiceOver's double tap) is a click on the
      // element, which only the layer hears: NEXT judges the answer.
      await c.waitFor(() => {
        const next = document.querySelector('#a11y [role=button][aria-label="Weiter"]:not([aria-disabled])');
        if (next) next.click();
        return !!next;
      }, 'NEXT offered once an option is checked', 10000);
      await c.waitState((st) => st.exercise.evaluated, 'the answer judged', 10000);
      await c.close();
    });
});
