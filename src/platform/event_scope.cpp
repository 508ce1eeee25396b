#include "platform/event_scope.h"

#include <utility>

namespace platform {

int EventScope::depth_ = 0;
std::vector<std::shared_ptr<const void>> EventScope::kept_;

EventScope::EventScope() { ++depth_; }

EventScope::~EventScope() {
  if (--depth_ > 0) return;
  // Freeing may run destructors that remove further objects; those go at once.
  while (!kept_.empty()) {
    auto last = std::exchange(kept_, {});
    last.clear();
  }
}

void EventScope::keepUntilEventEnds(std::shared_ptr<const void> object) {
  if (depth_ > 0) kept_.push_back(std::move(object));
}

}  // namespace platform
