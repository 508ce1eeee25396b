#pragma once

#include <string>

#include "lesson_pages/lesson_clip.h"
#include "lesson_pages/seasonal_drift.h"

namespace wk {

class Cyclone;

// The two pages on which the polar front drifts with the seasons: the
// cyclone (child `zyklone`) drifts to its summer place, its winter place and
// back, while its air masses take the season's look.
class CyclonePage : public LessonClip {
 public:
  enum class Kind {
    AirMasses,  // first page: records on frame 6, half a pixel per frame
    Year,       // second page: records on its first pass, a pixel per frame
  };
  CyclonePage(platform::ClipDataPtr data, Kind kind);

  Cyclone* cyclone() const;
  const SeasonalDrift& drift() const { return drift_; }

 protected:
  void onDiscard() override;

 private:
  enum class Season { Summer, Winter, Transition };
  void driftTo(Season season);
  void settleAtTransition(const std::string& label);

  SeasonalDrift drift_;
};

}  // namespace wk
