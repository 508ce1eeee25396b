#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/lifetime.h"

namespace platform {

using Handler = std::function<void(Event&)>;

// Named synchronous events. A listener is identified by its owner and a key
// (usually the handler's name), so subscribing the same handler twice has no
// further effect. A dispatch calls the listeners that existed when it began
// and are still subscribed; one added during it waits for the next dispatch.
class EventTarget {
 public:
  EventTarget() = default;
  virtual ~EventTarget() = default;
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;

  void addListener(const std::string& type, const Lifetime& owner, const std::string& key, Handler fn);
  void removeListener(const std::string& type, const Lifetime& owner, const std::string& key);
  void removeListenersOf(const Lifetime& owner);
  bool hasListener(const std::string& type) const;
  bool hasListener(const std::string& type, const Lifetime& owner, const std::string& key) const;
  std::size_t listenerCount() const;

  // Sends a data-less event to this target's own listeners.
  void dispatch(const std::string& type);
  // Calls this target's own listeners with the given event (no bubbling).
  void notify(Event& event);

 private:
  struct Subscription {
    std::string type;
    const Lifetime* owner;
    std::string key;
    std::weak_ptr<bool> life;
    Handler fn;
    bool active = true;
  };
  void prune();

  std::vector<std::shared_ptr<Subscription>> subscriptions_;
  int dispatchDepth_ = 0;
};

}  // namespace platform
