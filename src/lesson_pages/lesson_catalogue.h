#pragma once

namespace platform {
class Library;
}

namespace wk {

// Attaches the frame actions of every lesson animation to its symbol.
void registerLessonAnimations(platform::Library& library);

}  // namespace wk
