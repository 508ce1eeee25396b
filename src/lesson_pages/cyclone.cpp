/*
 * Halts on every fifth frame from 1 to 41 and stores the three places between which its page moves
 * it. Until record has run, putAtTransition does nothing.
 */
#include "lesson_pages/cyclone.h"

#include "lesson_pages/air_mass.h"

namespace wk {

Cyclone::Cyclone(platform::ClipDataPtr data) : LessonClip(std::move(data)) {
  for (int f = 1; f <= 36; f += 5) at(f, [this] { stop(); });
  at(41, [this] {
    for (const char* mass : {"warm", "kalt"}) {
      if (auto* m = dynamic_cast<AirMass*>(kid(mass))) m->normal();
    }
    stop();
  });
}

// From x 300, y 200, summer becomes 360, 140 and winter 240, 260.
void Cyclone::record() {
  positions_.transition = {x, y};
  // Summer pushes the front north-east, winter south-west.
  positions_.summer = {x + kSeasonShift, y - kSeasonShift};
  positions_.winter = {x - kSeasonShift, y + kSeasonShift};
  recorded_ = true;
}

void Cyclone::putAtTransition() {
  if (!recorded_) return;
  x = positions_.transition.x;
  y = positions_.transition.y;
}

}  // namespace wk
