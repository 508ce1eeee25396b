/*
 * Keeps the display tree, in which a parent owns its children through shared pointers and a child
 * points back with a raw pointer that attach sets and removeChild clears. A change of parent goes
 * through removeChild, which hands the object to EventScope so that a running handler can go on
 * using it. Geometry walks the same links, upwards for window positions and downwards for bounds.
 * Discarding unlinks an object, then ends its subtree, children before parents.
 */
#include "platform/display_object.h"

#include <algorithm>
#include <cassert>

#include "platform/clip.h"
#include "platform/event_scope.h"

namespace platform {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  // A child held elsewhere outlives this parent, so its raw back pointer must not be left
  // dangling.
  for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObject::addChild(const Ptr& child) { addChildAt(child, children_.size()); }

void DisplayObject::addChildAt(const Ptr& child, std::size_t index) {
  assert(child && child.get() != this);
  if (child->parent_ == this) {
    // A child already here is only moved, so onAdded does not run again.
    setChildIndex(child.get(), std::min(index, children_.size() - 1));
    return;
  }
  // The argument may refer to the very slot in the old parent's list that removeChild empties, so
  // a copy holds the object from here on.
  Ptr keep = child;
  if (child->parent_) child->parent_->removeChild(child.get());
  attach(keep, std::min(index, children_.size()));
  keep->onAdded();
}

void DisplayObject::insertChildQuietly(const Ptr& child, std::size_t index) {
  if (child->parent_) child->parent_->removeChild(child.get());
  attach(child, std::min(index, children_.size()));
}

void DisplayObject::attach(const Ptr& child, std::size_t index) {
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
}

void DisplayObject::removeChild(const Ptr& child) { removeChild(child.get()); }

void DisplayObject::removeChild(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  Ptr removed = std::move(*it);
  removed->parent_ = nullptr;
  children_.erase(it);
  EventScope::keepUntilEventEnds(std::move(removed));
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void DisplayObject::setChildIndex(DisplayObject* child, std::size_t index) {
  int from = childIndex(child);
  if (from < 0) return;
  Ptr keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  // The index counts after the removal: moving A to 2 in A, B, C leaves B, C, and A goes in at 2
  // as the topmost. moveToTop relies on this clamp, as it passes the old size.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
}

void DisplayObject::moveToTop(DisplayObject* child) { setChildIndex(child, children_.size()); }
void DisplayObject::moveToBottom(DisplayObject* child) { setChildIndex(child, 0); }

int DisplayObject::childIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

DisplayObject::Ptr DisplayObject::childAt(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

DisplayObject::Ptr DisplayObject::childByName(const std::string& childName) const {
  for (const auto& c : children_) {
    if (c->name == childName) return c;
  }
  return nullptr;
}

Clip* DisplayObject::clipChild(const std::string& childName) const {
  return dynamic_cast<Clip*>(childByName(childName).get());
}

DisplayObject::Ptr DisplayObject::find(const std::string& path) const {
  Ptr node;
  const DisplayObject* at = this;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      node = at->childByName(part);
      if (!node) return nullptr;
      at = node.get();
    }
    start = end + 1;
  }
  return node;
}

bool DisplayObject::contains(const DisplayObject* other) const {
  for (const DisplayObject* p = other; p; p = p->parent_) {
    if (p == this) return true;
  }
  return false;
}

Rect DisplayObject::localBounds() const {
  Rect r = contentBounds();
  for (const auto& c : children_) {
    Rect cb = c->localBounds();
    if (cb.empty()) continue;
    Rect placed{c->x + cb.x * c->scaleX, c->y + cb.y * c->scaleY, cb.width * c->scaleX, cb.height * c->scaleY};
    // A negative scale mirrors the box: a 50 wide child at x 100 with scaleX -1 gives x 100, width
    // -50, turned here into x 50, width 50.
    if (placed.width < 0) placed = {placed.x + placed.width, placed.y, -placed.width, placed.height};
    if (placed.height < 0) placed = {placed.x, placed.y + placed.height, placed.width, -placed.height};
    r = r.united(placed);
  }
  return r;
}

Point DisplayObject::localToWindow(Point p) const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->parent_) break;  // the root is the window itself
    p = {o->x + p.x * o->scaleX, o->y + p.y * o->scaleY};
  }
  return p;
}

Point DisplayObject::windowToLocal(Point p) const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
  // Undoes the placements from the outermost inwards, the reverse of localToWindow. With a parent
  // at x 100, scale 2, and this object at x 10, scale 1, window x 130 becomes 15, then 5. A zero
  // scale counts as 1 to avoid dividing by zero.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DisplayObject* o = *it;
    p = {(p.x - o->x) / (o->scaleX == 0 ? 1 : o->scaleX), (p.y - o->y) / (o->scaleY == 0 ? 1 : o->scaleY)};
  }
  return p;
}

Rect DisplayObject::windowBounds() const {
  Rect b = localBounds();
  Point a = localToWindow({b.x, b.y});
  // Two opposite corners are enough as there is no rotation; min and abs put them in order when a
  // scale is negative.
  Point z = localToWindow({b.x + b.width, b.y + b.height});
  return {std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
}

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
  Rect w = windowBounds();
  if (!space) return w;
  Point a = space->windowToLocal({w.x, w.y});
  Point z = space->windowToLocal({w.x + w.width, w.y + w.height});
  return {std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
}

double DisplayObject::width() const { return localBounds().width * std::abs(scaleX); }
double DisplayObject::height() const { return localBounds().height * std::abs(scaleY); }

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (!o->visible) return false;
  }
  return true;
}

void DisplayObject::discard() {
  if (discarded_) return;
  // Leaving the parent may drop the last other reference, and discardTree still needs the object.
  Ptr keep = shared_from_this();
  removeFromParent();
  discardTree();
}

void DisplayObject::discardTree() {
  // Set first, so that a discard called again from a clean-up returns at once.
  discarded_ = true;
  // Children first: a behaviour's clean-up may still look at its parent.
  std::vector<Ptr> kids = children_;
  for (auto& c : kids) {
    if (!c->discarded_) c->discardTree();
  }
  onDiscard();
  endLife();
}

void DisplayObject::onClick(std::function<void(Event&)> fn) {
  // The key is fixed, so a second onClick has no effect while the first handler is still
  // subscribed.
  addListener(events::kClick, *this, "onClick", std::move(fn));
}

}  // namespace platform
