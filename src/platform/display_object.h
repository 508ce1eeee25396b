#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_target.h"
#include "platform/geometry.h"

namespace platform {

class Clip;

enum class Cursor { Arrow, Hand };

// A node of the display tree. Everything the course shows is one: containers,
// timeline clips, shapes, text fields, pictures and film views. Nodes are held
// by shared_ptr so that a walk (hit test, tick, frame action) keeps an object
// alive while it runs, even if the object leaves the tree meanwhile.
class DisplayObject : public EventTarget, public Lifetime, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  using Ptr = std::shared_ptr<DisplayObject>;

  // Identity and placement.
  std::string name;
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double alpha = 1;
  bool visible = true;

  // Pointer flags: whether this object itself takes pointer input (if not,
  // pointer input passes through to what lies beneath), whether its children
  // may, whether it shows a hand cursor and whether it is enabled.
  bool mouseEnabled = true;
  bool mouseChildren = true;
  bool buttonMode = false;
  bool enabled = true;
  bool tabEnabled = false;
  // Content outside this rectangle (local coordinates) is neither drawn nor hit.
  std::optional<Rect> clipRect;

  DisplayObject* parent() const { return parent_; }
  const std::vector<Ptr>& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }

  // Stacking order: index 0 is the bottom-most child.
  void addChild(const Ptr& child);
  void addChildAt(const Ptr& child, std::size_t index);
  // Inserts a child without telling it yet; the timeline uses this to place
  // all of a frame's new children before any of them starts.
  void insertChildQuietly(const Ptr& child, std::size_t index);
  void announceAdded() { onAdded(); }
  // Makes room for `count` children in all, ahead of adding many at once.
  void reserveChildren(std::size_t count) { children_.reserve(count); }
  void removeChild(const Ptr& child);
  void removeChild(DisplayObject* child);
  void removeFromParent();
  void setChildIndex(DisplayObject* child, std::size_t index);
  void moveToTop(DisplayObject* child);
  void moveToBottom(DisplayObject* child);
  int childIndex(const DisplayObject* child) const;
  Ptr childAt(std::size_t index) const;
  Ptr childByName(const std::string& childName) const;
  template <class T>
  std::shared_ptr<T> child(const std::string& childName) const {
    return std::dynamic_pointer_cast<T>(childByName(childName));
  }
  Clip* clipChild(const std::string& childName) const;
  // Path of child names separated by "/".
  Ptr find(const std::string& path) const;
  bool contains(const DisplayObject* other) const;

  // Geometry. Local bounds cover the object's own content and children, in
  // its own coordinates (before its x, y and scale).
  virtual Rect contentBounds() const { return {}; }
  Rect localBounds() const;
  Rect boundsIn(const DisplayObject* space) const;
  Rect windowBounds() const;
  double width() const;
  double height() const;
  Point localToWindow(Point p) const;
  Point windowToLocal(Point p) const;
  // Whether the object's own content (not its children) covers a local point.
  virtual bool hitsContent(double, double) const { return false; }
  bool effectivelyVisible() const;

  // Removes the object for good: it and its whole subtree stop living, so no
  // subscription, timer, tween or tick handler they own runs again.
  void discard();
  bool discarded() const { return discarded_; }

  // Pointer input convenience: a click handler owned by the object itself.
  void onClick(std::function<void(Event&)> fn);

 protected:
  // Called once, bottom-up, when the object is discarded.
  virtual void onDiscard() {}
  // Called when the object has been added to a parent.
  virtual void onAdded() {}

 private:
  void attach(const Ptr& child, std::size_t index);
  void discardTree();

  DisplayObject* parent_ = nullptr;
  std::vector<Ptr> children_;
  bool discarded_ = false;
};

using DisplayPtr = DisplayObject::Ptr;

// A plain container.
class Container : public DisplayObject {
 public:
  Container() = default;
  explicit Container(std::string n) { name = std::move(n); }
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace platform
