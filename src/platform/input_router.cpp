/*
 * Turns pointer, key and gesture input into events on the display tree. A pointer position is
 * first resolved to one target by hit testing, and the event then bubbles from that target up to
 * the root, while gestures and the anywhere events go straight to the stage. Press, hover, drag
 * and focus are remembered between calls through weak references, so remembering an object does
 * not keep it alive. The last pointer position is stored before handlers run, because dragging is
 * calculated from it.
 */
#include "platform/input_router.h"

#include <algorithm>

#include "platform/event_scope.h"

namespace platform {

void InputRouter::collect(const DisplayPtr& node, double lx, double ly, std::vector<DisplayPtr>& out) const {
  if (!node->visible) return;
  if (node->clipRect && !node->clipRect->contains(lx, ly)) return;
  const auto& kids = node->children();
  // Goes from the topmost child down and adds the node itself last, so the list runs from front to
  // back.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const DisplayPtr& c = *it;
    // Avoids dividing by zero: a point 1 unit off a flattened child lands about 1e9 units away,
    // far outside ordinary content.
    double sx = c->scaleX == 0 ? 1e-9 : c->scaleX;
    double sy = c->scaleY == 0 ? 1e-9 : c->scaleY;
    collect(c, (lx - c->x) / sx, (ly - c->y) / sy, out);
  }
  if (node->hitsContent(lx, ly)) out.push_back(node);
}

std::vector<DisplayPtr> InputRouter::objectsUnderPoint(double x, double y) const {
  std::vector<DisplayPtr> out;
  collect(stage_.shared_from_this(), x, y, out);
  return out;
}

static bool takesInput(const DisplayObject& o) { return o.mouseEnabled && o.enabled; }

DisplayPtr InputRouter::targetAt(double x, double y) const {
  for (const auto& leaf : objectsUnderPoint(x, y)) {
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = leaf.get(); o; o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());  // stage first
    // The outermost ancestor with mouseChildren off takes the input in place of everything inside
    // it. The leaf's own flag is not looked at, as it concerns only its children.
    DisplayObject* sealed = nullptr;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      if (!chain[i]->mouseChildren) {
        sealed = chain[i];
        break;
      }
    }
    if (sealed) {
      if (takesInput(*sealed)) return sealed->shared_from_this();
      // A sealed group that takes no input lets the point through to the next object beneath.
      continue;
    }
    if (takesInput(*leaf)) return leaf;
    // Only the direct parent can stand in for a leaf that takes no input; after that the search
    // goes on beneath.
    DisplayObject* holder = leaf->parent();
    if (holder && takesInput(*holder)) return holder->shared_from_this();
  }
  return nullptr;
}

Cursor InputRouter::cursorAt(double x, double y) const {
  // Runs at most once; the loop variable holds the target while its ancestors are searched.
  for (auto t = targetAt(x, y); t;) {
    for (DisplayObject* o = t.get(); o; o = o->parent()) {
      if (o->buttonMode && o->enabled && o->mouseEnabled) return Cursor::Hand;
    }
    break;
  }
  return Cursor::Arrow;
}

