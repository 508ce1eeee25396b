// The screen reader's view in the console: `a11y` prints one JSON line per
// node and a last line with the generation and the announcements since the
// last look; `a11y activate|pickup|drop ID` acts on a node as a screen
// reader does.
#include <iostream>
#include <sstream>

#include "console/console.h"
#include "console/console_extensions.h"
#include "console/strict_number.h"
#include "course_screen/course_screen.h"
#include "shell/accessibility_tree.h"

namespace wk {

using namespace platform;

namespace {

std::vector<std::string> words(const std::string& joined) {
  std::vector<std::string> out;
  std::stringstream in(joined);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string nodeJson(const AccessibleNode& n) {
  Json j;
  j.begin();
  j.field("id", n.id);
  j.field("parent", n.parent);
  j.field("role", roleName(n.role));
  j.field("name", n.name);
  if (!n.value.empty()) j.field("value", n.value);
  if (!n.description.empty()) j.field("description", n.description);
  j.strings("states", words(stateNames(n.states)));
  j.strings("actions", words(actionNames(n.actions)));
  j.key("bounds").beginArray();
  j.value(n.bounds.x).value(n.bounds.y).value(n.bounds.width).value(n.bounds.height);
  j.endArray();
  j.end();
  return j.str();
}

}  // namespace

void registerAccessibilityConsole() {
  static bool done = false;
  if (done) return;
  done = true;
  Console::addCommand("a11y", [](Console& c, const Console::Args& a) -> std::string {
    AccessibilityTree* tree = c.screen().accessibility.get();
    if (!tree) return "the course has no accessibility tree";
    if (a.empty()) {
      // Input and timers since the last frame count too.
      tree->setEnabled(true);
      tree->refresh();
      for (const auto& n : tree->nodes()) std::cout << nodeJson(n) << "\n";
      Json j;
      j.begin();
      j.field("generation", static_cast<double>(tree->generation()));
      j.strings("announcements", tree->takeAnnouncements());
      j.end();
      std::cout << j.str() << "\n" << std::flush;
      return "";
    }
    static const std::pair<const char*, unsigned> kActions[] = {
        {"activate", kActivate}, {"pickup", kPickUp}, {"drop", kDrop}};
    // Ids are small positive numbers; anything else names no node.
    auto id = a.size() == 2 ? wholeNumber(a[1], 1u << 30) : std::nullopt;
    if (!id || *id == 0) return "usage: a11y [activate|pickup|drop ID]";
    for (const auto& [word, action] : kActions) {
      if (a[0] != word) continue;
      if (!tree->perform(static_cast<int>(*id), action)) return "node " + a[1] + " cannot " + word + " now";
      return "";
    }
    return "usage: a11y [activate|pickup|drop ID]";
  });
}

}  // namespace wk
