// The guard of every browser test: a test whose page asks another address
// fails, naming the address, and the request never left the browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFile } = require('child_process');
const path = require('path');

test('a test whose page asks another address fails, naming it; the others pass', async () => {
  const fixture = path.join(__dirname, 'fixtures', 'outside_request.test.js');
  // A run of its own, not a part of this one.
  const env = { ...process.env };
  delete env.NODE_TEST_CONTEXT;
  const { code, out } = await new Promise((resolve) => {
    execFile(process.execPath, ['--test', '--test-reporter=tap', fixture], { env, timeout: 120000 }, (err, stdout, stderr) => {
      resolve({ code: err ? err.code : 0, out: stdout + stderr });
    });
  });
  assert.notStrictEqual(code, 0, 'the fixture run failed\n' + out);
  assert.match(out, /requests to outside addresses: GET https:\/\/example\.org\/wetterkurs-probe\.html/);
  assert.match(out, /^# pass 1$/m, out);
  assert.match(out, /^# fail 1$/m, out);
  assert.match(out, /not ok \d+ - a page that asks another address/);
});
