#include "lesson_pages/seasonal_drift.h"

#include "platform/runtime.h"

namespace wk {

using namespace platform;

namespace {
constexpr const char* kTickKey = "seasonalDrift";
}

SeasonalDrift::SeasonalDrift(const Lifetime& owner, double stepPixels) : owner_(owner), step_(stepPixels) {}

void SeasonalDrift::start(const std::shared_ptr<DisplayObject>& mover, Point target) {
  if (!mover || !Runtime::exists()) return;
  mover_ = mover;
  target_ = target;
  running_ = true;
  Runtime::instance().onTick(owner_, kTickKey, [this] { step(); });
}

void SeasonalDrift::end() {
  running_ = false;
  mover_.reset();
  if (Runtime::exists()) Runtime::instance().offTick(owner_, kTickKey);
}

void SeasonalDrift::step() {
  auto mover = mover_.lock();
  if (!running_ || !mover || mover->discarded()) {
    end();
    return;
  }
  DisplayObject& m = *mover;
  // The drift runs along the diagonal: what it gains in height it loses
  // sideways, and the last step lands on the target whatever is left.
  if (m.y > target_.y) {
    if (m.y - step_ > target_.y) {
      m.y -= step_;
      m.x += step_;
      return;
    }
  } else if (m.y + step_ < target_.y) {
    m.y += step_;
    m.x -= step_;
    return;
  }
  m.x = target_.x;
  m.y = target_.y;
  end();
}

}  // namespace wk
