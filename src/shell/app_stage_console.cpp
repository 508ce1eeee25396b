/*
 * Contributes the fit mode and the course screen's placement to the console state, looking up
 * stage and screen anew on each query.
 */
#include "console/console_extensions.h"

#include "console/console.h"
#include "course_screen/course_screen.h"
#include "shell/app_stage.h"

namespace wk {

void registerStageConsole() {
  // A repeated call must not add the field twice.
  static bool done = false;
  if (done) return;
  done = true;
  Console::addStateField([](Console& console, Json& j) {
    AppStage* stage = findAppStage(console.runtime());
    CourseScreen* screen = stage ? stage->screen() : nullptr;
    j.key("stage").begin();
    j.field("keepProportions", stage ? stage->keepProportions : true);
    // Without a screen, report scale 1 at the origin.
    j.field("scaleX", screen ? screen->scaleX : 1.0);
    j.field("scaleY", screen ? screen->scaleY : 1.0);
    j.field("x", screen ? screen->x : 0.0);
    j.field("y", screen ? screen->y : 0.0);
    j.end();
  });
}

}  // namespace wk
