// The course as screen readers see it: one invisible element a node of the
// core's accessibility tree, laid over the canvas where the control is
// painted (touch exploration finds it there), with the node's role, name,
// state and description as ARIA; a polite live region for announcements.
// The core sends the whole list when it changed (window.wkA11y.update);
// elements are kept by node id, so the focused one stays in place.
// A click, Enter or Space on an element runs the node's action, and the
// page's focus and the course's focus ring follow each other.
(function () {
  'use strict';
  var root = document.getElementById('a11y');
  var live = document.getElementById('a11y-live');
  var elements = new Map();
  var nodes = new Map();
  var groups = [];
  // A pointer pressed on an element already went to the canvas; the one
  // click that follows it is not a reader's. Only that click is passed
  // over: a reader's press soon after (which brings no pointer press of
  // its own) is taken.
  var pointerAt = -1e9;
  var clickOfPointer = false;

  var kChecked = 1, kDisabled = 2, kExpanded = 4, kSelected = 8, kGrabbed = 16, kFocused = 32, kRight = 64,
    kWrong = 128, kExpandable = 256;
  var controls = { button: 'button', radio: 'radio', checkbox: 'checkbox', draggable: 'button',
    droptarget: 'button', combobox: 'combobox', option: 'option' };

  function has(n, s) { return (n.states & s) !== 0; }

  // What the name alone does not say, as the desktop tells it.
  function describe(n) {
    var parts = [];
    if (n.description) parts.push(n.description);
    if (n.role === 'draggable') parts.push(has(n, kGrabbed) ? 'aufgenommen' : 'zum Aufnehmen');
    if (n.role === 'droptarget') parts.push('Ablageziel');
    if (has(n, kRight)) parts.push('richtig');
    if (has(n, kWrong)) parts.push('falsch');
    return parts.join(', ');
  }

  function tagOf(n, first) {
    if (n.role === 'heading') return first ? 'h1' : 'h2';
    if (n.role === 'text') return 'p';
    return 'div';
  }

  function set(el, name, value) {
    if (value === null || value === undefined || value === '') {
      if (el.hasAttribute(name)) el.removeAttribute(name);
    } else if (el.getAttribute(name) !== String(value)) {
      el.setAttribute(name, String(value));
    }
  }

  function elementFor(n, first) {
    var tag = tagOf(n, first);
    var el = elements.get(n.id);
    if (!el || el.tagName.toLowerCase() !== tag) {
      if (el) el.remove();
      el = document.createElement(tag);
      el.id = 'wk-a11y-' + n.id;
      el.dataset.node = n.id;
      elements.set(n.id, el);
    }
    var role = controls[n.role] || (n.role === 'image' ? 'img' : n.role === 'listbox' ? 'listbox' : null);
    set(el, 'role', role);
    var control = !!controls[n.role];
    var text = n.role === 'heading' || n.role === 'text';
    if (text) {
      if (el.textContent !== n.name) el.textContent = n.name;
      set(el, 'aria-label', null);
    } else if (n.role === 'combobox') {
      // The shown choice is the combo box's value, read from its content.
      if (el.textContent !== n.value) el.textContent = n.value;
      set(el, 'aria-label', n.name);
    } else {
      if (el.textContent !== '') el.textContent = '';
      set(el, 'aria-label', n.name);
    }
    set(el, 'aria-description', describe(n));
    set(el, 'tabindex', control ? (n.actions ? '0' : '-1') : null);
    // A control that cannot be acted on now says so.
    set(el, 'aria-disabled', control && (has(n, kDisabled) || !n.actions) ? 'true' : null);
    set(el, 'aria-checked', n.role === 'radio' || n.role === 'checkbox' ? String(has(n, kChecked)) : null);
    set(el, 'aria-selected', n.role === 'option' ? String(has(n, kSelected)) : null);
    set(el, 'aria-expanded', n.role === 'combobox' || has(n, kExpandable) ? String(has(n, kExpanded)) : null);
    set(el, 'aria-haspopup', n.role === 'combobox' ? 'listbox' : null);
    // Its list, when open, names itself here.
    set(el, 'aria-controls', null);
    return el;
  }

  function place(el, n, origin) {
    var b = n.bounds;
    var s = el.style;
    var left = (b[0] - origin[0]) + 'px', top = (b[1] - origin[1]) + 'px';
    var w = Math.max(1, b[2]) + 'px', h = Math.max(1, b[3]) + 'px';
    if (s.left !== left) s.left = left;
    if (s.top !== top) s.top = top;
    if (s.width !== w) s.width = w;
    if (s.height !== h) s.height = h;
  }

  // Puts the children in order, moving only those out of place.
  function arrange(container, children) {
    for (var i = 0; i < children.length; i++) {
      if (container.children[i] !== children[i]) container.insertBefore(children[i], container.children[i] || null);
    }
    while (container.children.length > children.length) container.lastElementChild.remove();
  }

  function update(json) {
    var list = JSON.parse(json);
    var seen = new Set();
    var top = [live];
    var inside = new Map();
    var usedGroups = 0;
    var group = null, groupName = null;
    // Texts after a group's last option so far: in it only if another follows.
    var between = [];
    function close() {
      top.push.apply(top, between);
      between = [];
      group = null;
    }
    nodes = new Map();
    list.forEach(function (n, i) {
      nodes.set(n.id, n);
      seen.add(n.id);
      var el = elementFor(n, i === 0);
      var parent = nodes.get(n.parent);
      // Options live in their list; a list stands beside its combo box,
      // which names it as the list it controls.
      if (n.role === 'option' && parent && parent.role === 'listbox') {
        place(el, n, parent.bounds);
        inside.get(n.parent).push(el);
        return;
      }
      place(el, n, [0, 0, 0, 0]);
      if (n.role === 'listbox') {
        inside.set(n.id, []);
        var box = elements.get(n.parent);
        if (box) set(box, 'aria-controls', el.id);
      }
      // Options that answer one question form a group, named by it where
      // they say it; the texts between them (their labels) stand in it too.
      if (n.role === 'radio') {
        if (!group || groupName !== n.description) {
          close();
          group = groups[usedGroups] || document.createElement('div');
          groups[usedGroups++] = group;
          groupName = n.description;
          set(group, 'role', 'radiogroup');
          set(group, 'aria-label', groupName);
          inside.set(group, []);
          top.push(group);
        }
        inside.get(group).push.apply(inside.get(group), between);
        between = [];
        inside.get(group).push(el);
        return;
      }
      if (group && (n.role === 'text' || n.role === 'image')) {
        between.push(el);
        return;
      }
      close();
      top.push(el);
    });
    close();
    elements.forEach(function (el, id) {
      if (!seen.has(id)) {
        el.remove();
        elements.delete(id);
      }
    });
    groups.length = usedGroups;
    inside.forEach(function (children, key) {
      arrange(typeof key === 'number' ? elements.get(key) : key, children);
    });
    arrange(root, top);
    follow();
  }

  // The page's focus goes where the ring is, unless it is elsewhere on the
  // page (the start screen).
  function follow() {
    var focused = null;
    nodes.forEach(function (n) { if (has(n, kFocused)) focused = n; });
    if (!focused) return;
    var el = elements.get(focused.id);
    var active = document.activeElement;
    if (el && active !== el && (!active || active === document.body || root.contains(active))) {
      el.focus({ preventScroll: true });
    }
  }

  function nodeOf(target) {
    var el = target && target.closest ? target.closest('[data-node]') : null;
    return el ? nodes.get(Number(el.dataset.node)) : null;
  }

  function activate(n) {
    if (!n || !n.actions || !window.Module || !Module._wk_web_a11y_activate) return false;
    Module._wk_web_a11y_activate(n.id);
    return true;
  }

  root.addEventListener('pointerdown', function () { pointerAt = performance.now(); });
  root.addEventListener('pointercancel', function () { pointerAt = -1e9; });
  // The canvas holds the pointer, so its click lands on an ancestor of both,
  // outside the mirror: every click is looked at first on the document.
  document.addEventListener('click', function () {
    clickOfPointer = performance.now() - pointerAt < 1000;
    pointerAt = -1e9;
  }, true);
  root.addEventListener('click', function (e) {
    e.preventDefault();
    if (clickOfPointer) return;
    activate(nodeOf(e.target));
  });
  root.addEventListener('keydown', function (e) {
    if ((e.key !== 'Enter' && e.key !== ' ') || e.ctrlKey || e.altKey || e.metaKey) return;
    if (!activate(nodeOf(e.target))) return;
    e.preventDefault();
    e.stopPropagation();
  });
  root.addEventListener('focusin', function (e) {
    var n = nodeOf(e.target);
    if (n && n.actions && !has(n, kFocused) && window.Module && Module._wk_web_a11y_focus) {
      Module._wk_web_a11y_focus(n.id);
    }
  });

  // A repeated text is spoken again: the region is emptied first.
  var spoken = 0;
  function announce(text) {
    var mine = ++spoken;
    if (live.textContent === text) {
      live.textContent = '';
      setTimeout(function () { if (mine === spoken) live.textContent = text; }, 50);
    } else {
      live.textContent = text;
    }
  }

  window.wkA11y = { update: update, announce: announce };
})();
