#pragma once

#include <memory>

#include "course_screen/course_screen.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace wk {

// Registers the artwork and attaches the behaviours, once per runtime.
void registerCourse();
// Every behaviour class of the course, attached to its symbol.
void registerBehaviours(platform::Library& library);
// Builds the app's display tree on the stage and starts the course.
std::shared_ptr<CourseScreen> startCourse(platform::Runtime& runtime);
// The course screen on the stage, or null.
CourseScreen* findCourseScreen(platform::Runtime& runtime);

}  // namespace wk
