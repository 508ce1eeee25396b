#include "console/console_extensions.h"

namespace wk {

void registerLessonConsole() {}

}  // namespace wk
