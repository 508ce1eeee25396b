/*
 * Stops and restarts the arrow clips numbered 1 to 3, skipping one that is not found.
 */
#include "lesson_pages/wind_clip.h"

namespace wk {

void WindClip::halt() {
  for (int i = 1; i <= 3; ++i) {
    if (auto* arrow = kid(arrows_ + std::to_string(i))) arrow->stop();
  }
}

void WindClip::cont() {
  for (int i = 1; i <= 3; ++i) {
    if (auto* arrow = kid(arrows_ + std::to_string(i))) arrow->play();
  }
}

}  // namespace wk
