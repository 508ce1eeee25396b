#pragma once

#include <functional>
#include <memory>

#include "platform/lifetime.h"

namespace platform {

class Scheduler;

// A one-shot or repeating timer owned by a Lifetime: when the owner goes,
// the timer never fires again. Its interval may change while it runs; a
// change counts from the moment it is made. A repeating timer keeps its
// schedule from its previous due time, so it does not drift; if it falls more
// than one interval behind it fires once and starts again from now.
class Timer {
 public:
  enum class Repeat { Once, Forever };

  Timer(const Lifetime& owner, double intervalMs, Repeat repeat, std::function<void()> fn);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void start();
  void stop();
  bool running() const { return running_; }
  double interval() const { return interval_; }
  void setInterval(double ms);
  int fireCount() const { return fires_; }

 private:
  friend class Scheduler;
  void fire(double now);

  std::weak_ptr<bool> owner_;
  double interval_;
  Repeat repeat_;
  std::function<void()> fn_;
  bool running_ = false;
  double due_ = 0;
  unsigned long long serial_ = 0;
  int fires_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
