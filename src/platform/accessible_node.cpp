/*
 * Gives roles and flag sets their lowercase text names. roleName maps one value, while stateNames
 * and actionNames each pass a table of bits to joinSet.
 */
#include "platform/accessible_node.h"

namespace platform {

const char* roleName(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Heading: return "heading";
    case AccessibleRole::Text: return "text";
    case AccessibleRole::Image: return "image";
    case AccessibleRole::Button: return "button";
    case AccessibleRole::Radio: return "radio";
    case AccessibleRole::Checkbox: return "checkbox";
    case AccessibleRole::Draggable: return "draggable";
    case AccessibleRole::DropTarget: return "droptarget";
    case AccessibleRole::ComboBox: return "combobox";
    case AccessibleRole::ListBox: return "listbox";
    case AccessibleRole::ListItem: return "option";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn about a role left out.
  return "text";
}

namespace {
// Names come out in table order and bits without an entry are dropped. kChecked | kRight gives
// "checked right"; 0 gives an empty string.
template <class Table>
std::string joinSet(unsigned bits, const Table& table) {
  std::string out;
  for (const auto& [bit, name] : table) {
    if ((bits & bit) == 0) continue;
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}
}  // namespace

std::string stateNames(unsigned states) {
  static const std::pair<unsigned, const char*> table[] = {
      {kChecked, "checked"}, {kDisabled, "disabled"}, {kExpanded, "expanded"}, {kSelected, "selected"},
      {kGrabbed, "grabbed"}, {kFocused, "focused"},   {kRight, "right"},       {kWrong, "wrong"},
      {kExpandable, "expandable"}};
  return joinSet(states, table);
}

std::string actionNames(unsigned actions) {
  static const std::pair<unsigned, const char*> table[] = {{kActivate, "activate"}, {kPickUp, "pickup"}, {kDrop, "drop"}};
  return joinSet(actions, table);
}

}  // namespace platform
