#include "host_web/touch_gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/gesture_thresholds.h"

namespace wk::web {

using namespace platform::gestures;
using platform::Modifiers;

void TouchGestures::pointer(Phase phase, Device device, int id, double x, double y, Modifiers mods, double timeMs) {
  if (device == Device::Touch) {
    touch(phase, id, x, y, mods, timeMs);
    return;
  }
  switch (phase) {
    case Phase::Down:
      input_.pointerMove(x, y);
      input_.pointerDown(x, y, mods);
      break;
    case Phase::Move:
      input_.pointerMove(x, y);
      break;
    case Phase::Up:
    case Phase::Cancel:
      input_.pointerUp(x, y, mods);
      break;
  }
}

void TouchGestures::doubleClick(double x, double y) { input_.doubleTap(x, y); }

void TouchGestures::touch(Phase phase, int id, double x, double y, Modifiers mods, double timeMs) {
  switch (phase) {
    case Phase::Down:
      fingers_[id] = {x, y};
      if (fingers_.size() == 1) {
        primary_ = id;
        pressX_ = x;
        pressY_ = y;
        pressedAt_ = timeMs;
        moved_ = false;
        manyFingers_ = false;
        input_.pointerMove(x, y);
        input_.pointerDown(x, y, mods);
      } else {
        // A second finger makes it a pinch or a pan, never a tap or swipe.
        manyFingers_ = true;
        moved_ = true;
        if (fingers_.size() == 2 && !twoFingers_) {
          // Where the two came down is where the gesture starts: their
          // first move counts too.
          measure(spread_, midX_, midY_);
        } else {
          spread_ = -1;
        }
      }
      break;
    case Phase::Move: {
      auto it = fingers_.find(id);
      if (it == fingers_.end()) return;
      it->second = {x, y};
      if (id == primary_) {
        if (std::hypot(x - pressX_, y - pressY_) > kTapSlop) moved_ = true;
        input_.pointerMove(x, y);
      }
      if (fingers_.size() >= 2) stepPending_ = true;
      break;
    }
    case Phase::Up:
    case Phase::Cancel: {
      if (!fingers_.count(id)) return;
      // The moves before the lift count.
      frame();
      fingers_.erase(id);
      if (fingers_.size() < 2) endTwoFingers();
      if (id == primary_) {
        primary_ = -1;
        // The release may come without a move to where it happens.
        if (std::hypot(x - pressX_, y - pressY_) > kTapSlop) moved_ = true;
        // The swipe goes first, as the desktop's gesture does: a drag that
        // the release ends still holds swipes off.
        bool tap = false;
        if (phase == Phase::Up && !manyFingers_) {
          double dx = x - pressX_;
          double dy = y - pressY_;
          bool quick = timeMs - pressedAt_ <= kSwipeMaxMs;
          bool far = std::max(std::abs(dx), std::abs(dy)) >= kSwipeMinDistance;
          if (quick && far) {
            bool horizontal = std::abs(dx) > std::abs(dy);
            input_.swipe(pressX_, pressY_, horizontal ? (dx < 0 ? -1 : 1) : 0);
            hadLastTap_ = false;
          } else {
            tap = true;
          }
        }
        input_.pointerUp(x, y, mods);
        if (tap) tapEnded(x, y, timeMs);
      }
      break;
    }
  }
}

void TouchGestures::frame() {
  if (!stepPending_) return;
  stepPending_ = false;
  if (fingers_.size() >= 2) twoFingerStep();
}

void TouchGestures::measure(double& spread, double& midX, double& midY) const {
  auto a = fingers_.begin();
  auto b = std::next(a);
  spread = std::hypot(a->second.x - b->second.x, a->second.y - b->second.y);
  midX = (a->second.x + b->second.x) / 2;
  midY = (a->second.y + b->second.y) / 2;
}

void TouchGestures::twoFingerStep() {
  double spread, mx, my;
  measure(spread, mx, my);
  if (!twoFingers_) {
    // Announced at the first move, from where the fingers came down, so
    // that two fingers only laid on the screen start nothing.
    twoFingers_ = true;
    input_.zoom("begin", midX_, midY_);
    input_.pan("begin");
  }
  if (spread > 0 && spread_ > 0 && spread != spread_) {
    double f = spread / spread_;
    input_.zoom("update", mx, my, f, f);
  }
  if (mx != midX_ || my != midY_) input_.pan("update", mx - midX_, my - midY_);
  spread_ = spread;
  midX_ = mx;
  midY_ = my;
}

void TouchGestures::endTwoFingers() {
  if (!twoFingers_) return;
  twoFingers_ = false;
  spread_ = -1;
  input_.zoom("end", midX_, midY_);
  input_.pan("end");
}

void TouchGestures::tapEnded(double x, double y, double timeMs) {
  if (moved_) {
    hadLastTap_ = false;
    return;
  }
  if (hadLastTap_ && timeMs - lastTapAt_ <= kDoubleTapMs && std::hypot(x - lastTapX_, y - lastTapY_) <= kDoubleTapSlop) {
    hadLastTap_ = false;
    input_.doubleTap(x, y);
    return;
  }
  hadLastTap_ = true;
  lastTapX_ = x;
  lastTapY_ = y;
  lastTapAt_ = timeMs;
}

void TouchGestures::cancelAll(double timeMs) {
  while (!fingers_.empty()) {
    auto it = fingers_.begin();
    touch(Phase::Cancel, it->first, it->second.x, it->second.y, {}, timeMs);
  }
}

}  // namespace wk::web
