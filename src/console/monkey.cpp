/*
 * Drives the course on the simulated host with random input and reports broken rules as lines of
 * JSON. The run loop draws a weighted action, lets some simulated time pass and then checks the
 * resulting state; a page change brings further checks of leftovers, tree size and the progress
 * file. Faults that last are remembered between checks, so the order of act, advance and check
 * matters. At intervals and at the end, a second process is started on a copy of the stored files
 * and its state is compared with them. Random choices come from one seeded generator, so adding,
 * removing or reordering a draw changes what a given seed plays.
 */
#include "console/monkey.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "console/console.h"
#include "console/console_extensions.h"
#include "console/strict_number.h"
#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "course_screen/page_action.h"
#include "narration/audio_manager.h"
#include "platform/clip.h"
#include "platform/event.h"
#include "platform/input_router.h"
#include "platform/tween.h"
#include "shell/app_stage.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {

// The order is tied to the weights in press(), which are matched by index, and holdAndPress()
// draws from exactly seven names. Change all three together.
const char* const kButtons[] = {"navEXIT", "navINFO", "navMENU", "navPREV", "navHALT", "navREDO", "navNEXT"};

// Rounds to a whole number for messages: 12.6 gives "13".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// Window coordinates, the same ones that clicks and hit tests take.
Point centreOf(const DisplayObject& o) {
  Rect b = o.windowBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// Requires at least one digit after the prefix, so a bare "dd" is refused.
bool isDigits(const std::string& s, std::size_t from) {
  if (s.size() <= from) return false;
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// "dd12" is a piece; "dd" and "dd1a" are not.
bool isPiece(const std::string& name) { return name.rfind("dd", 0) == 0 && isDigits(name, 2); }
bool isDrop(const std::string& name) { return name.rfind("drop", 0) == 0 && isDigits(name, 4); }

// Either button mode or a listener of its own is enough. Listeners on a parent are not looked at.
bool takesPointer(const DisplayObject& o) {
  return o.buttonMode || o.hasListener(events::kClick) || o.hasListener(events::kMouseDown) ||
         o.hasListener(events::kMouseUp);
}

// Whether a click at the object's centre reaches it (or something inside
// it). The zoom hint bar counts as passable: it says to move the view with
// two fingers, and that takes it away.
bool reachable(Runtime& rt, const DisplayObject& o, std::string* blocker = nullptr) {
  // Hit-tests the centre, then climbs from the object found through its parents. A hit on a label
  // inside a button thus counts for the button. With no object at that point the loop does not
  // run, and the blocker reads "name under nothing".
  Point p = centreOf(o);
  auto target = rt.input().targetAt(p.x, p.y);
  for (DisplayObject* t = target.get(); t; t = t->parent()) {
    if (t == &o || t->name == "zoomHint") return true;
  }
  if (blocker) *blocker = o.name + " under " + (target ? (target->name.empty() ? "(unnamed)" : target->name) : "nothing");
  return false;
}

// Visits a parent before its children. A hidden node cuts off its whole subtree, even where
// children are themselves marked visible. Callbacks should only test or collect, since the tree is
// being iterated while they run.
template <class Fn>
void walkVisible(const DisplayPtr& node, Fn&& fn) {
  if (!node->visible) return;
  fn(node);
  for (const auto& c : node->children()) walkVisible(c, fn);
}

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// is written as close, escaped quote, reopen: it's becomes 'it'\''s'.
std::string quoteShell(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A plain text search, not a parser: it takes the first "key":" with no space after the colon and
// reads up to the next quote. It suits simple values such as page names and status digits. A
// missing key or an unclosed string gives "".
std::string jsonText(const std::string& line, const std::string& key) {
  std::string needle = "\"" + key + "\":\"";
  auto at = line.find(needle);
  if (at == std::string::npos) return "";
  at += needle.size();
  auto end = line.find('"', at);
  return end == std::string::npos ? "" : line.substr(at, end - at);
}

}  // namespace

// Counts the root too, and hidden objects as well: a root with two childless children gives 3.
std::size_t countNodes(const DisplayObject& root) {
  std::size_t n = 1;
  for (const auto& c : root.children()) n += countNodes(*c);
  return n;
}

// The default restarter may come back empty, which turns the restart check off.
RandomLearner::RandomLearner(Console& console, std::ostream& out, std::uint64_t seed)
    : console_(console), out_(out), rng_(seed) {
  restarter = processRestarter(console);
}

double RandomLearner::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
// Answers 0 to n - 1. n must be at least 1, so callers test their lists for emptiness before
// drawing an index.
int RandomLearner::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
bool RandomLearner::chance(double p) { return uniform(0, 1) < p; }

// Reaches 20 units past each edge, so some input falls outside the window: at width 1024, x runs
// from -20 to 1044. Rounding makes the logged figures equal to the position really used.
Point RandomLearner::somewhere() {
  auto& h = console_.host();
  return {std::round(uniform(-20, h.windowWidth() + 20)), std::round(uniform(-20, h.windowHeight() + 20))};
}

// One digit a row, in index order, which is the form the progress file is compared with. Without
// an index list the answer is empty, and check() then skips its comparison with the previous
// states.
std::string RandomLearner::statuses() {
  std::string s;
  auto& list = console_.screen().indexList;
  if (!list) return s;
  for (const auto& row : *list) {
    s += row.status == velkaro::WorkState::kIncomplete  ? '1'
         : row.status == velkaro::WorkState::kCompleted ? '9'
         : row.status == velkaro::WorkState::kFailed    ? '5'
         : row.status == velkaro::WorkState::kUnknown   ? '0'
                                                        : '?';
  }
  return s;
}

// ---- actions -------------------------------------------------------------

std::string RandomLearner::tap() {
  Point p = somewhere();
  Modifiers m;
  // The two modifiers are drawn separately, so both together come up about once in 400 taps.
  if (chance(0.05)) m.ctrl = true;
  if (chance(0.05)) m.shift = true;
  console_.click(p.x, p.y, m);
  return "tap " + num(p.x) + " " + num(p.y) + (m.ctrl ? " ctrl" : "") + (m.shift ? " shift" : "");
}

std::string RandomLearner::press() {
  // NEXT and PREV are what learners press most.
  static const int weights[] = {1, 2, 3, 3, 3, 3, 8};
  int total = 0;
  for (int w : weights) total += w;
  // Walks down the weights until the draw falls inside one. Of 23 in total, a pick of 5 becomes 4,
  // then 2, which is below 3, so navMENU is pressed; picks 15 to 22 give navNEXT. A pick below the
  // total keeps the loop inside the array.
  int pick = below(total);
  std::size_t i = 0;
  while (pick >= weights[i]) pick -= weights[i++];
  auto& nav = console_.screen().navigation;
  auto btn = nav ? nav->button(kButtons[i]) : nullptr;
  if (!btn) return "press " + std::string(kButtons[i]) + " (none)";
  Point p = centreOf(*btn);
  console_.click(p.x, p.y);
  return "press " + std::string(kButtons[i]);
}

std::string RandomLearner::menuCtrlShift() {
  auto& nav = console_.screen().navigation;
  auto btn = nav ? nav->button("navMENU") : nullptr;
  if (!btn) return "press navMENU ctrl shift (none)";
  Point p = centreOf(*btn);
  console_.click(p.x, p.y, Modifiers{true, true});
  return "press navMENU ctrl shift";
}

// Six in ten are special keys, two in ten letters and two in ten digits. The character code stays
// 0 for special keys other than space.
std::string RandomLearner::key() {
  static const int special[] = {37, 38, 39, 40, 33, 34, 27, 13, 32, 9};
  int code, ch = 0;
  int kind = below(10);
  if (kind < 6) {
    code = special[below(10)];
    if (code == 32) ch = 32;
  } else if (kind < 8) {
    code = 65 + below(26);
    // The key code stays that of the capital while the character may be lower case: 65 goes with
    // 65 or 97.
    ch = chance(0.5) ? code + 32 : code;
  } else {
    code = 48 + below(10);
    ch = code;
  }
  console_.runtime().input().key(code, ch);
  return "key " + std::to_string(code);
}

std::string RandomLearner::swipe() {
  Point p = somewhere();
  double dx = (chance(0.5) ? -1 : 1) * std::round(uniform(10, 700));
  console_.runtime().input().swipe(p.x, p.y, dx);
  return "swipe " + num(p.x) + " " + num(p.y) + " " + num(dx);
}

void RandomLearner::drag(Point from, Point to) {
  auto& in = console_.runtime().input();
  in.pointerMove(from.x, from.y);
  in.pointerDown(from.x, from.y);
  // Two to seven moves, the last one landing exactly on the target: from 0 to 100 in four steps
  // visits 25, 50, 75 and 100.
  int steps = 2 + below(6);
  for (int i = 1; i <= steps; ++i) {
    in.pointerMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    // Time passes after only some of the moves, so a drag may spread over several frames or happen
    // within one.
    if (chance(0.4)) console_.host().advance(kFrameMs);
  }
  in.pointerUp(to.x, to.y);
}

std::string RandomLearner::dragAnywhere() {
  Point a = somewhere();
  Point b = somewhere();
  drag(a, b);
  return "drag " + num(a.x) + " " + num(a.y) + " to " + num(b.x) + " " + num(b.y);
}

// Collects the visible objects of the page clip whose names pass the test. The result is empty
// when there is no page, and callers have to allow for that.
std::vector<DisplayPtr> RandomLearner::pageNodes(bool (*wanted)(const std::string& name)) {
  std::vector<DisplayPtr> out;
  Clip* page = console_.screen().movie();
  if (!page) return out;
  walkVisible(page->shared_from_this(), [&](const DisplayPtr& n) {
    if (wanted(n->name)) out.push_back(n);
  });
  return out;
}

std::string RandomLearner::dragPiece() {
  auto pieces = pageNodes(&isPiece);
  if (pieces.empty()) return dragAnywhere();
  auto piece = pieces[below(static_cast<int>(pieces.size()))];
  auto drops = pageNodes(&isDrop);
  Point from = centreOf(*piece);
  Point to = somewhere();
  std::string where = "anywhere";
  // Mostly aims at a drop, but still lets a piece go in the open now and then.
  if (!drops.empty() && chance(0.85)) {
    auto drop = drops[below(static_cast<int>(drops.size()))];
    Rect b = drop->windowBounds();
    // Any spot within the drop's bounds will do, not just its centre. The lower limit of 1 keeps a
    // usable range when a drop has no width or height.
    to = {std::round(b.x + uniform(0, std::max(1.0, b.width))), std::round(b.y + uniform(0, std::max(1.0, b.height)))};
    where = drop->name;
  }
  drag(from, to);
  return "drag " + piece->name + " to " + where + " " + num(to.x) + " " + num(to.y);
}

std::string RandomLearner::holdAndPress() {
  auto pieces = pageNodes(&isPiece);
  Point from = pieces.empty() ? somewhere() : centreOf(*pieces[below(static_cast<int>(pieces.size()))]);
  Point to = somewhere();
  auto& in = console_.runtime().input();
  in.pointerMove(from.x, from.y);
  in.pointerDown(from.x, from.y);
  in.pointerMove((from.x + to.x) / 2, (from.y + to.y) / 2);
  console_.host().advance(kFrameMs);
  // A second finger on a button: the press reaches the button without the
  // first finger being lifted.
  const char* name = kButtons[below(7)];
  auto& nav = console_.screen().navigation;
  if (auto btn = nav ? nav->button(name) : nullptr) {
    Point p = centreOf(*btn);
    if (auto target = in.targetAt(p.x, p.y)) {
      // The click is built by hand and sent up the parents, because going through the router's
      // pointer calls would disturb the first finger's press, which is still down.
      Event e(events::kClick);
      e.stageX = p.x;
      e.stageY = p.y;
      e.target = target.get();
      // The chain is gathered with owning pointers before any listener runs: a listener may take
      // objects out of the tree, and following parent links afterwards could then lead nowhere.
      std::vector<DisplayPtr> chain;
      for (DisplayObject* o = target.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
      for (auto& o : chain) {
        // Ends the climb when a listener has stopped the event or the next object has been
        // discarded in the meantime.
        if (e.stopped || o->discarded()) break;
        o->notify(e);
      }
    }
  }
  console_.host().advance(kFrameMs);
  in.pointerMove(to.x, to.y);
  in.pointerUp(to.x, to.y);
  return "hold " + num(from.x) + " " + num(from.y) + ", press2 " + name + ", release at " + num(to.x) + " " +
         num(to.y);
}

std::vector<DisplayPtr> RandomLearner::controls() {
  std::vector<DisplayPtr> out;
  CourseScreen& s = console_.screen();
  auto nav = s.navigation;
  walkVisible(s.shared_from_this(), [&](const DisplayPtr& n) {
    // Unnamed objects are passed over, so the logged action can say what was tapped.
    if (n->name.empty() || !takesPointer(*n)) return;
    if (nav && n->parent() == nav.get()) return;  // the buttons have their own action
    out.push_back(n);
  });
  return out;
}

std::string RandomLearner::clickControl() {
  auto list = controls();
  if (list.empty()) return tap();
  auto c = list[below(static_cast<int>(list.size()))];
  Point p = centreOf(*c);
  console_.click(p.x, p.y);
  return "tap " + num(p.x) + " " + num(p.y) + " (" + c->name + ")";
}

// Sends two clicks and the double tap without advancing the clock between them. Three in ten, and
// all of them when there are no controls, go to a random point.
std::string RandomLearner::doubleTap() {
  auto list = controls();
  Point p = list.empty() || chance(0.3) ? somewhere() : centreOf(*list[below(static_cast<int>(list.size()))]);
  console_.click(p.x, p.y);
  console_.click(p.x, p.y);
  console_.runtime().input().doubleTap(p.x, p.y);
  return "doubletap " + num(p.x) + " " + num(p.y);
}

std::string RandomLearner::pinch() {
  auto& in = console_.runtime().input();
  Point c = somewhere();
  in.pointerMove(c.x, c.y);
  in.zoom("begin", c.x, c.y);
  int steps = 1 + below(6);
  double total = 1;
  for (int i = 0; i < steps; ++i) {
    double f = uniform(0.7, 1.4);
    // The product serves only the log: factors of 1.2 and 1.1 are reported as 1.32, while the
    // router gets each factor by itself.
    total *= f;
    in.zoom("update", c.x, c.y, f, f);
    console_.host().advance(kFrameMs);
  }
  // The system always ends a gesture, now and then by cancelling it.
  in.zoom(chance(0.85) ? "end" : "cancel", c.x, c.y);
  // check() measures from this moment how long an input lock may still stand after a gesture.
  // pan() records it too.
  gestureEnded_ = console_.host().nowMs();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", total);
  return "pinch at " + num(c.x) + " " + num(c.y) + " by " + buf;
}

std::string RandomLearner::pan() {
  auto& in = console_.runtime().input();
  in.pan("begin");
  int steps = 1 + below(6);
  double tx = 0, ty = 0;
  for (int i = 0; i < steps; ++i) {
    double dx = std::round(uniform(-150, 150));
    double dy = std::round(uniform(-150, 150));
    tx += dx;
    ty += dy;
    in.pan("update", dx, dy);
    console_.host().advance(kFrameMs);
  }
  in.pan(chance(0.85) ? "end" : "cancel");
  gestureEnded_ = console_.host().nowMs();
  return "pan by " + num(tx) + " " + num(ty);
}

std::string RandomLearner::resize() {
  int w = 1024, h = 768;
  // Of 20 draws, 11 give an ordinary size from 100 x 100 up to 2499 x 1599, 3 a window with a side
  // of zero, 1 a window of 1 to 4 units a side, and 5 go back to 1024 x 768.
  int kind = below(20);
  if (kind < 11) {
    w = 100 + below(2400);
    h = 100 + below(1500);
  } else if (kind < 14) {
    w = chance(0.5) ? 0 : below(1600);
    h = w == 0 ? below(1200) : 0;
  } else if (kind < 15) {
    w = 1 + below(4);
    h = 1 + below(4);
  }
  // Host and runtime are both told: check() and somewhere() read the size from the host, while the
  // runtime handles the resize for the course.
  console_.host().setWindowSize(w, h);
  console_.runtime().resize(w, h);
  return "resize " + std::to_string(w) + " " + std::to_string(h);
}

std::string RandomLearner::wait() {
  // 70 in 100 waits last up to 0.4 s, 20 up to 4 s and 7 up to 20 s of simulated time. The other 3
  // run until the console is idle, for 120 s at most.
  int kind = below(100);
  double ms;
  if (kind < 70) {
    ms = std::round(uniform(0, 400));
  } else if (kind < 90) {
    ms = std::round(uniform(400, 4000));
  } else if (kind < 97) {
    ms = std::round(uniform(4000, 20000));
  } else {
    // A whole narration (or film).
    console_.host().advanceUntil([this] { return !console_.busy(); }, 120000, kFrameMs);
    return "settle";
  }
  console_.host().advance(ms);
  return "advance " + num(ms);
}

std::string RandomLearner::act() {
  // The weights below add up to 1000, so the draw maps straight onto them. A pick of 300 drops to
  // 190, 30 and 22, and 22 is below 100, so key() runs. Keep the sum when changing a weight.
  int pick = below(1000);
  struct Kind {
    int weight;
    std::string (RandomLearner::*fn)();
  };
  static const Kind kinds[] = {
      {110, &RandomLearner::tap},          {160, &RandomLearner::press},       {8, &RandomLearner::menuCtrlShift},
      {100, &RandomLearner::key},          {50, &RandomLearner::swipe},        {35, &RandomLearner::dragAnywhere},
      {70, &RandomLearner::dragPiece},     {10, &RandomLearner::holdAndPress}, {180, &RandomLearner::clickControl},
      {15, &RandomLearner::doubleTap},     {14, &RandomLearner::pinch},        {14, &RandomLearner::pan},
      {14, &RandomLearner::resize},        {220, &RandomLearner::wait},
  };
  for (const auto& k : kinds) {
    if (pick < k.weight) return (this->*k.fn)();
    pick -= k.weight;
  }
  // Reached only if the weights come to less than 1000.
  return wait();
}

// ---- checks --------------------------------------------------------------

void RandomLearner::violation(const std::string& kind, const std::string& action, const std::string& detail) {
  // Prints the fault with a snapshot of the state around it. The line is flushed at once, so it is
  // already out should a later action bring the process down.
  ++figures_.violations;
  CourseScreen& s = console_.screen();
  auto& h = console_.host();
  Json j;
  j.begin();
  j.field("violation", kind);
  j.field("action", static_cast<double>(index_));
  j.field("do", action);
  j.field("detail", detail);
  j.key("state").begin();
  j.field("page", s.clipPage);
  j.strings("buttons", s.navigation ? s.navigation->shownButtons() : std::vector<std::string>{});
  j.field("narration", s.speaker ? s.speaker->currentId() : "");
  j.field("sounds", h.playingSounds());
  j.field("films", h.playingFilms());
  j.field("time", h.nowMs());
  j.end();
  j.end();
  out_ << j.str() << "\n" << std::flush;
}

// True when no narration is loading or playing, no film runs and no page slide is showing. Only
// then is the learner owed a way on.
bool RandomLearner::ended() {
  CourseScreen& s = console_.screen();
  if (s.speaker && (s.speaker->isLoading() || s.speaker->isPlaying())) return false;
  if (console_.host().playingFilms() > 0) return false;
  return !(s.tweenContainer && s.tweenContainer->visible);
}

bool RandomLearner::hasWayOn() {
  CourseScreen& s = console_.screen();
  auto& rt = console_.runtime();
  // A button counts only where a tap reaches it: one covered by a panel, a
  // dialog or a stranded input lock is no way on.
  auto anyReachable = [&rt](const DisplayPtr& root, bool (*wanted)(const DisplayObject&)) {
    bool found = false;
    walkVisible(root, [&](const DisplayPtr& n) {
      if (!found && wanted(*n) && reachable(rt, *n)) found = true;
    });
    return found;
  };
  auto live = [](const DisplayObject& o) { return o.buttonMode; };
  // Gathers what covers each button that failed the test, for the message check() prints if no way
  // on is found.
  blocked_.clear();
  if (s.navigation) {
    for (const auto& name : s.navigation->shownButtons()) {
      auto b = s.navigation->button(name);
      std::string blocker;
      if (b && reachable(rt, *b, &blocker)) return true;
      blocked_ += (blocked_.empty() ? "" : ", ") + blocker;
    }
    if (s.navigation->imprintOpen()) {
      if (anyReachable(s.navigation->imprint(), live)) return true;
      std::string blocker = "imprint closed";
      if (auto ok = s.navigation->imprint()->childByName("navCONT")) reachable(rt, *ok, &blocker);
      blocked_ += (blocked_.empty() ? "" : ", ") + blocker;
    }
  }
  if (s.indexMenu && s.indexMenu->isVisible()) {
    if (anyReachable(s.indexMenu, live)) return true;
    blocked_ += std::string(blocked_.empty() ? "" : ", ") + "index panel without a live entry";
  }
  // The page's own behaviour still moves: a drift, a tween, a slide.
  std::size_t ticks = rt.tickHandlerCount();
  // The lowest count of tick handlers met so far stands for a course at rest, and anything above
  // it counts as movement. If the lowest was 2 and 3 are running now, the page is still busy.
  quietTicks_ = std::min(quietTicks_, ticks);
  if (rt.tweens().size() > 0 || ticks > quietTicks_) return true;
  Clip* page = s.movie();
  if (!page) return false;
  auto* action = dynamic_cast<PageAction*>(page->childByName("action").get());
  // An exercise that has not been evaluated is a way on by itself, provided one of its live
  // objects can be reached.
  return action && !action->isEvaluated() && anyReachable(page->shared_from_this(), live);
}

void RandomLearner::check(const std::string& action) {
  auto& h = console_.host();
  auto& rt = console_.runtime();
  CourseScreen& s = console_.screen();

  // One voice and one picture at a time.
  int sounds = h.playingSounds();
  int films = h.playingFilms();
  if (sounds > 1 || films > 1) {
    // standing_ holds the faults that are going on now. insert() succeeds only the first time, so
    // a fault lasting many actions is reported once, and again only after it has cleared and come
    // back.
    if (standing_.insert("media").second) {
      violation("media", action, std::to_string(sounds) + " narrations, " + std::to_string(films) + " films at once");
    }
  } else {
    standing_.erase("media");
  }

  // A page whose narration or film is over leaves the learner a way on.
  // An input lock of a gesture just over lifts a moment later; a window
  // without width or height shows nothing to tap.
  bool locked = static_cast<bool>(rt.stage().find("appStage/mouseLock"));
  bool shows = h.windowWidth() > 0 && h.windowHeight() > 0;
  if (ended() && shows) {
    // A negative value means that the page is not over. The first check that finds it over stores
    // the time, and later checks measure from there.
    if (endedSince_ < 0) endedSince_ = h.nowMs();
    // Allows one frame for buttons to appear. The tiny subtraction keeps rounding in the summed
    // clock from stretching that to a second frame.
    bool grace = h.nowMs() - endedSince_ < kFrameMs - 1e-6 ||
                 (locked && h.nowMs() - gestureEnded_ < AppStage::kLockReleaseMs + kFrameMs);
    if (!grace && !hasWayOn()) {
      if (standing_.insert("stuck").second) {
        violation("stuck", action,
                  "nothing to press on page " + s.clipPage + (blocked_.empty() ? "" : " (" + blocked_ + ")"));
      }
    } else {
      standing_.erase("stuck");
    }
  } else {
    endedSince_ = -1;
    standing_.erase("stuck");
  }

  // Work states only move forward.
  std::string now = statuses();
  if (!lastStatuses_.empty()) {
    std::string back = monkey::stateRegression(lastStatuses_, now);
    if (!back.empty()) violation("state", action, back);
  }
  lastStatuses_ = now;

  // The checks below run only after a page change. Several jumps within one action count as one
  // change, under the page shown at the end.
  if (s.jumpCount() == lastJump_) return;
  lastJump_ = s.jumpCount();
  ++figures_.pageChanges;
  visited_.insert(s.clipPage);

  // What a page leaves behind returns to the same bounds on every visit.
  for (const auto& [what, figure] : leftovers(console_)) {
    // Bounds are kept per page and figure, so a page with many listeners does not loosen the limit
    // for another.
    double bound = 0;
    if (lifetimes_.exceeds(s.clipPage + " " + what, figure, &bound)) {
      violation("leak", action,
                "page " + s.clipPage + ": " + what + " " + num(figure) + " beyond " + num(bound) + " after " +
                    std::to_string(lifetimes_.visits(s.clipPage + " " + what)) + " visits");
    }
  }

  std::size_t nodes = countNodes(rt.stage());
  std::size_t limit = 0;
  if (tree_.exceeds(nodes, &limit)) {
    violation("tree", action, std::to_string(nodes) + " display objects, beyond " + std::to_string(limit));
  }

  // The file is written at page changes: it holds the states just shown.
  if (!h.isIOS() && !h.failWrites) {
    // The file's form is examined first; its digits are compared with the current states only when
    // that finds nothing wrong.
    auto file = h.readFile(CourseScreen::kProgressFile, 4096).contents();
    std::string problem = monkey::progressFileProblem(file, now.size());
    if (!problem.empty()) {
      violation("progress", action, problem);
    } else if (*file != now) {
      violation("progress", action, "file " + *file + " but states " + now);
    }
  }
}

std::vector<std::pair<const char*, double>> leftovers(Console& console) {
  auto& h = console.host();
  auto& rt = console.runtime();
  CourseScreen& s = console.screen();
  // A page slide runs for a while on a tween, which runs on a timer, and
  // slides may overlap: swipes quicker than a slide stack several.
  // The slides still moving belong to no page, so they are left out; a tween
  // without its slide picture, or a picture without its tween, still counts.
  double tweens = static_cast<double>(rt.tweens().size());
  double slides = s.tweenContainer ? static_cast<double>(s.tweenContainer->numChildren()) : 0;
  // Three timers with two tweens and two slide pictures count as one timer and no tweens. A
  // picture left without its tween counts as one, as does the reverse, hence the absolute value.
  return {
      {"timers", static_cast<double>(rt.scheduler().size()) - tweens},
      {"ticks", static_cast<double>(rt.tickHandlerCount())},
      {"tweens", std::abs(tweens - slides)},
      {"listeners", static_cast<double>(rt.stage().listenerCount())},
      {"films", static_cast<double>(h.films().size())},
  };
}

RandomLearner::Restarter RandomLearner::processRestarter(Console& console) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  // An unreadable link, as on systems without /proc, gives an empty function and so no restart
  // checks.
  if (n <= 0) return {};
  // readlink() adds no terminating zero, so the length it returns sets the end of the string.
  std::string program(exe, static_cast<std::size_t>(n));
  // Only a program whose file name starts with "wetterkurs" is started again; another host of this
  // code, such as a test program, need not know the options used below.
  if (program.substr(program.rfind('/') + 1).rfind("wetterkurs", 0) != 0) return {};
  std::string content = console.host().contentDir();
  std::string launch = console.host().launch;
  bool ios = console.host().ios;
  // Captures copies of the settings, not the console, so the function does not depend on the
  // console's lifetime.
  return [program, content, launch, ios](const std::string& storage) -> std::optional<Restarted> {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The second process works on a copy, so it cannot write into the storage of the running
    // course. The process id keeps parallel runs apart, and clearing the directory first removes
    // what an earlier run left there.
    fs::path copy = fs::temp_directory_path(ec) / ("wk_monkey_restart_" + std::to_string(getpid()));
    fs::remove_all(copy, ec);
    fs::create_directories(copy, ec);
    for (const char* f : {CourseScreen::kProgressFile, CourseScreen::kLastPageFile}) {
      if (fs::exists(fs::path(storage) / f, ec)) fs::copy_file(fs::path(storage) / f, copy / f, ec);
    }
    std::string cmd = "printf 'state\\nquit\\n' | " + quoteShell(program) + " --headless --storage " +
                      quoteShell(copy.string()) + " --content " + quoteShell(content) + " --launch-name " +
                      quoteShell(launch) + (ios ? " --ios" : "") + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buf[4096];
    while (std::size_t got = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, got);
    pclose(pipe);
    fs::remove_all(copy, ec);
    std::string line = output.substr(0, output.find('\n'));
    // The first line must be the JSON answer to "state". Anything else, an empty output included,
    // counts as a failed start.
    if (line.empty() || line[0] != '{') return std::nullopt;
    return Restarted{jsonText(line, "clipPage"), jsonText(line, "statuses")};
  };
}

void RandomLearner::checkRestart(const std::string& action) {
  auto& h = console_.host();
  if (!restarter || h.storageDir().empty() || h.isIOS()) return;
  auto file = h.readFile(CourseScreen::kProgressFile, 4096).contents();
  // With no progress file there is nothing to compare, and the attempt is not counted as a
  // restart.
  if (!file) return;
  ++figures_.restarts;
  auto again = restarter(h.storageDir());
  if (!again) {
    violation("restart", action, "the course did not start again");
    return;
  }
  const std::string& menu = console_.screen().menu;
  if (again->page != menu) violation("restart", action, "a restart opened " + again->page + ", not " + menu);
  // The first jump to the main menu may complete the menu's own row; no
  // other state may differ from the file.
  std::string expected = *file;
  auto& list = console_.screen().indexList;
  if (list && again->statuses.size() == expected.size()) {
    for (std::size_t i = 0; i < list->size() && i < expected.size(); ++i) {
      // Accepts whatever the restart holds for the menu's row. With the menu first and a file of
      // "11", a restart of "91" passes, but "99" is reported for its second row.
      if ((*list)[i].target == menu) expected[i] = again->statuses[i];
    }
  }
  if (again->statuses != expected) {
    violation("restart", action, "a restart holds " + again->statuses + " for the file's " + *file);
  }
}

namespace {

// Resident memory in kilobytes, from Linux's account of the process; 0
// elsewhere (the WebAssembly build, another system).
double residentKilobytes() {
  // The first two figures are total and resident size in pages; the first is read only to get to
  // the second.
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * 4;  // pages of 4 KiB on the systems the tests run on
}

}  // namespace

RandomLearner::Figures RandomLearner::run(std::uint64_t actions) {
  auto& h = console_.host();
  auto started = std::chrono::steady_clock::now();
  double simStart = h.nowMs();
  // The starting page counts as visited but not as a page change.
  lastJump_ = console_.screen().jumpCount();
  lastStatuses_ = statuses();
  visited_.insert(console_.screen().clipPage);
  std::string action;
  // A few hundred samples of the memory, so that growth over a long run
  // shows and one sample's wobble does not.
  const std::uint64_t sampleEvery = std::max<std::uint64_t>(1, actions / 400);
  // Compares the first quarter of the run with the last. With 4000 actions every 10th is sampled,
  // which gives 100 samples for each quarter; the middle half is left out.
  double firstSum = 0, lastSum = 0;
  std::uint64_t firstCount = 0, lastCount = 0;
  for (index_ = 1; index_ <= actions; ++index_) {
    if (index_ % sampleEvery == 0) {
      if (index_ <= actions / 4) {
        firstSum += residentKilobytes();
        ++firstCount;
      } else if (index_ > actions - actions / 4) {
        lastSum += residentKilobytes();
        ++lastCount;
      }
    }
    action = act();
    // Fingers can be quicker than a frame: the next move may come at once,
    // within the same frame or a frame later.
    int gap = below(10);
    if (gap >= 3) h.advance(gap < 6 ? std::round(uniform(1, 20)) : kFrameMs);
    check(action);
    if (restartEvery && index_ % restartEvery == 0) checkRestart(action);
  }
  // The loop leaves the index one past the end. Setting it back makes a fault in the final restart
  // check name the last action.
  index_ = actions;
  // Even with restartEvery at 0 one restart is checked at the end, unless the last action has just
  // had one.
  if (!restartEvery || actions % restartEvery != 0) checkRestart("end");
  figures_.actions = actions;
  // Runs of fewer than four actions have no quarter to sample, so the averages are skipped rather
  // than divided by zero.
  if (firstCount) figures_.residentKBFirstQuarter = std::round(firstSum / static_cast<double>(firstCount));
  if (lastCount) figures_.residentKBLastQuarter = std::round(lastSum / static_cast<double>(lastCount));
  figures_.pagesVisited = visited_.size();
  figures_.simulatedMs = h.nowMs() - simStart;
  figures_.realMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return figures_;
}

namespace {

// About three hours of a release build; a mistyped figure beyond it would
// keep the console busy for days.
constexpr std::uint64_t kMaxActions = 100'000'000;

}  // namespace

void registerMonkeyConsole() {
  registerWalkConsole();
  // monkey N [SEED]: N random learner actions, each followed by the checks;
  // a JSON line per violation, then one with the figures.
  Console::addCommand("monkey", [](Console& c, const Console::Args& a) -> std::string {
    constexpr const char* kUsage = "usage: monkey N [SEED] (N from 0 to 100000000, SEED from 0 to 2^64 - 1)";
    if (a.empty() || a.size() > 2) return kUsage;
    auto n = wholeNumber(a[0], kMaxActions);
    // Without a seed the run uses 1, so a bare "monkey N" makes the same draws each time.
    auto seed = a.size() == 2 ? wholeNumber(a[1], std::numeric_limits<std::uint64_t>::max())
                            : std::optional<std::uint64_t>(1);
    if (!n || !seed) return kUsage;
    RandomLearner learner(c, std::cout, *seed);
    auto f = learner.run(*n);
    Json j;
    j.begin();
    j.field("monkey", *seed);
    j.field("actions", f.actions);
    j.field("pageChanges", f.pageChanges);
    j.field("pagesVisited", f.pagesVisited);
    j.field("violations", f.violations);
    j.field("restarts", f.restarts);
    j.field("simulatedMs", f.simulatedMs);
    j.field("realMs", std::round(f.realMs));
    j.field("residentKBFirstQuarter", f.residentKBFirstQuarter);
    j.field("residentKBLastQuarter", f.residentKBLastQuarter);
    j.end();
    std::cout << j.str() << "\n" << std::flush;
    // Scripts and CI go by the exit status.
    if (f.violations > 0) {
      // A non-empty answer is an error to the console, so a run with violations fails even though
      // its figures have already been printed.
      return "the random learner found " + std::to_string(f.violations) + " violation" +
             (f.violations == 1 ? "" : "s");
    }
    return "";
  });
}

}  // namespace wk
