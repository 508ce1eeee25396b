#include "console/console.h"
#include "console/console_extensions.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"

namespace wk {

void registerCaptionConsole() {
  static bool done = false;
  if (done) return;
  done = true;
  // Whether captions are on, and what the strip shows ("" when hidden).
  Console::addStateField([](Console& console, Json& j) {
    auto& captions = console.screen().captions;
    j.key("captions").begin();
    j.field("on", captions && captions->on());
    j.field("text", captions ? captions->shownText() : std::string());
    j.end();
  });
}

}  // namespace wk
