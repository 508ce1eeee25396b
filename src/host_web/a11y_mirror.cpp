/*
 * Hands the accessibility tree to the page and carries a reader's requests back. sync() sends the
 * nodes as JSON when the generation differs from the last one sent; activate() and focus() act on
 * the source, then sync at once. Announcements go straight out through the listener.
 */
#include "host_web/a11y_mirror.h"

#include "console/json.h"
#include "host_web/web_glue.h"

namespace wk::web {

using platform::AccessibleNode;

A11yMirror::A11yMirror(platform::AccessibilitySource& source) : source_(source) {
  source_.setAnnouncementListener([](const std::string& text) { wk_a11y_announce(text.c_str()); });
  source_.setEnabled(true);
}

// The source is only referenced and must outlive the mirror; clearing the listener ends the
// announcements.
A11yMirror::~A11yMirror() { source_.setAnnouncementListener(nullptr); }

void A11yMirror::sync() {
  unsigned long long g = source_.generation();
  if (g == shown_) return;
  shown_ = g;
  wk_a11y_update(toJson(source_.nodes()).c_str());
}

bool A11yMirror::activate(int id) {
  for (const auto& n : source_.nodes()) {
    if (n.id != id) continue;
    // The lowest action is what a press means: pick up, else drop, else activate.
    unsigned action = n.actions & (~n.actions + 1);
    // Actions 6 (binary 110) leave 2, the lowest set bit; a node without actions leaves 0.
    if (action == 0) return false;
    bool done = source_.perform(id, action);
    sync();
    return done;
  }
  return false;
}

bool A11yMirror::focus(int id) {
  bool done = source_.focus(id);
  sync();
  return done;
}

std::string A11yMirror::toJson(const std::vector<AccessibleNode>& nodes) {
  Json j;
  j.beginArray();
  for (const auto& n : nodes) {
    j.begin();
    j.field("id", n.id).field("parent", n.parent).field("role", platform::roleName(n.role));
    j.field("name", n.name).field("value", n.value).field("description", n.description);
    j.field("states", n.states).field("actions", n.actions);
    j.key("bounds").beginArray().value(n.bounds.x).value(n.bounds.y).value(n.bounds.width).value(n.bounds.height);
    j.endArray();
    j.end();
  }
  j.endArray();
  return j.str();
}

}  // namespace wk::web
