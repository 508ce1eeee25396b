#include "platform/library.h"

namespace wk {

void registerLessonBehaviours(platform::Library&) {}

}  // namespace wk
