/*
 * Books a callback with the runtime's scheduler and runs it once or repeatedly while the owner's
 * life token holds. start() sets the due time. fire() books the next round or clears running_
 * before it calls back.
 */
#include "platform/timer.h"

#include "platform/runtime.h"

namespace platform {

// A repeating timer of no interval would never let time move on.
static double sane(double ms, Timer::Repeat repeat) { return repeat == Timer::Repeat::Forever && ms < 1 ? 1 : ms; }

Timer::Timer(const Lifetime& owner, double intervalMs, Repeat repeat, std::function<void()> fn)
    : owner_(owner.lifeToken()), interval_(sane(intervalMs, repeat)), repeat_(repeat), fn_(std::move(fn)) {}

Timer::~Timer() {
  *alive_ = false;
  if (running_ && Runtime::exists()) Runtime::instance().scheduler().unschedule(this);
}

void Timer::start() {
  auto& sched = Runtime::instance().scheduler();
  if (running_) sched.unschedule(this);
  running_ = true;
  due_ = Runtime::instance().now() + interval_;
  sched.schedule(this, due_);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  Runtime::instance().scheduler().unschedule(this);
}

void Timer::setInterval(double ms) {
  interval_ = sane(ms, repeat_);
  if (running_) start();
}

void Timer::fire(double now) {
  if (!tokenAlive(owner_)) {
    running_ = false;
    return;
  }
  if (repeat_ == Repeat::Forever) {
    // Due at 100 with interval 50: fired at 120 it books 150, fired at 170 it books 220.
    due_ = (due_ + interval_ <= now) ? now + interval_ : due_ + interval_;
    Runtime::instance().scheduler().schedule(this, due_);
  } else {
    running_ = false;
  }
  ++fires_;
  auto alive = alive_;
  // The callback may destroy this timer, so a copy runs and no member is touched after it.
  auto fn = fn_;
  fn();
  (void)alive;
}

}  // namespace platform
