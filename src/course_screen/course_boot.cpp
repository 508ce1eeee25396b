#include "course_screen/course_boot.h"

#include "artwork/artwork.h"
#include "artwork/page_parts.h"
#include "platform/library.h"
#include "shell/app_stage.h"

namespace wk {

using namespace platform;

void registerCourse() {
  Library& library = Library::instance();
  library.clear();
  artwork::clearPageParts();
  artwork::registerArtwork(library);
  registerBehaviours(library);
}

std::shared_ptr<CourseScreen> startCourse(Runtime& runtime) {
  // The app stage listens before the screen starts, so that the first page
  // already finds the fitting in place.
  auto appStage = std::make_shared<AppStage>();
  runtime.stage().addChild(appStage);
  auto screen = std::dynamic_pointer_cast<CourseScreen>(Library::instance().create(CourseScreen::kSymbol));
  appStage->setScreen(screen);
  // Hosts need not announce the window's size at start-up: fit once now.
  appStage->scale();
  return screen;
}

CourseScreen* findCourseScreen(Runtime& runtime) {
  for (const auto& c : runtime.stage().children()) {
    if (auto* s = dynamic_cast<CourseScreen*>(c.get())) return s;
    for (const auto& g : c->children()) {
      if (auto* s = dynamic_cast<CourseScreen*>(g.get())) return s;
    }
  }
  return nullptr;
}

}  // namespace wk
