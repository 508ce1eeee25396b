/*
 * Stores subscriptions and calls them in the order they were added. Unsubscribing only marks an
 * entry inactive, and prune erases inactive entries and those whose owner has died once no
 * dispatch is running on this target. The shared entries let a running notify see such a mark at
 * once.
 */
#include "platform/event_target.h"

#include <algorithm>

#include "platform/event_scope.h"

namespace platform {

void EventTarget::addListener(const std::string& type, const Lifetime& owner, const std::string& key, Handler fn) {
  // The first handler stays: subscribing again with the same type, owner and key does not replace
  // it.
  if (hasListener(type, owner, key)) return;
  auto sub = std::make_shared<Subscription>();
  sub->type = type;
  sub->owner = &owner;
  sub->key = key;
  sub->life = owner.lifeToken();
  sub->fn = std::move(fn);
  subscriptions_.push_back(std::move(sub));
}

void EventTarget::removeListener(const std::string& type, const Lifetime& owner, const std::string& key) {
  for (auto& sub : subscriptions_) {
    if (sub->active && sub->type == type && sub->owner == &owner && sub->key == key) sub->active = false;
  }
  prune();
}

void EventTarget::removeListenersOf(const Lifetime& owner) {
  for (auto& sub : subscriptions_) {
    if (sub->owner == &owner) sub->active = false;
  }
  prune();
}

bool EventTarget::hasListener(const std::string& type) const {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(), [&](const auto& sub) {
    return sub->active && sub->type == type && tokenAlive(sub->life);
  });
}

bool EventTarget::hasListener(const std::string& type, const Lifetime& owner, const std::string& key) const {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(), [&](const auto& sub) {
    // The life token matters besides the address, since a new owner may be created where a dead
    // one was.
    return sub->active && sub->type == type && sub->owner == &owner && sub->key == key && tokenAlive(sub->life);
  });
}

std::size_t EventTarget::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(subscriptions_.begin(), subscriptions_.end(), [](const auto& sub) {
    return sub->active && tokenAlive(sub->life);
  }));
}

void EventTarget::dispatch(const std::string& type) {
  Event event(type);
  event.target = this;
  notify(event);
}

void EventTarget::notify(Event& event) {
  // Work on a copy: handlers may subscribe or unsubscribe anything, this
  // target's listeners included.
  std::vector<std::shared_ptr<Subscription>> snapshot;
  for (const auto& sub : subscriptions_) {
    if (sub->type == event.type) snapshot.push_back(sub);
  }
  if (snapshot.empty()) return;
  EventScope scope;  // ends after the last use of this target
  ++dispatchDepth_;
  event.currentTarget = this;
  for (const auto& sub : snapshot) {
    if (event.stopped) break;
    // Checked right before each call, because an earlier handler in this round may have
    // unsubscribed this one or ended its owner.
    if (!sub->active || !tokenAlive(sub->life)) continue;
    Handler fn = sub->fn;  // the subscription may be replaced while it runs
    fn(event);
  }
  --dispatchDepth_;
  prune();
}

void EventTarget::prune() {
  // Handlers can dispatch on this target again, so only the outermost notify, back at depth 0,
  // erases entries.
  if (dispatchDepth_ > 0) return;
  std::erase_if(subscriptions_, [](const auto& sub) { return !sub->active || !tokenAlive(sub->life); });
}

}  // namespace platform
