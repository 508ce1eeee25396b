#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

// What a screen reader is told about the page: a flat list of nodes in
// reading order, computed once in the core for every host. A host mirrors
// the list (Qt accessibility interfaces, a DOM over the canvas) and rebuilds
// its mirror only when the generation moves.
enum class AccessibleRole {
  Heading,
  Text,
  Image,
  Button,
  Radio,
  Checkbox,
  Draggable,
  DropTarget,
  ComboBox,
  ListBox,
  ListItem,
};

// State flags, one bit each.
inline constexpr unsigned kChecked = 1u << 0;
inline constexpr unsigned kDisabled = 1u << 1;
inline constexpr unsigned kExpanded = 1u << 2;
inline constexpr unsigned kSelected = 1u << 3;
inline constexpr unsigned kGrabbed = 1u << 4;
inline constexpr unsigned kFocused = 1u << 5;
inline constexpr unsigned kRight = 1u << 6;
inline constexpr unsigned kWrong = 1u << 7;
inline constexpr unsigned kExpandable = 1u << 8;

// What a node can be asked to do, one bit each; each goes through the
// keyboard path.
inline constexpr unsigned kActivate = 1u << 0;
inline constexpr unsigned kPickUp = 1u << 1;
inline constexpr unsigned kDrop = 1u << 2;

struct AccessibleNode {
  // Stable while the object it stands for lives; never 0.
  int id = 0;
  // The node this one belongs to (a list to its combo box, an item to its
  // list), 0 for none.
  int parent = 0;
  AccessibleRole role = AccessibleRole::Text;
  std::string name;
  // The shown choice of a combo box.
  std::string value;
  // A hint beside the name: the question an option answers, a row's state.
  std::string description;
  unsigned states = 0;
  unsigned actions = 0;
  // Stage coordinates: window pixels, after the window's fit and zoom.
  Rect bounds;

  bool has(unsigned s) const { return (states & s) != 0; }
  bool operator==(const AccessibleNode&) const = default;
};

const char* roleName(AccessibleRole role);
// The set flags' names joined by spaces ("checked disabled").
std::string stateNames(unsigned states);
std::string actionNames(unsigned actions);

// The core's side that hosts read. Hosts poll generation() (cheap) and ask
// for the nodes only when it moved; announcements arrive through the
// listener as they happen.
class AccessibilitySource {
 public:
  virtual ~AccessibilitySource() = default;

  // Switches the tree on; while off nothing is computed at all.
  virtual void setEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
  virtual unsigned long long generation() = 0;
  virtual const std::vector<AccessibleNode>& nodes() = 0;
  // Answers false when the node is gone or cannot do it.
  virtual bool perform(int id, unsigned action) = 0;
  // Moves the focus ring onto a node's control, as when a reader moves its
  // own focus there; false when the node is gone or takes no focus.
  virtual bool focus(int id) = 0;

  // Speech that is not a node: a cue step's new text, feedback, a new page.
  using Listener = std::function<void(const std::string& text)>;
  void setAnnouncementListener(Listener fn) { listener_ = std::move(fn); }

 protected:
  void announceText(const std::string& text) {
    if (listener_ && !text.empty()) listener_(text);
  }

 private:
  Listener listener_;
};

}  // namespace platform
