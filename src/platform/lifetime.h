#pragma once

#include <memory>

namespace platform {

// Anything that can own subscriptions, timers, tweens or tick handlers.
// Deferred work holds only a weak view of the token, so once the owner is
// discarded or destroyed, nothing it set up runs again.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Lifetime() { *alive_ = false; }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<bool> lifeToken() const { return alive_; }
  bool isAlive() const { return *alive_; }

 protected:
  void endLife() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

inline bool tokenAlive(const std::weak_ptr<bool>& token) {
  auto alive = token.lock();
  return alive && *alive;
}

}  // namespace platform
