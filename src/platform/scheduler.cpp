/*
 * Queues timers under a pair of due time and serial number, so equal due times run in the order
 * they were scheduled.
 */
#include "platform/scheduler.h"

#include "platform/event_scope.h"
#include "platform/lifetime.h"
#include "platform/timer.h"

namespace platform {

void Scheduler::schedule(Timer* timer, double due) {
  timer->serial_ = nextSerial_++;
  queue_.emplace(std::make_pair(due, timer->serial_), Entry{timer, timer->alive_});
}

void Scheduler::unschedule(Timer* timer) {
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->second.timer == timer) {
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<double> Scheduler::nextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

void Scheduler::runDue(double now) {
  while (!queue_.empty() && queue_.begin()->first.first <= now) {
    auto node = queue_.extract(queue_.begin());
    Entry entry = node.mapped();
    // The token is tested before the timer pointer is used, because a destroyed timer can leave
    // its entry behind. A timer scheduled twice, with serials 4 and 5, skips entry 4.
    if (!tokenAlive(entry.alive)) continue;
    if (entry.timer->serial_ != node.key().second) continue;  // rescheduled since
    EventScope scope;
    entry.timer->fire(now);
  }
}

}  // namespace platform
