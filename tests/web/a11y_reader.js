// A screen reader's view of the course, for the browser tests: the nodes of
// Chromium's own accessibility tree (through the devtools protocol) with
// their role, name, value, description and states, and a press on a node
// as a reader gives it (a click on its element, no coordinates).
'use strict';

// Words the mirror adds to a node's description, last first.
const HINTS = ['falsch', 'richtig', 'Ablageziel', 'aufgenommen', 'zum Aufnehmen'];

function plain(description) {
  const parts = description ? description.split(', ') : [];
  const hints = new Set();
  while (parts.length && HINTS.includes(parts[parts.length - 1])) hints.add(parts.pop());
  return { text: parts.join(', '), hints };
}

// A devtools or page call that gives no answer in time (a renderer that
// hangs, a protocol reply that never comes) fails, naming the call, instead
// of holding the test until its runner gives up.
const CALL_LIMIT_MS = 20000;
function bounded(promise, what, ms = CALL_LIMIT_MS) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} gave no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

class Reader {
  constructor(course) {
    this.c = course;
    this.cdp = null;
  }
  async session() {
    if (!this.cdp) this.cdp = await bounded(this.c.context.newCDPSession(this.c.page), 'a devtools session');
    return this.cdp;
  }
  // One devtools call, bounded.
  async send(method, params) {
    const cdp = await this.session();
    return bounded(cdp.send(method, params), method);
  }
  // The tree's nodes that are not ignored, in document order. A piece and
  // a drop target are buttons told apart by their description, as readers
  // hear them; role says which.
  async nodes() {
    const { nodes } = await this.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const text = (n) => {
      if (n.role && n.role.value === 'StaticText') return n.name ? n.name.value : '';
      return (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(text).join('');
    };
    // In reading order: depth first from the document.
    const ordered = [];
    const walk = (n) => {
      ordered.push(n);
      for (const id of n.childIds || []) if (byId.has(id)) walk(byId.get(id));
    };
    if (nodes.length) walk(nodes[0]);
    return ordered.filter((n) => !n.ignored && n.role).map((n) => {
      const props = {};
      for (const p of n.properties || []) props[p.name] = p.value.value;
      const { text: description, hints } = plain(n.description ? n.description.value : '');
      let role = n.role.value;
      if (role === 'button' && (hints.has('zum Aufnehmen') || hints.has('aufgenommen'))) role = 'draggable';
      if (role === 'button' && hints.has('Ablageziel')) role = 'droptarget';
      const states = [];
      if (props.checked === 'true' || props.checked === true) states.push('checked');
      if (props.expanded === true) states.push('expanded');
      if (props.expanded !== undefined) states.push('expandable');
      if (props.selected === true) states.push('selected');
      if (props.disabled === true) states.push('disabled');
      if (hints.has('aufgenommen')) states.push('grabbed');
      if (hints.has('richtig')) states.push('right');
      if (hints.has('falsch')) states.push('wrong');
      let name = n.name ? n.name.value : '';
      if (!name && (role === 'paragraph' || role === 'heading')) name = text(n);
      return { role, name, value: n.value ? String(n.value.value) : '', description, states, props,
        live: props.disabled !== true && (props.focusable === true), dom: n.backendDOMNodeId };
    });
  }
  // The page code the header names, "" for none.
  static pageOf(nodes) {
    const h = nodes.find((n) => n.role === 'heading' && n.props.level === 1);
    const m = h && /\(Seite (\d{4})\)/.exec(h.name);
    return m ? m[1] : '';
  }
  // A reader's press: the element's click, which the mirror turns into
  // the node's action.
  async press(node) {
    const { object } = await this.send('DOM.resolveNode', { backendNodeId: node.dom });
    await this.send('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
    await this.send('Runtime.releaseObject', { objectId: object.objectId });
  }
  // The id of the core's node that a node's mirror element carries: what
  // finds that element in the page.
  async elementId(node) {
    const { node: dom } = await this.send('DOM.describeNode', { backendNodeId: node.dom });
    const attrs = dom.attributes || [];
    return attrs[attrs.indexOf('data-node') + 1];
  }
  // What the live region said since the page opened (recorded by
  // RECORD_SPEECH).
  async heard() { return bounded(this.c.page.evaluate(() => window.wkHeard || []), 'reading the live region'); }
}

// An init script: every text the polite live region takes is kept.
const RECORD_SPEECH = () => {
  window.wkHeard = [];
  document.addEventListener('DOMContentLoaded', () => {
    const live = document.querySelector('[aria-live=polite]');
    if (!live) return;
    new MutationObserver(() => { if (live.textContent) window.wkHeard.push(live.textContent); })
      .observe(live, { childList: true, characterData: true, subtree: true });
  });
};

module.exports = { Reader, RECORD_SPEECH, bounded };
