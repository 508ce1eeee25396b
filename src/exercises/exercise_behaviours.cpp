#include "platform/library.h"

namespace wk {

void registerExerciseBehaviours(platform::Library&) {}

}  // namespace wk
