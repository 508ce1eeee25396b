#pragma once

#include <memory>

namespace platform {

// Anything that can own subscriptions, timers, tweens or tick handlers.
// Deferred work holds only a weak view of the token, so once the owner is
// discarded or destroyed, nothing it set up runs again.
class Lifetime {
 public:
  Lifetime() = default;
  virtual ~Lifetime() { endLife(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<bool> lifeToken() const {
    // Made on the first request: most display objects never hand one out,
    // and a page builds and frees them by the hundred.
    if (!token_) token_ = std::make_shared<bool>(alive_);
    return token_;
  }
  bool isAlive() const { return alive_; }

 protected:
  void endLife() {
    alive_ = false;
    if (token_) *token_ = false;
  }

 private:
  bool alive_ = true;
  mutable std::shared_ptr<bool> token_;
};

inline bool tokenAlive(const std::weak_ptr<bool>& token) {
  auto alive = token.lock();
  return alive && *alive;
}

}  // namespace platform
