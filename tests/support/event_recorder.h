#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/event_target.h"
#include "platform/lifetime.h"

namespace wktest {

// Writes down what fires, in order, so that a test can say "fired, in this
// order" and "did not fire". The recorder owns the subscriptions it makes,
// so nothing calls into it once it is gone.
class EventRecorder : public platform::Lifetime {
 public:
  // Records `label` (the event's type when empty) each time `type` reaches
  // `target`. Watching the same type under the same label twice records once.
  void watch(platform::EventTarget& target, const std::string& type, const std::string& label = "") {
    std::string as = label.empty() ? type : label;
    target.addListener(type, *this, "recorder:" + type + ":" + as, [this, as](platform::Event&) { record(as); });
  }
  void unwatch(platform::EventTarget& target, const std::string& type, const std::string& label = "") {
    target.removeListener(type, *this, "recorder:" + type + ":" + (label.empty() ? type : label));
  }

  // A callback that records `label`: for timers, tick handlers, frame actions.
  std::function<void()> marker(const std::string& label) {
    return [this, label] { record(label); };
  }
  void record(const std::string& label) { log_.push_back(label); }

  const std::vector<std::string>& log() const { return log_; }
  void clear() { log_.clear(); }
  int count(const std::string& label) const {
    return static_cast<int>(std::count(log_.begin(), log_.end(), label));
  }

  // Exactly these, in this order, and nothing else.
  ::testing::AssertionResult fired(const std::vector<std::string>& expected) const {
    if (log_ == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << show(expected) << ", recorded " << show(log_);
  }
  // These, in this relative order; other records may come between them.
  ::testing::AssertionResult firedInOrder(const std::vector<std::string>& expected) const {
    auto at = log_.begin();
    for (const auto& want : expected) {
      at = std::find(at, log_.end(), want);
      if (at == log_.end()) {
        return ::testing::AssertionFailure()
               << "\"" << want << "\" missing or out of order in " << show(log_) << ", expected order " << show(expected);
      }
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult didNotFire(const std::string& label) const {
    if (count(label) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << label << "\" fired: " << show(log_);
  }
  ::testing::AssertionResult nothingFired() const {
    if (log_.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "recorded " << show(log_);
  }

  static std::string show(const std::vector<std::string>& items) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << items[i];
    out << "]";
    return out.str();
  }

 private:
  std::vector<std::string> log_;
};

}  // namespace wktest
