#include "console/console.h"
#include "console/console_extensions.h"
#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"

namespace wk {

void registerMenuConsole() {
  static bool done = false;
  if (done) return;
  done = true;
  // The index panel at a glance: where it stands, whether it slides, and
  // which rows its tree shows.
  Console::addStateField([](Console& console, Json& j) {
    auto& menu = console.screen().indexMenu;
    j.key("indexPanel").begin();
    j.field("visible", menu && menu->isVisible());
    j.field("x", menu ? menu->x : 0.0);
    j.field("sliding", menu && menu->sliding());
    j.strings("rows", menu ? menu->drawnTargets() : std::vector<std::string>{});
    j.end();
  });
}

}  // namespace wk
