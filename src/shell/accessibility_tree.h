#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/accessible_node.h"
#include "platform/display_object.h"
#include "platform/lifetime.h"

namespace wk {

class CourseScreen;

// The page's meaning for screen readers, beside the paint walk: the header,
// the texts shown at the current cue, the pictures the artwork describes and
// every control of the Tab order with its role, name, state and actions.
// It is computed only while switched on; the generation moves only when the
// list differs from the last one, and what is new to hear (a new page, the
// text a cue step brings, feedback) goes out as announcements.
class AccessibilityTree : public platform::AccessibilitySource, public platform::Lifetime {
 public:
  // At most this many announcements wait for a reader that never drains them.
  static constexpr std::size_t kPendingLimit = 64;

  explicit AccessibilityTree(CourseScreen& screen);
  ~AccessibilityTree() override;

  void setEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  unsigned long long generation() override;
  const std::vector<platform::AccessibleNode>& nodes() override;
  bool perform(int id, unsigned action) override;
  bool focus(int id) override;

  // Brings the list up to date; run once a frame while switched on.
  void refresh();
  // The announcements since the last call, oldest first.
  std::vector<std::string> takeAnnouncements();

 private:
  struct Walk;
  std::vector<platform::AccessibleNode> build();
  // A part numbers a node that is a piece of one object (a stretch of a
  // scale); 0 for the object itself.
  int idFor(const platform::DisplayObject* object, int part = 0);
  platform::DisplayPtr objectOf(int id) const;
  int partOf(int id) const;
  void announceChanges(const std::vector<platform::AccessibleNode>& before);
  void announce(const std::string& text);
  bool chooseItem(const platform::DisplayPtr& row);
  bool pressKeys(const platform::DisplayPtr& control);
  bool tapScale(const platform::DisplayPtr& scale, int part);

  CourseScreen& screen_;
  bool enabled_ = false;
  unsigned long long generation_ = 0;
  std::vector<platform::AccessibleNode> nodes_;
  struct Known {
    std::weak_ptr<platform::DisplayObject> object;
    int id;
  };
  struct Held {
    std::weak_ptr<platform::DisplayObject> object;
    int part;
  };
  std::map<std::pair<const platform::DisplayObject*, int>, Known> ids_;
  std::unordered_map<int, Held> objects_;
  int nextId_ = 2;  // 1 is the header
  unsigned long long shownJumps_ = ~0ull;
  int captionId_ = 0;
  std::string feedbackSpoken_;
  std::vector<std::string> pending_;
};

}  // namespace wk
