/*
 * Slides an object's x or y between two values. start() places it at the first and arms a one-shot
 * timer. step() sets the positions in between, and finish() sets the last and calls done.
 */
#include "platform/tween.h"

#include "platform/runtime.h"

namespace platform {

void TweenEngine::start(const DisplayPtr& object, Axis axis, double from, double to, double durationMs,
                        std::function<void()> done, Curve curve) {
  (axis == Axis::X ? object->x : object->y) = from;
  unsigned long long id = nextId_++;
  auto end = std::make_shared<Timer>(*this, durationMs, Timer::Repeat::Once, [this, id] { finish(id); });
  tweens_.push_back({object, axis, from, to, Runtime::instance().now(), durationMs, std::move(done), curve, id, end});
  end->start();
}

void TweenEngine::finish(unsigned long long id) {
  for (auto it = tweens_.begin(); it != tweens_.end(); ++it) {
    if (it->id != id) continue;
    auto obj = it->object.lock();
    // done() may start another tween and reallocate the vector, so what is needed is taken out
    // before the entry goes.
    auto done = std::move(it->done);
    Axis axis = it->axis;
    double to = it->to;
    auto keep = it->end;  // the timer that runs this call
    tweens_.erase(it);
    if (!obj || obj->discarded()) return;
    (axis == Axis::X ? obj->x : obj->y) = to;
    if (done) done();
    return;
  }
}

void TweenEngine::step(double now) {
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    auto obj = it->object.lock();
    if (!obj || obj->discarded()) {
      // This drops the end timer too, so done is never called.
      it = tweens_.erase(it);
      continue;
    }
    // 50 ms into 200 gives t = 0.25, which easeOut turns into 0.4375.
    double t = it->duration <= 0 ? 1 : (now - it->start) / it->duration;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    (it->axis == Axis::X ? obj->x : obj->y) = it->from + (it->to - it->from) * it->curve(t);
    ++it;
  }
}

}  // namespace platform
