#include "platform/library.h"

namespace wk {

void registerPulldownBehaviours(platform::Library&) {}

}  // namespace wk
