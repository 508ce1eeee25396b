// Progress in the browser's local storage: kept over a reload, and a
// course that runs on when storage is blocked or fills up.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openCourse } = require('./harness');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const savingOff = (logs) => logs.filter((l) => /local storage/.test(l));

test('progress survives a reload, also one while a narration plays', async () => {
  const c = await openCourse(browser);
  await c.start();
  await c.console('jump 2100');
  const done = await c.settled('2100');
  assert.strictEqual(done.statuses[done.currentIndex], '9');
  // Reloaded in the middle of the next page's narration.
  await c.console('jump 2200');
  await c.waitState((s) => s.clipPage === '2200', 'page 2200');
  const before = await c.state();
  await c.page.reload();
  await c.page.waitForFunction(() => window.wetterkursFigures().ready);
  await c.start();
  const after = await c.waitState((s) => s.clipPage !== '', 'the course after the reload');
  // Every mark is back (the main menu, shown again, adds its own).
  assert.strictEqual(after.statuses.slice(1), before.statuses.slice(1), 'every mark is back');
  assert.strictEqual(after.clipPage, '0500', 'a resumed course opens at the main menu');
  const stored = await c.page.evaluate(() => localStorage.getItem('wetterkurs/WorkState.dat'));
  assert.ok(stored && stored.length > 0, 'the progress file lies in local storage');
  assert.deepStrictEqual(savingOff(c.logs), []);
  await c.close();
});

test('two tabs of the course keep the progress of both, and the menu of one follows the other', async () => {
  const a = await openCourse(browser);
  const b = await openCourse(browser, { context: a.context });
  await a.start();
  await b.start();
  const pagesA = ['2100', '2110', '2115', '2120'];
  const pagesB = ['3100', '3110', '3200', '3210'];
  const done = new Set();
  for (let i = 0; i < pagesA.length; i++) {
    for (const [tab, code] of [[a, pagesA[i]], [b, pagesB[i]]]) {
      await tab.console('jump ' + code);
      done.add((await tab.waitState((s) => s.clipPage === code, 'page ' + code)).currentIndex);
    }
  }
  const stored = await a.page.evaluate(() => localStorage.getItem('wetterkurs/WorkState.dat'));
  for (const i of done) assert.strictEqual(stored[i], '9', `row ${i} completed in one tab is completed in the file`);

  // The second tab waits on its main menu while the first finishes theme 21.
  await b.console('jump 0500');
  await b.waitState((s) => s.clipPage === '0500', 'the main menu');
  const badge = async () => (await b.find('movie/progress/label')).text;
  const before = await badge();
  await a.console('jump 2125');
  const a2125 = (await a.waitState((s) => s.clipPage === '2125', 'page 2125')).currentIndex;
  const seen = await b.waitState((s) => s.statuses[a2125] === '9', "the other tab's page in this tab's states");
  assert.notStrictEqual(await badge(), before, 'the progress on the menu follows');
  assert.strictEqual(seen.clipPage, '0500', 'the menu stays');
  assert.deepStrictEqual(savingOff(a.logs.concat(b.logs)), []);
  await a.close();
});

test('blocked or full storage: the course runs with saving off and says so once', async () => {
  const cases = [
    ['blocked', () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('blocked', 'SecurityError'); } });
    }],
    ['full', () => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    }],
    ['full after a while', () => {
      let writes = 0;
      const real = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (++writes > 1) throw new DOMException('full', 'QuotaExceededError');
        return real.call(this, k, v);
      };
    }],
  ];
  for (const [what, init] of cases) {
    const c = await openCourse(browser, { init });
    await c.start();
    for (const code of ['2100', '2200', '2300']) {
      await c.console('jump ' + code);
      await c.settled(code);
    }
    const s = await c.state();
    assert.strictEqual(s.statuses[s.currentIndex], '9', what + ': the marks still change in the running course');
    assert.strictEqual(savingOff(c.logs).length, 1, what + ': one line in the console: ' + c.logs.join(' | '));
    await c.close();
  }
});
