// The desktop side of a comparison: console lines run on the headless
// course (the simulated host of the native build, or the node build where
// no native one was built), and the progress file it leaves.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function headless() {
  const root = process.env.WK_SOURCE_DIR || path.join(__dirname, '..', '..');
  const found = [process.env.WK_HEADLESS, path.join(root, 'build', 'wetterkurs'),
    path.join(root, 'build-web', 'wetterkurs-node')].find((p) => p && fs.existsSync(p));
  if (!found) throw new Error('no headless wetterkurs (set WK_HEADLESS)');
  return found;
}

// Runs the lines, on a progress file of `progress` if given; the JSON
// lines printed and the progress file's text afterwards.
function runDesktop(lines, progress) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wk-desktop-'));
  try {
    if (progress !== undefined) fs.writeFileSync(path.join(dir, 'WorkState.dat'), progress, 'latin1');
    const out = execFileSync(headless(), ['--headless', '--storage', dir],
      { input: lines.join('\n') + '\nquit\n', encoding: 'utf8' });
    const file = path.join(dir, 'WorkState.dat');
    return {
      json: out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l)),
      progress: fs.existsSync(file) ? fs.readFileSync(file, 'latin1') : '',
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { runDesktop };
