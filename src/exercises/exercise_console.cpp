#include "console/console_extensions.h"

namespace wk {

void registerExerciseConsole() {}

}  // namespace wk
