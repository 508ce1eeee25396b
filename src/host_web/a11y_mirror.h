#pragma once

#include <string>

#include "platform/accessible_node.h"

namespace wk::web {

// The core's accessibility tree handed to the page's DOM mirror over the
// canvas (a11y_mirror.js): the node list as one JSON array each time the
// generation moves, and every announcement as it happens. The page calls
// back with what a reader asked of a node.
class A11yMirror {
 public:
  explicit A11yMirror(platform::AccessibilitySource& source);
  ~A11yMirror();
  A11yMirror(const A11yMirror&) = delete;
  A11yMirror& operator=(const A11yMirror&) = delete;

  // Once a frame: cheap unless the tree changed.
  void sync();
  // A click, Enter or Space on a node's element: its first action.
  bool activate(int id);
  // The element of a node took the page's focus.
  bool focus(int id);

  // The nodes as the page reads them.
  static std::string toJson(const std::vector<platform::AccessibleNode>& nodes);

 private:
  platform::AccessibilitySource& source_;
  unsigned long long shown_ = ~0ull;
};

}  // namespace wk::web
