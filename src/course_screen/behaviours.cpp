/*
 * Attaches behaviour classes to library symbols; registerCourse calls this after clearing the
 * library and registering the artwork.
 */
#include "course_screen/course_boot.h"
#include "platform/library.h"

namespace wk {

void registerExerciseBehaviours(platform::Library& library);
void registerPulldownBehaviours(platform::Library& library);
void registerMenuBehaviours(platform::Library& library);
void registerLessonBehaviours(platform::Library& library);
void registerExtrasBehaviours(platform::Library& library);

void registerBehaviours(platform::Library& library) {
  // startCourse creates the screen from this symbol and casts the result to CourseScreen, so the
  // two must stay paired.
  library.attach<CourseScreen>(CourseScreen::kSymbol);
  registerExerciseBehaviours(library);
  registerPulldownBehaviours(library);
  registerMenuBehaviours(library);
  registerLessonBehaviours(library);
  registerExtrasBehaviours(library);
}

}  // namespace wk
