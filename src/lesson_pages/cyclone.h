#pragma once

#include "lesson_pages/lesson_clip.h"

namespace wk {

// The cyclone of the air-mass pages (`Zyklone`): it waits on each stage of
// its life and keeps the positions of the seasonal drift, so that a page
// shown again finds them where its first pass recorded them.
class Cyclone : public LessonClip {
 public:
  struct Positions {
    platform::Point transition;
    platform::Point summer;
    platform::Point winter;
  };
  static constexpr double kSeasonShift = 60;

  explicit Cyclone(platform::ClipDataPtr data);

  // Takes the current position as the transition position.
  void record();
  bool recorded() const { return recorded_; }
  const Positions& positions() const { return positions_; }
  void putAtTransition();

 private:
  Positions positions_;
  bool recorded_ = false;
};

}  // namespace wk
