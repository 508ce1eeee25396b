// The LMS packages made from the site: each manifest valid against the
// schema files it names (shipped beside it), one organization, item and
// SCO launching the course page, the passing score and the sequencing an
// LMS needs, and the package holding exactly the site (byte for byte, the
// launch page marked as the package's own), its folders, the manifest and
// its schema files.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const ROOT = process.env.WK_SOURCE_DIR || path.join(__dirname, '..', '..');
const SITE = process.env.WK_SITE_DIR || path.join(ROOT, 'build-web', 'site');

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

// Validates with xmllint against every schema that xsi:schemaLocation
// names, through a schema importing each of them; answers [ok, output].
function validate(dir, manifestText) {
  const loc = /xsi:schemaLocation="([^"]*)"/.exec(manifestText)[1].trim().split(/\s+/);
  assert.strictEqual(loc.length % 2, 0);
  let imports = '';
  for (let i = 0; i < loc.length; i += 2) {
    assert.ok(fs.existsSync(path.join(dir, loc[i + 1])), loc[i + 1] + ' is shipped beside the manifest');
    imports += `<xs:import namespace="${loc[i]}" schemaLocation="${loc[i + 1]}"/>\n`;
  }
  fs.writeFileSync(path.join(dir, '_named.xsd'),
    `<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">\n${imports}</xs:schema>\n`);
  fs.writeFileSync(path.join(dir, '_manifest.xml'), manifestText);
  const r = spawnSync('xmllint', ['--noout', '--schema', '_named.xsd', '_manifest.xml'], { cwd: dir, encoding: 'utf8' });
  fs.rmSync(path.join(dir, '_named.xsd'));
  fs.rmSync(path.join(dir, '_manifest.xml'));
  return [r.status === 0, r.stderr];
}

