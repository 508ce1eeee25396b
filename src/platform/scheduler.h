#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

class Timer;

// Keeps the running timers in due order. The host asks for the next due time
// and runs what is due; timers themselves never look at a clock of their own.
class Scheduler {
 public:
  void schedule(Timer* timer, double due);
  void unschedule(Timer* timer);
  std::optional<double> nextDue() const;
  // Runs every timer due at or before `now`, in due order; a timer that a
  // callback starts for a time already passed runs in the same call.
  void runDue(double now);
  std::size_t size() const { return queue_.size(); }

 private:
  struct Entry {
    Timer* timer;
    std::weak_ptr<bool> alive;
  };
  std::multimap<std::pair<double, unsigned long long>, Entry> queue_;
  unsigned long long nextSerial_ = 1;
};

}  // namespace platform
