// The golden scenes and the picture comparison themselves.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const png = require('./png');
const { scenes, SCENE_LIST, compare, GOLDEN, OUT } = require('./golden_scenes');

test('every golden image has a scene, and every scene a browser test file of its group', () => {
  const goldens = fs.readdirSync(GOLDEN).filter((f) => f.endsWith('.png')).map((f) => f.slice(0, -4)).sort();
  assert.deepStrictEqual(Object.keys(scenes).sort(), goldens);
  for (const scene of SCENE_LIST) {
    assert.ok(fs.existsSync(path.join(__dirname, `golden_${scene.group}.test.js`)),
      `${scene.name}: no golden_${scene.group}.test.js runs its group`);
  }
});

test('the comparison tells two different pages apart', () => {
  const a = png.decode(fs.readFileSync(path.join(GOLDEN, 'main_menu.png')));
  const b = png.decode(fs.readFileSync(path.join(GOLDEN, 'index_panel.png')));
  const { missing, limit } = compare('self-check', a, b);
  assert.ok(missing > limit, `${missing} unmatched pixels`);
  fs.rmSync(path.join(OUT, 'self-check.png'), { force: true });
  fs.rmSync(path.join(OUT, 'self-check.diff.png'), { force: true });
});
