#pragma once

#include <memory>
#include <vector>

#include "platform/display_object.h"
#include "platform/shape.h"

namespace wk {

class CourseScreen;

// Keyboard focus for learners without a pointer: Tab and Shift+Tab move a
// visible ring through the shown buttons and the live answer controls of
// the page; Space and Enter activate the focused one as a click would. A
// draggable is picked up by the keys, Tab then moves over the drop targets
// and Space drops it there (Escape puts it back).
class FocusRing : public platform::Container {
 public:
  explicit FocusRing(CourseScreen& screen);

  void next(bool backwards);
  // Answers whether a focused control took the key.
  bool activate();
  bool cancel();
  bool carrying() const { return !carried_.expired(); }
  platform::DisplayPtr focused() const { return focused_.lock(); }
  platform::DisplayPtr carried() const { return carried_.lock(); }
  // Moves the ring onto a control of the Tab order; false if it is none.
  bool focusOn(const platform::DisplayPtr& control);

  // What Tab walks, in its order: the open index panel's rows, the page's
  // live controls (the imprint dialog's OK instead while it is open) and
  // the shown bar buttons; only the drop targets while a piece is carried.
  // Screen readers are told the same set.
  static std::vector<platform::DisplayPtr> liveControls(const CourseScreen& screen, bool carrying);

 private:
  std::vector<platform::DisplayPtr> candidates() const { return liveControls(screen_, carrying()); }
  void place();
  void clickAt(const platform::DisplayObject& target, bool release);

  CourseScreen& screen_;
  std::weak_ptr<platform::DisplayObject> focused_;
  std::weak_ptr<platform::DisplayObject> carried_;
  std::shared_ptr<platform::Shape> ring_;
};

}  // namespace wk
