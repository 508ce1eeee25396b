/*
 * Turns key-driven focus into pointer input: it works out which controls can be taken at the
 * moment, frames one of them and presses it at its middle. The list is built anew from the display
 * tree on each step, so nothing registers or withdraws as pages change. Two weak references hold
 * the state, the focused control and the carried piece; while a piece is carried, the list shrinks
 * to drop targets and a press becomes a release. Changes of focus end in place(), which also runs
 * on each tick and lets go of a control that has left the screen.
 */
#include "course_screen/focus_ring.h"

#include <algorithm>

#include "course_index/index_menu.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "platform/clip.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {
bool isLive(const DisplayObject& o) { return o.buttonMode && o.enabled && o.mouseEnabled && o.effectivelyVisible(); }
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool endsWith(const std::string& s, const char* p) {
  std::string q(p);
  return s.size() >= q.size() && s.compare(s.size() - q.size(), q.size(), q) == 0;
}
}  // namespace

FocusRing::FocusRing(CourseScreen& screen) : screen_(screen) {
  name = "focusRing";
  // The ring lies on top of what it frames, so it must stay out of the way of the pointer.
  mouseEnabled = false;
  mouseChildren = false;
  ring_ = std::make_shared<Shape>();
  addChild(ring_);
  visible = false;
  // The focused control may move (a carried piece) or go with its page.
  Runtime::instance().onTick(*this, "place", [this] { place(); });
}

namespace {
// Depth first, so Tab follows child order, and a hidden node cuts off everything below it. A node
// named "...Box" is represented by its "btn" child alone; if that is disabled, the box adds
// nothing.
void collect(const DisplayPtr& node, std::vector<DisplayPtr>& out) {
  if (!node->visible) return;
  if (endsWith(node->name, "Box")) {
    if (auto btn = node->childByName("btn"); btn && btn->enabled && btn->effectivelyVisible()) out.push_back(btn);
    return;
  }
  if (isLive(*node)) {
    out.push_back(node);
    return;  // a live control is focused as a whole
  }
  for (const auto& c : node->children()) collect(c, out);
}
}  // namespace

std::vector<DisplayPtr> FocusRing::liveControls(const CourseScreen& screen, bool carrying) {
  std::vector<DisplayPtr> out;
  Clip* page = screen.movie();
  if (carrying) {
    if (page) {
      if (auto drops = page->find("action/drops")) {
        for (const auto& t : drops->children()) {
          if (t->effectivelyVisible()) out.push_back(t);
        }
      }
    }
    // May be empty: next() then clears the focus while the piece stays carried.
    return out;
  }
  // The panel lies over the page: its rows come first, once it stands
  // still. A row sliding in is not yet where a press at its middle lands.
  if (screen.indexMenu && screen.indexMenu->isVisible()) {
    if (!screen.indexMenu->sliding()) {
      collect(screen.indexMenu, out);
    } else if (auto tab = screen.indexMenu->childByName("tab"); tab && isLive(*tab)) {
      out.push_back(tab);
    }
  }
  // The imprint dialog covers everything: only its OK is there to take.
  if (screen.navigation->imprintOpen()) {
    collect(screen.navigation->imprint(), out);
  } else if (page) {
    collect(page->shared_from_this(), out);
  }
  for (const auto& name : screen.navigation->shownButtons()) out.push_back(screen.navigation->button(name));
  if (screen.captions && !screen.navigation->imprintOpen()) out.push_back(screen.captions->toggleButton());
  return out;
}

bool FocusRing::focusOn(const DisplayPtr& control) {
  // A refused control leaves the present focus as it was.
  auto list = candidates();
  if (std::find(list.begin(), list.end(), control) == list.end()) return false;
  focused_ = control;
  place();
  return true;
}

void FocusRing::next(bool backwards) {
  auto list = candidates();
  if (list.empty()) {
    focused_.reset();
    place();
    return;
  }
  auto current = focused_.lock();
  auto it = std::find(list.begin(), list.end(), current);
  std::size_t at;
  // Without a usable focus, Tab starts at the first control and Shift+Tab at the last.
  if (it == list.end()) {
    at = backwards ? list.size() - 1 : 0;
  } else {
    std::size_t i = static_cast<std::size_t>(it - list.begin());
    // Adding the size first keeps the unsigned index from wrapping below zero: of 5 controls,
    // backwards from 0 gives (0 + 4) % 5 = 4.
    at = backwards ? (i + list.size() - 1) % list.size() : (i + 1) % list.size();
  }
  focused_ = list[at];
  place();
}

void FocusRing::clickAt(const DisplayObject& target, bool release) {
  Rect b = target.windowBounds();
  double x = b.x + b.width / 2;
  double y = b.y + b.height / 2;
  auto& in = Runtime::instance().input();
  in.pointerMove(x, y);
  // A carried piece is still held by the press that picked it up, so a drop sends only the move
  // and the release.
  if (!carrying()) in.pointerDown(x, y);
  if (release) in.pointerUp(x, y);
}

bool FocusRing::activate() {
  auto target = focused_.lock();
  if (!target || target->discarded() || !target->effectivelyVisible()) return false;
  auto keep = target;
  if (carrying()) {
    // carried_ is cleared only after this call, because clickAt() reads it to leave out a second
    // press.
    clickAt(*target, true);  // drop on the focused target
    carried_.reset();
    focused_.reset();
  } else if (startsWith(target->name, "dd")) {
    clickAt(*target, false);  // pick up; the drop follows on a target
    // Set after the press for the same reason: any earlier, clickAt() would send no pointerDown.
    // With the focus emptied, next() then lands on the first drop target.
    carried_ = target;
    focused_.reset();
    next(false);
  } else {
    clickAt(*target, true);
  }
  place();
  return true;
}

bool FocusRing::cancel() {
  auto piece = carried_.lock();
  if (!piece) return false;
  // Released outside the window: no target there, the piece goes home.
  Runtime::instance().input().pointerUp(-1, -1);
  carried_.reset();
  focused_ = piece;
  place();
  return true;
}

void FocusRing::place() {
  auto target = focused_.lock();
  if (!target || target->discarded() || !target->effectivelyVisible() || !screen_.contains(target.get())) {
    focused_.reset();
    visible = false;
    return;
  }
  Rect b = target->boundsIn(&screen_);
  ring_->clear();
  // Three units of margin on each side: a control of 100 by 40 at (10, 20) gets a ring of 106 by
  // 46 at (7, 17).
  ring_->rect(b.x - 3, b.y - 3, b.width + 6, b.height + 6, std::nullopt, stroke(0xFF9900, 3));
  visible = true;
  if (parent()) parent()->moveToTop(this);
}

}  // namespace wk