test('both packages: valid manifests, one SCO launching the course page, exactly the site inside', () => {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-scorm-'));
  try {
    const made = execFileSync('python3', [path.join(ROOT, 'tools', 'make_scorm.py'), SITE, out], { encoding: 'utf8' });
    // Offline use and the packed copies are the plain web site's alone:
    // the launch page comes without the offline script.
    const webOnly = (f) => ['sw.js', 'offline.js'].includes(f) || /\.(br|gz)$/.test(f);
    const siteLaunch = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8')
      .replace('<script src="offline.js"></script>\n', '');
    const site = filesUnder(SITE).filter((f) => !webOnly(f));
    assert.ok(site.includes('index.html') && site.includes('wetterkurs.wasm') && site.some((f) => f.startsWith('Audios/')));
    assert.ok(filesUnder(SITE).includes('sw.js'), 'the site has its service worker');
    const cases = [
      ['wetterkurs-scorm12.zip', 'scorm12', /adlcp:scormtype="sco"/, '1.2', '1.2',
        [/<item [^>]*>\s*<title>Wetterkurs<\/title>\s*<adlcp:masteryscore>80<\/adlcp:masteryscore>/]],
      ['wetterkurs-scorm2004.zip', 'scorm2004', /adlcp:scormType="sco"/, '2004 4th Edition', '2004',
        [/<\/item>\s*<imsss:sequencing>\s*<imsss:controlMode choice="true" flow="true"\/>/,
          /<imsss:primaryObjective objectiveID="[^"]+" satisfiedByMeasure="true">\s*<imsss:minNormalizedMeasure>0\.8000</,
          /<metadata>[^]*<lom xmlns="http:\/\/ltsc\.ieee\.org\/xsd\/LOM">[^]*<title><string language="de">Wetterkurs<\/string>/,
          /<general>[^]*<language>de<\/language>[^]*<description><string language="de">[^<]{40,}<\/string>/,
          /<typicalLearningTime><duration>PT\d+H<\/duration><\/typicalLearningTime>/]],
    ];
    for (const [zip, schemas, sco, schemaVersion, version, wanted] of cases) {
      const file = path.join(out, zip);
      assert.ok(made.includes(file), zip + ' made');
      const dir = path.join(out, schemas);
      execFileSync('unzip', ['-q', file, '-d', dir]);
      const manifest = fs.readFileSync(path.join(dir, 'imsmanifest.xml'), 'utf8');
      const [ok, said] = validate(dir, manifest);
      assert.ok(ok, zip + ': ' + said);
      // A broken manifest is caught: the check validates for real.
      assert.strictEqual(validate(dir, manifest.replace(sco, (m) => m.replace('="sco"', '="lesson"')))[0], false, zip);
      assert.match(manifest, new RegExp(`<schemaversion>${schemaVersion}</schemaversion>`));
      for (const tag of ['<organization ', '<item ', '<resource ']) {
        assert.strictEqual(manifest.split(tag).length - 1, 1, `${zip}: one ${tag.trim()}`);
      }
      assert.match(manifest, /<resource identifier="wetterkurs_sco" type="webcontent" [^>]*href="index.html">/);
      for (const w of wanted) assert.match(manifest, w, zip);

      const listed = [...manifest.matchAll(/<file href="([^"]*)"\/>/g)].map((m) => m[1]).sort();
      assert.deepStrictEqual(listed, site, zip + ': every site file is listed, and nothing else');
      const zipped = execFileSync('unzip', ['-Z1', file], { encoding: 'utf8' }).split('\n').filter(Boolean).sort();
      const own = ['imsmanifest.xml', ...fs.readdirSync(path.join(ROOT, 'data', 'scorm', schemas))].sort();
      const folders = [...new Set(listed.filter((f) => f.includes('/')).map((f) => f.slice(0, f.lastIndexOf('/') + 1)))];
      assert.ok(folders.length > 0);
      assert.deepStrictEqual(zipped, [...own, ...listed, ...folders].sort(),
        zip + ': the listed files, their folders, the manifest and its schemas');
      // Unix modes: folders drwxr-xr-x, files -rw-r--r--.
      const modes = execFileSync('unzip', ['-Z', file], { encoding: 'utf8' }).split('\n').filter((l) => /^[d-]/.test(l));
      assert.strictEqual(modes.length, zipped.length);
      for (const line of modes) assert.match(line, line.trim().endsWith('/') ? /^drwxr-xr-x .* unx / : /^-rw-r--r-- .* unx /);
      for (const f of listed) {
        if (f === 'index.html') continue;
        assert.ok(fs.readFileSync(path.join(dir, f)).equals(fs.readFileSync(path.join(SITE, f))), `${zip}: ${f} as in the site`);
      }
      // No service worker goes in, and nothing in it registers one.
      for (const f of listed.filter((n) => /\.(html|js)$/.test(n))) {
        const text = fs.readFileSync(path.join(dir, f), 'utf8');
        assert.ok(!/serviceWorker\s*\.\s*register|offline\.js|sw\.js/.test(text), `${zip}: ${f} registers no worker`);
      }
      // The launch page is the site's with one line more: the package's mark.
      const launchPage = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
      const mark = `<meta name="wetterkurs-lms" content="version=${version}; exit=suspend; passing=80">\n`;
      assert.strictEqual(launchPage.replace(mark, ''), siteLaunch, zip);
      assert.ok(launchPage.includes(mark), zip);
    }
    // The packaging options reach the mark and the manifests; a bad one is refused.
    const other = path.join(out, 'other');
    execFileSync('python3', [path.join(ROOT, 'tools', 'make_scorm.py'), '--passing', '70', '--exit', 'normal', SITE, other]);
    const inZip = (zip, name) => execFileSync('unzip', ['-p', path.join(other, zip), name], { encoding: 'utf8' });
    assert.match(inZip('wetterkurs-scorm12.zip', 'index.html'), /content="version=1\.2; exit=normal; passing=70"/);
    assert.match(inZip('wetterkurs-scorm12.zip', 'imsmanifest.xml'), /<adlcp:masteryscore>70</);
    assert.match(inZip('wetterkurs-scorm2004.zip', 'imsmanifest.xml'), /<imsss:minNormalizedMeasure>0\.7000</);
    const refused = spawnSync('python3', [path.join(ROOT, 'tools', 'make_scorm.py'), '--passing', '120', SITE, other],
      { encoding: 'utf8' });
    assert.notStrictEqual(refused.status, 0);
    assert.match(refused.stderr, /--passing takes a whole percentage/);
    // Made again from the same site, the packages are the same bytes.
    const again = path.join(out, 'again');
    execFileSync('python3', [path.join(ROOT, 'tools', 'make_scorm.py'), SITE, again]);
    for (const [zip] of cases) {
      assert.ok(fs.readFileSync(path.join(again, zip)).equals(fs.readFileSync(path.join(out, zip))), zip + ' reproducible');
    }
  } finally {
    fs.rmSync(out, { recursive: true, force: true });
  }
});
