#include "course_screen/course_boot.h"
#include "platform/library.h"

namespace wk {

void registerBehaviours(platform::Library& library) { library.attach<CourseScreen>(CourseScreen::kSymbol); }

}  // namespace wk
