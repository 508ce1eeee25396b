// What every course driver shares, on top of its own `evaluate(fn, arg)`:
// console lines through the page's wetterkursConsole, and waits on the
// course's state. A driver may name itself (`label`) and add what it knows
// to a wait that timed out (`trail()`).
'use strict';

const courseConsole = {
  // Runs one console line; its JSON objects. A refused line throws.
  async console(line) {
    const out = await this.evaluate((l) => window.wetterkursConsole(l), line);
    if (out.startsWith('error:')) throw new Error(`console '${line}': ${out.trim()}`);
    return out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  },
  async state() { return (await this.console('state'))[0]; },
  async find(p) { return (await this.console('find ' + p))[0]; },
  // Polls the state until `test` holds; throws with the last state if not.
  async waitState(test, what, timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    let s;
    for (;;) {
      s = await this.state();
      if (test(s)) return s;
      if (Date.now() > end) {
        throw new Error(`${this.label ? this.label + ': ' : ''}timed out waiting for ${what}: page ${s.clipPage}, ` +
          `buttons ${s.buttons}, narration ${JSON.stringify(s.narration)}${this.trail ? await this.trail() : ''}`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  },
};

module.exports = { courseConsole };
