#include "console/console_extensions.h"

namespace wk {

void registerMenuConsole() {}

}  // namespace wk
