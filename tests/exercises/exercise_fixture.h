#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "exercises/drag_drop_exercise.h"
#include "exercises/exercise.h"
#include "exercises/multiple_choice_exercise.h"
#include "exercises/single_choice_exercise.h"
#include "support/course_fixture.h"
#include "support/event_recorder.h"

namespace wktest {

// The course on the simulated host with a learner's hands for the exercise
// pages: clicks on options, taps, drags onto targets, a second finger, and
// a small step language so that a table can say what a learner does.
class ExerciseFixture : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
    drags.watch(runtime->stage(), wk::DragDropExercise::kDragStart);
    drags.watch(runtime->stage(), wk::DragDropExercise::kDragStop);
  }

  // Shows a page afresh and lets its narration play out: the controls are
  // live.
  void open(const std::string& code) {
    enter(code, 0);
    settle();
  }
  // Shows a page afresh and stops inside its narration.
  void enter(const std::string& code, double ms = 100) {
    if (screen().clipPage == code) screen().jumpDirectTo(screen().menu);
    screen().jumpDirectTo(code);
    advance(ms);
  }

  wk::Exercise* exercise() { return dynamic_cast<wk::Exercise*>(pageChild("action")); }
  wk::SingleChoiceExercise* single() { return dynamic_cast<wk::SingleChoiceExercise*>(exercise()); }
  wk::MultipleChoiceExercise* multiple() { return dynamic_cast<wk::MultipleChoiceExercise*>(exercise()); }
  wk::DragDropExercise* dragDrop() { return dynamic_cast<wk::DragDropExercise*>(exercise()); }

  platform::DisplayObject* part(const std::string& path) {
    auto* e = exercise();
    auto p = e ? e->find(path) : nullptr;
    return p.get();
  }
  platform::Clip* clipPart(const std::string& path) { return dynamic_cast<platform::Clip*>(part(path)); }
  int frame(const std::string& path) {
    auto* c = clipPart(path);
    return c ? c->currentFrame() : -1;
  }
  // "OK", "NOK" or "" for a mark on its empty frame.
  std::string mark(const std::string& name) {
    auto* c = clipPart(name);
    return c ? c->currentFrameLabel() : "missing";
  }
  platform::Point position(const std::string& path) {
    auto* p = part(path);
    return p ? platform::Point{p->x, p->y} : platform::Point{-1, -1};
  }
  platform::Point centre(const std::string& path) {
    platform::Rect b = part(path)->windowBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  // Just inside a target's top left corner.
  platform::Point corner(const std::string& target) {
    platform::Rect b = part("drops/" + target)->windowBounds();
    return {b.x + 3, b.y + 3};
  }

  std::string narration() { return screen().speaker->currentId(); }
  bool nextShown() { return bar().isShown("navNEXT"); }

  void clickPart(const std::string& path) {
    auto c = centre(path);
    clickAt(c.x, c.y);
  }
  // The first finger: down on a piece, moved, lifted.
  void hold(const std::string& piece) {
    auto c = centre(piece);
    runtime->input().pointerMove(c.x, c.y);
    runtime->input().pointerDown(c.x, c.y);
  }
  void moveTo(platform::Point p) {
    auto& in = runtime->input();
    double x0 = in.pointerX();
    double y0 = in.pointerY();
    for (int i = 1; i <= 4; ++i) in.pointerMove(x0 + (p.x - x0) * i / 4, y0 + (p.y - y0) * i / 4);
  }
  void release() { runtime->input().pointerUp(runtime->input().pointerX(), runtime->input().pointerY()); }
  void drag(const std::string& piece, platform::Point to) {
    hold(piece);
    moveTo(to);
    release();
  }
  void dragOnto(const std::string& piece, const std::string& target) { drag(piece, corner(target)); }
  // A second finger taps a navigation button while the first stays where
  // it is: the press reaches the button without moving the pointer, and
  // without time passing.
  void secondFinger(const std::string& button) {
    auto btn = bar().button(button);
    ASSERT_TRUE(btn && btn->effectivelyVisible()) << button << " is not shown";
    platform::Rect b = btn->windowBounds();
    platform::Event e(platform::events::kClick);
    e.stageX = b.x + b.width / 2;
    e.stageY = b.y + b.height / 2;
    e.target = btn.get();
    std::vector<platform::DisplayPtr> chain;
    for (platform::DisplayObject* o = btn.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
    for (auto& o : chain) {
      if (e.stopped || o->discarded()) break;
      o->notify(e);
    }
  }

  // One learner's step: "click sc2", "tap X Y", "drag dd3 drop2",
  // "lift dd1 X Y" (held there), "release", "next", "next2" (second finger).
  void step(const std::string& what) {
    std::istringstream in(what);
    std::string verb, a, b;
    in >> verb >> a >> b;
    if (verb == "click") {
      clickPart(a);
    } else if (verb == "tap") {
      clickAt(std::stod(a), std::stod(b));
    } else if (verb == "drag") {
      dragOnto(a, b);
    } else if (verb == "lift") {
      double y = 0;
      in >> y;
      hold(a);
      moveTo({std::stod(b), y});
    } else if (verb == "release") {
      release();
    } else if (verb == "next") {
      press("navNEXT");
    } else if (verb == "next2") {
      secondFinger("navNEXT");
    } else {
      ADD_FAILURE() << "unknown step " << what;
    }
  }
  void perform(const std::vector<std::string>& steps) {
    for (const auto& s : steps) step(s);
  }

  // Every DRAG_START is followed by its DRAG_STOP before the next begins.
  ::testing::AssertionResult dragsPaired() {
    int open = 0;
    for (const auto& e : drags.log()) {
      open += e == wk::DragDropExercise::kDragStart ? 1 : -1;
      if (open < 0 || open > 1) return ::testing::AssertionFailure() << EventRecorder::show(drags.log());
    }
    if (open != 0) return ::testing::AssertionFailure() << "unended drag: " << EventRecorder::show(drags.log());
    return ::testing::AssertionSuccess();
  }

  EventRecorder drags;
};

}  // namespace wktest
