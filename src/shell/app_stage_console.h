#pragma once

namespace wk {

// Adds "stage" to the headless console's state: the fit mode and the course
// screen's scale and position in the window.
void registerStageConsole();

}  // namespace wk
