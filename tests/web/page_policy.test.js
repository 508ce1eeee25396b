// The page's strict policy: the course starts, paints at the window's size,
// plays its narration and a film, and the screen readers' mirror stays
// invisible, with the policy in force and nothing refused by it; the serve
// script sends the same policy as a header.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse, SITE } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// What the policy refused, and which sounds really played.
const WATCH = `window.refused = [];
  document.addEventListener('securitypolicyviolation', (e) =>
    window.refused.push(e.effectiveDirective + ' ' + e.blockedURI));
  window.played = [];
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    const p = play.call(this);
    const src = this.currentSrc || this.src;
    p.then(() => window.played.push(src.replace(/^.*\\//, '')), () => {});
    return p;
  };`;

const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; media-src 'self' blob:; " +
  "img-src 'self' blob: data:; connect-src 'self' https: http://127.0.0.1:* http://localhost:*; object-src 'none'; " +
  "base-uri 'none'";

test('under the strict policy the course starts, paints, plays sound and film, its mirror unseen', async () => {
  const c = await openCourse(browser, { init: WATCH });
  const meta = await c.page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
  assert.strictEqual(meta, POLICY);
  await c.start();
  await c.waitState((s) => s.clipPage === '1000' && s.narration.playing, 'page 1000 narrated');
  const look = await c.page.evaluate(() => {
    const a11y = getComputedStyle(document.getElementById('a11y'));
    const stage = document.getElementById('stage');
    return { opacity: a11y.opacity, position: a11y.position, canvas: [stage.width, stage.height],
      font: document.fonts.check('16px "wk Roboto"') };
  });
  assert.deepStrictEqual(look, { opacity: '0', position: 'fixed', canvas: [1024, 768], font: true });
  await c.console('jump 2000');
  await c.waitState((s) => s.clipPage === '2000', 'the film page');
  await c.page.waitForFunction(() => window.played.some((f) => f.endsWith('.mp4')), null, { timeout: 10000 });
  const played = await c.page.evaluate(() => window.played);
  assert.ok(played.includes('1000.mp3'), 'the narration played: ' + played);
  assert.deepStrictEqual(await c.page.evaluate(() => window.refused), [], 'nothing was refused by the policy');
  assert.ok(!c.logs.some((l) => /Content Security Policy|runs silently|cannot be played/.test(l)), c.logs.join('\n'));
  await c.close();
});

test('the serve script sends the policy with every file', async () => {
  for (const file of ['', 'web_page.js', 'wetterkurs.wasm']) {
    const r = await fetch(SITE + file);
    await r.arrayBuffer();
    assert.strictEqual(r.headers.get('content-security-policy'), POLICY, file || 'the page');
  }
});