void InputRouter::bubble(const DisplayPtr& target, Event& event) {
  // The path is fixed before the first handler runs, so moving or removing nodes does not change
  // who is told. A discarded node ends the bubbling, even for ancestors that still live.
  std::vector<DisplayPtr> chain;
  for (DisplayObject* o = target.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
  event.target = target.get();
  for (auto& node : chain) {
    if (event.stopped) break;
    if (node->discarded()) break;
    node->notify(event);
  }
}

static Event pointerEvent(const char* type, double x, double y, Modifiers mods) {
  Event e(type);
  e.stageX = x;
  e.stageY = y;
  e.ctrlKey = mods.ctrl;
  e.shiftKey = mods.shift;
  return e;
}

void InputRouter::pointerDown(double x, double y, Modifiers mods) {
  EventScope scope;
  lastX_ = x;
  lastY_ = y;
  down_ = true;
  auto target = targetAt(x, y);
  // A touch can arrive without a move before it, so the roll-over is sent ahead of the press.
  updateHover(target);
  pressed_ = target;
  if (!target) return;
  Event e = pointerEvent(events::kMouseDown, x, y, mods);
  bubble(target, e);
  // A handler that stops the press also prevents the click on release.
  if (e.stopped) pressed_.reset();
}

void InputRouter::pointerUp(double x, double y, Modifiers mods) {
  EventScope scope;
  lastX_ = x;
  lastY_ = y;
  down_ = false;
  // Brings the dragged object to the release point before hit testing and before handlers read its
  // position. The release itself does not end the drag; that takes stopDrag.
  followDrag();
  auto target = targetAt(x, y);
  auto pressed = pressed_.lock();
  pressed_.reset();
  bool stopped = false;
  if (target) {
    Event up = pointerEvent(events::kMouseUp, x, y, mods);
    bubble(target, up);
    stopped = up.stopped;
  }
  // A click needs press and release on the same object, and a release that no handler stopped.
  if (!stopped && target && pressed && pressed == target && !target->discarded()) {
    Event click = pointerEvent(events::kClick, x, y, mods);
    bubble(target, click);
  }
  // A new event, so it reaches the stage even when the release was stopped above.
  Event anywhere = pointerEvent(events::kReleaseAnywhere, x, y, mods);
  anywhere.target = &stage_;
  auto keep = stage_.shared_from_this();
  stage_.notify(anywhere);
  // Hit tested again, since the handlers may have changed what lies under the pointer.
  updateHover(targetAt(x, y));
}

void InputRouter::pointerMove(double x, double y) {
  EventScope scope;
  lastX_ = x;
  lastY_ = y;
  auto target = targetAt(x, y);
  bool stopped = false;
  if (target) {
    Event move = pointerEvent(events::kMouseMove, x, y, {});
    bubble(target, move);
    stopped = move.stopped;
  }
  // Stopping a move also holds back the drag, the stage's move event and the hover update.
  if (stopped) return;
  followDrag();
  Event anywhere = pointerEvent(events::kMoveAnywhere, x, y, {});
  anywhere.target = &stage_;
  auto keep = stage_.shared_from_this();
  stage_.notify(anywhere);
  updateHover(targetAt(x, y));
}

void InputRouter::doubleTap(double x, double y) {
  EventScope scope;
  auto target = targetAt(x, y);
  if (!target) return;
  Event e = pointerEvent(events::kDoubleClick, x, y, {});
  bubble(target, e);
}

void InputRouter::key(int keyCode, int charCode, Modifiers mods) {
  EventScope scope;
  Event e(events::kKeyDown);
  e.keyCode = keyCode;
  e.charCode = charCode;
  e.ctrlKey = mods.ctrl;
  e.shiftKey = mods.shift;
  auto f = focus();
  bubble(f ? f : stage_.shared_from_this(), e);
}

void InputRouter::swipe(double x, double y, double offsetX) {
  Event e(events::kSwipe);
  e.stageX = x;
  e.stageY = y;
  e.offsetX = offsetX;
  e.target = &stage_;
  auto keep = stage_.shared_from_this();
  stage_.notify(e);
}

void InputRouter::zoom(const std::string& phase, double cx, double cy, double fx, double fy) {
  Event e(events::kZoom);
  e.phase = phase;
  e.stageX = cx;
  e.stageY = cy;
  e.factorX = fx;
  e.factorY = fy;
  e.target = &stage_;
  auto keep = stage_.shared_from_this();
  stage_.notify(e);
}

void InputRouter::pan(const std::string& phase, double dx, double dy) {
  Event e(events::kPan);
  e.phase = phase;
  e.offsetX = dx;
  e.offsetY = dy;
  e.target = &stage_;
  auto keep = stage_.shared_from_this();
  stage_.notify(e);
}

void InputRouter::updateHover(const DisplayPtr& target) {
  std::vector<DisplayPtr> now;
  for (DisplayObject* o = target.get(); o; o = o->parent()) now.push_back(o->shared_from_this());
  std::vector<DisplayPtr> before;
  for (auto& w : hovered_) {
    if (auto p = w.lock()) before.push_back(p);
  }
  // Stored before any handler runs, so a nested update compares with the new state.
  hovered_.clear();
  for (auto& p : now) hovered_.push_back(p);
  // Only the difference is told: going from A to its sibling B sends a roll-out to A and a
  // roll-over to B, and nothing to their parent. Roll-outs go from the inside out, roll-overs from
  // the outside in.
  for (auto& p : before) {
    if (std::find(now.begin(), now.end(), p) == now.end() && !p->discarded()) {
      Event out(events::kRollOut);
      out.target = p.get();
      p->notify(out);
    }
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (std::find(before.begin(), before.end(), *it) == before.end() && !(*it)->discarded()) {
      Event over(events::kRollOver);
      over.target = it->get();
      (*it)->notify(over);
    }
  }
}

void InputRouter::startDrag(const DisplayPtr& object, std::optional<Rect> bounds) {
  drag_.object = object;
  drag_.bounds = bounds;
  Point p = object->parent() ? object->parent()->windowToLocal({lastX_, lastY_}) : Point{lastX_, lastY_};
  // Keeps the grip point in the parent's coordinates: pointer at 50, object at 30 gives 20, so a
  // pointer at 60 later puts the object at 40.
  drag_.offset = {p.x - object->x, p.y - object->y};
}

void InputRouter::stopDrag() { drag_.object.reset(); }

void InputRouter::followDrag() {
  auto obj = drag_.object.lock();
  if (!obj || obj->discarded() || !obj->parent()) return;
  Point p = obj->parent()->windowToLocal({lastX_, lastY_});
  double nx = p.x - drag_.offset.x;
  double ny = p.y - drag_.offset.y;
  if (drag_.bounds) {
    // The bounds limit the object's x and y, not its edges, and need a width and height that are
    // not negative.
    nx = std::clamp(nx, drag_.bounds->x, drag_.bounds->x + drag_.bounds->width);
    ny = std::clamp(ny, drag_.bounds->y, drag_.bounds->y + drag_.bounds->height);
  }
  obj->x = nx;
  obj->y = ny;
}

void InputRouter::setFocus(const DisplayPtr& object) { focus_ = object; }

DisplayPtr InputRouter::focus() const {
  auto f = focus_.lock();
  if (!f || f->discarded()) return nullptr;
  // Focus counts only while the object is under the stage; the reference stays, so an object put
  // back has focus again.
  for (DisplayObject* o = f.get(); o; o = o->parent()) {
    if (o == &stage_) return f;
  }
  return nullptr;  // no longer on the screen
}

}  // namespace platform
