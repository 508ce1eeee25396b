#pragma once

#include <string>

#include "lesson_pages/lesson_clip.h"

namespace wk {

// An air mass of the cyclone pages (`Kaltluft`, `Warmluft`): three patches,
// of which the season shows two or all three.
class AirMass : public LessonClip {
 public:
  enum class Kind { Cold, Warm };
  AirMass(platform::ClipDataPtr data, Kind kind);

  void normal();
  void sommer();
  void winter();

 private:
  void showPatches(bool third);
  Kind kind_;
};

}  // namespace wk
