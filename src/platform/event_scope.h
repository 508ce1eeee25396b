#pragma once

#include <memory>
#include <vector>

namespace platform {

// Marks the handling of one event: an input event, a dispatch, a timer, a
// tick, a media notice. An object that leaves the display tree meanwhile is
// out of the tree at once but kept alive until the outermost event returns,
// so a handler may go on using the object it has just removed, or the one
// whose event it is handling.
class EventScope {
 public:
  EventScope();
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

  // Holds `object` until the outermost scope ends; outside any event it is
  // let go at once.
  static void keepUntilEventEnds(std::shared_ptr<const void> object);

 private:
  static int depth_;
  static std::vector<std::shared_ptr<const void>> kept_;
};

}  // namespace platform
