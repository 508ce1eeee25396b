#pragma once

namespace wk {

// What the course screen expects of a page's `action` child: an exercise, or
// the weather-situation hub inside an `animation` child. The child also hears
// "CLEAR_LISTENERS" before the page is left.
class PageAction {
 public:
  static constexpr const char* kClearListeners = "CLEAR_LISTENERS";
  virtual ~PageAction() = default;
  virtual bool isEvaluated() const = 0;
  virtual void evalAction() = 0;
};

}  // namespace wk
