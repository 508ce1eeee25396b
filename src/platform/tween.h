#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display_object.h"
#include "platform/timer.h"

namespace platform {

enum class Axis { X, Y };

// Moves a display object's position over a time, driven by the per-frame
// tick and the wall clock, and ends exactly when its time is up (not on the
// next frame). The default curve eases out (fast start, gentle stop). A
// tween whose object is gone is dropped.
class TweenEngine : public Lifetime {
 public:
  using Curve = double (*)(double t);
  static double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

  void start(const DisplayPtr& object, Axis axis, double from, double to, double durationMs,
             std::function<void()> done, Curve curve = &TweenEngine::easeOut);
  void step(double now);
  std::size_t size() const { return tweens_.size(); }

 private:
  struct Tween {
    std::weak_ptr<DisplayObject> object;
    Axis axis;
    double from, to, start, duration;
    std::function<void()> done;
    Curve curve;
    unsigned long long id;
    std::shared_ptr<Timer> end;
  };
  void finish(unsigned long long id);
  std::vector<Tween> tweens_;
  unsigned long long nextId_ = 1;
};

}  // namespace platform
