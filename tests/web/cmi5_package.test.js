// The cmi5 package made from the site: cmi5.xml at its root, valid against
// the course structure schema (checked with xmllint, which must also catch
// a broken one), one assignable unit launching the course page with the
// passing score as its mastery score, and the site inside byte for byte.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PUBLISHER_ID } = require('./lrs');

const ROOT = process.env.WK_SOURCE_DIR || path.join(__dirname, '..', '..');
const SITE = process.env.WK_SITE_DIR || path.join(ROOT, 'build-web', 'site');
const SCHEMA = path.join(ROOT, 'data', 'cmi5', 'CourseStructure.xsd');
const MAKE = path.join(ROOT, 'tools', 'make_cmi5.py');

function valid(dir, xml) {
  const file = path.join(dir, '_cmi5.xml');
  fs.writeFileSync(file, xml);
  const r = spawnSync('xmllint', ['--noout', '--schema', SCHEMA, file], { encoding: 'utf8' });
  fs.rmSync(file);
  return [r.status === 0, r.stderr];
}

function filesUnder(dir) {
  const out = [];
  const walk = (d) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) walk(p);
      else out.push(path.relative(dir, p).split(path.sep).join('/'));
    }
  };
  walk(dir);
  return out.sort();
}

test('the cmi5 package: a valid cmi5.xml with one assignable unit, the site inside, made the same twice', () => {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-cmi5-'));
  try {
    const zip = path.join(out, 'wetterkurs-cmi5.zip');
    assert.strictEqual(execFileSync('python3', [MAKE, SITE, out], { encoding: 'utf8' }).trim(), zip);
    const dir = path.join(out, 'unpacked');
    execFileSync('unzip', ['-q', zip, '-d', dir]);
    const xml = fs.readFileSync(path.join(dir, 'cmi5.xml'), 'utf8');
    const [ok, said] = valid(out, xml);
    assert.ok(ok, said);
    // The check validates for real: each of these breaks the structure.
    for (const [what, broken] of [
      ['an unknown moveOn', xml.replace('moveOn="CompletedOrPassed"', 'moveOn="Sometimes"')],
      ['a mastery score above 1', xml.replace(/masteryScore="[^"]*"/, 'masteryScore="80"')],
      ['no url', xml.replace(/<url>[^<]*<\/url>/, '')],
      ['no assignable unit', xml.replace(/<au [\s\S]*<\/au>/, '')],
    ]) {
      assert.strictEqual(valid(out, broken)[0], false, what);
    }
    assert.strictEqual(xml.split('<au ').length - 1, 1, 'one assignable unit');
    const au = /<au ([^>]*)>/.exec(xml)[1];
    const attr = (name) => (new RegExp(`${name}="([^"]*)"`).exec(au) || [])[1];
    assert.deepStrictEqual([attr('id'), attr('moveOn'), attr('masteryScore'), attr('launchMethod')],
      [PUBLISHER_ID, 'CompletedOrPassed', '0.8', 'AnyWindow']);
    assert.match(xml, /<url>index.html<\/url>/);
    assert.notStrictEqual(/<course id="([^"]*)"/.exec(xml)[1], PUBLISHER_ID, 'course and unit ids apart');

    // Offline use and the packed copies are the plain web site's alone.
    const site = filesUnder(SITE).filter((f) => !['sw.js', 'offline.js'].includes(f) && !/\.(br|gz)$/.test(f));
    assert.ok(site.includes('index.html') && site.includes('wetterkurs.wasm'));
    assert.deepStrictEqual(filesUnder(dir), ['cmi5.xml', ...site].sort());
    for (const f of site) {
      let want = fs.readFileSync(path.join(SITE, f));
      if (f === 'index.html') want = Buffer.from(String(want).replace('<script src="offline.js"></script>\n', ''));
      assert.ok(fs.readFileSync(path.join(dir, f)).equals(want), f + ' as in the site');
    }
    const again = path.join(out, 'again');
    execFileSync('python3', [MAKE, SITE, again]);
    assert.ok(fs.readFileSync(path.join(again, 'wetterkurs-cmi5.zip')).equals(fs.readFileSync(zip)), 'reproducible');
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
});

test('the cmi5 package: the passing percent chosen at packaging is the mastery score; a bad one is refused', () => {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-cmi5-'));
  try {
    for (const [given, written] of [['75', '0.75'], ['100', '1'], ['0', '0'], ['5', '0.05'], ['80', '0.8']]) {
      execFileSync('python3', [MAKE, '--passing', given, SITE, out]);
      const xml = execFileSync('unzip', ['-p', path.join(out, 'wetterkurs-cmi5.zip'), 'cmi5.xml'], { encoding: 'utf8' });
      assert.match(xml, new RegExp(`masteryScore="${written.replace('.', '\\.')}"`), given);
      assert.ok(valid(out, xml)[0], given);
    }
    for (const bad of ['101', '-1', '79.5', 'viel']) {
      const r = spawnSync('python3', [MAKE, '--passing', bad, SITE, out], { encoding: 'utf8' });
      assert.notStrictEqual(r.status, 0, bad);
      assert.match(r.stderr, /--passing/, bad);
    }
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
});
