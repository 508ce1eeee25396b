#include "console/console.h"
#include "console/console_extensions.h"
#include "console/strict_number.h"
#include "course_screen/course_screen.h"
#include "exercises/drag_drop_exercise.h"
#include "exercises/multiple_choice_exercise.h"
#include "exercises/single_choice_exercise.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {

void numbers(Json& j, const std::string& key, const std::vector<unsigned>& list) {
  j.key(key).beginArray();
  for (unsigned n : list) j.value(n);
  j.endArray();
}

// What QA and the end-to-end scripts need to see of an exercise: its flags,
// its answer and whether a drag is in progress.
void describe(Json& j, const Exercise& e) {
  j.begin();
  j.field("code", e.pageCode());
  j.field("evaluated", e.evaluated);
  j.field("initialized", e.initialized);
  j.field("corrections", e.corrections);
  j.field("triesCount", e.triesCount);
  if (auto* sc = dynamic_cast<const SingleChoiceExercise*>(&e)) {
    j.field("kind", "single");
    numbers(j, "userAction", sc->userAction);
  } else if (auto* mc = dynamic_cast<const MultipleChoiceExercise*>(&e)) {
    j.field("kind", "multiple");
    numbers(j, "userAction", mc->userAction);
  } else if (auto* dd = dynamic_cast<const DragDropExercise*>(&e)) {
    j.field("kind", "dragdrop");
    numbers(j, "dropped", dd->dropped);
    j.field("dragging", dd->dragging());
  }
  j.end();
}

}  // namespace

void registerExerciseConsole() {
  // A finger held down on an object, moved and lifted: a drag in steps, so
  // that something else can happen meanwhile.
  Console::addCommand("hold", [](Console& c, const Console::Args& a) -> std::string {
    if (a.size() != 1) return "usage: hold PATH";
    auto obj = c.resolve(a[0]);
    if (!obj) return "no display object at '" + a[0] + "'";
    Rect b = obj->windowBounds();
    auto& in = c.runtime().input();
    in.pointerMove(b.x + b.width / 2, b.y + b.height / 2);
    in.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    return "";
  });
  Console::addCommand("move", [](Console& c, const Console::Args& a) -> std::string {
    auto x = a.size() == 2 ? decimalNumber(a[0]) : std::nullopt;
    auto y = a.size() == 2 ? decimalNumber(a[1]) : std::nullopt;
    if (!x || !y) return "usage: move X Y";
    auto& in = c.runtime().input();
    double x0 = in.pointerX();
    double y0 = in.pointerY();
    for (int i = 1; i <= 4; ++i) in.pointerMove(x0 + (*x - x0) * i / 4, y0 + (*y - y0) * i / 4);
    return "";
  });
  Console::addCommand("release", [](Console& c, const Console::Args& a) -> std::string {
    if (!a.empty()) return "usage: release";
    auto& in = c.runtime().input();
    in.pointerUp(in.pointerX(), in.pointerY());
    return "";
  });
  // A second finger taps a navigation button while the first one stays
  // down where it is.
  Console::addCommand("press2", [](Console& c, const Console::Args& a) -> std::string {
    if (a.size() != 1) return "usage: press2 NAME";
    std::string name = a[0].rfind("nav", 0) == 0 ? a[0] : "nav" + a[0];
    auto& nav = c.screen().navigation;
    auto btn = nav ? nav->button(name) : nullptr;
    if (!btn) return "no button named '" + a[0] + "'";
    Rect b = btn->windowBounds();
    auto target = c.runtime().input().targetAt(b.x + b.width / 2, b.y + b.height / 2);
    if (!target) return "";
    Event e(events::kClick);
    e.stageX = b.x + b.width / 2;
    e.stageY = b.y + b.height / 2;
    e.target = target.get();
    // The chain is held while it hears the click, which may change the page.
    std::vector<DisplayPtr> chain;
    for (DisplayObject* o = target.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
    for (auto& o : chain) {
      if (e.stopped || o->discarded()) break;
      o->notify(e);
    }
    return "";
  });

  // `find` on any object: whether it is a live control and where it lies in
  // the window; on an exercise also its state.
  Console::addFindField([](Console&, const DisplayObject* obj, Json& j) {
    j.field("buttonMode", obj && obj->buttonMode);
    Rect b = obj ? obj->windowBounds() : Rect{};
    j.key("bounds").beginArray().value(b.x).value(b.y).value(b.width).value(b.height).endArray();
    if (auto* e = dynamic_cast<const Exercise*>(obj)) {
      j.key("exercise");
      describe(j, *e);
    }
  });
  // `state`: the exercise on the current page, or {} where there is none.
  Console::addStateField([](Console& c, Json& j) {
    Clip* page = c.screen().movie();
    auto* e = page ? dynamic_cast<const Exercise*>(page->clipChild("action")) : nullptr;
    j.key("exercise");
    if (e) {
      describe(j, *e);
    } else {
      j.begin().end();
    }
  });
}

}  // namespace wk
