#pragma once

#include <memory>

#include "platform/display_object.h"
#include "platform/lifetime.h"

namespace wk {

// Moves a display object diagonally towards a target, one step per display
// frame, and ends exactly on the target. One drift per owner: a new target
// replaces the old one. The per-frame step belongs to the owner, so it ends
// with the owner's life, and it ends by itself when the moved object is gone.
class SeasonalDrift {
 public:
  SeasonalDrift(const platform::Lifetime& owner, double stepPixels);
  SeasonalDrift(const SeasonalDrift&) = delete;
  SeasonalDrift& operator=(const SeasonalDrift&) = delete;

  void start(const std::shared_ptr<platform::DisplayObject>& mover, platform::Point target);
  void end();
  bool running() const { return running_; }
  platform::Point target() const { return target_; }
  double stepPixels() const { return step_; }

  // One step; the per-frame tick calls it.
  void step();

 private:
  const platform::Lifetime& owner_;
  double step_;
  std::weak_ptr<platform::DisplayObject> mover_;
  platform::Point target_;
  bool running_ = false;
};

}  // namespace wk
