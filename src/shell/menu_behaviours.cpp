#include "platform/library.h"

namespace wk {

void registerMenuBehaviours(platform::Library&) {}

}  // namespace wk
