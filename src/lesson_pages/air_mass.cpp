/*
 * Sets all three patches anew on each season call, through showPatches, so the seasons can follow
 * one another in any order.
 */
#include "lesson_pages/air_mass.h"

namespace wk {

AirMass::AirMass(platform::ClipDataPtr data, Kind kind) : LessonClip(std::move(data)), kind_(kind) {
  at(1, [this] {
    normal();
    stop();
  });
}

void AirMass::showPatches(bool third) {
  const std::string prefix = kind_ == Kind::Cold ? "kalt" : "warm";
  for (int i = 1; i <= 3; ++i) {
    // In winter a cold mass shows kalt1 to kalt3, a warm one only warm1 and warm2.
    if (auto patch = childByName(prefix + std::to_string(i))) patch->visible = i < 3 || third;
  }
}

void AirMass::normal() { showPatches(false); }

// Summer widens the warm air, winter the cold air.
void AirMass::sommer() { showPatches(kind_ == Kind::Warm); }

void AirMass::winter() { showPatches(kind_ == Kind::Cold); }

}  // namespace wk
