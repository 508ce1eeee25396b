// The course walk: every page in list order, settled, its buttons read, and
// every exercise answered right. Run on damaged media it shows that no page
// hangs on a file it cannot play.
#include <algorithm>
#include <iostream>

#include "console/monkey.h"

#include "console/console.h"
#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "exercises/drag_drop_exercise.h"
#include "exercises/drag_drop_pages.h"
#include "exercises/multiple_choice_exercise.h"
#include "exercises/multiple_choice_pages.h"
#include "exercises/pulldown_exercise.h"
#include "exercises/single_choice_exercise.h"
#include "exercises/single_choice_pages.h"
#include "platform/input_router.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {

void settle(Console& c) {
  c.host().advanceUntil([&c] { return !c.busy(); }, 600000, kFrameMs);
  // The grace a page has to show its buttons once all is quiet.
  c.host().advance(2 * kFrameMs);
}

// A frame's time after an answer step, on the simulated clock; a real host
// (`solve` in the browser) runs its own.
void frameStep(Console& c) {
  if (c.simulated()) c.host().advance(kFrameMs);
}

bool clickPath(Console& c, const std::string& path) {
  auto obj = c.resolve(path);
  if (!obj) return false;
  Rect b = obj->windowBounds();
  c.click(b.x + b.width / 2, b.y + b.height / 2);
  frameStep(c);
  return true;
}

bool dragTo(Console& c, const std::string& piecePath, const std::string& dropPath) {
  auto piece = c.resolve(piecePath);
  auto drop = c.resolve(dropPath);
  if (!piece || !drop) return false;
  Rect p = piece->windowBounds();
  Rect d = drop->windowBounds();
  double x0 = p.x + p.width / 2, y0 = p.y + p.height / 2;
  double x1 = d.x + 3, y1 = d.y + 3;
  auto& in = c.runtime().input();
  in.pointerMove(x0, y0);
  in.pointerDown(x0, y0);
  for (int i = 1; i <= 4; ++i) in.pointerMove(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
  in.pointerUp(x1, y1);
  frameStep(c);
  return true;
}

}  // namespace

// Null when no movie is up or when its "action" child is not an Exercise. Ask again after anything
// that may change the page, as walkPage does, rather than keep the pointer.
Exercise* exerciseOn(Console& c) {
  Clip* page = c.screen().movie();
  return page ? dynamic_cast<Exercise*>(page->clipChild("action")) : nullptr;
}

// Gives the right answer to the exercise on the page, as a learner would.
// Answers "" or what could not be done.
std::string answerRight(Console& c, Exercise& e) {
  const std::string code = e.pageCode();
  if (dynamic_cast<SingleChoiceExercise*>(&e)) {
    const auto& page = SingleChoicePage::find(code);
    if (page.kind == SingleChoicePage::Kind::Scale) {
      if (page.solution.empty()) return "no key";
      // Beyond the threshold, short of the cloud's limit.
      double x = page.scaleLimit > page.solution[0] ? (page.solution[0] + page.scaleLimit) / 2 : page.solution[0] + 50;
      Point p = c.screen().localToWindow({x, page.modelAnswer.y > 0 ? page.modelAnswer.y : 450});
      c.click(p.x, p.y);
      frameStep(c);
      return "";
    }
    for (std::size_t k = 0; k < page.solution.size(); ++k) {
      if (page.solution[k] == 1 && !clickPath(c, "movie/action/sc" + std::to_string(k + 1))) return "no option";
    }
    return "";
  }
  if (dynamic_cast<MultipleChoiceExercise*>(&e)) {
    const auto& page = MultipleChoicePage::find(code);
    for (std::size_t q = 0; q < page.solution.size(); ++q) {
      std::string path = "movie/action/mc" + std::to_string(q + 1) + std::to_string(page.solution[q]);
      if (!clickPath(c, path)) return "no option " + path;
    }
    return "";
  }
  if (dynamic_cast<DragDropExercise*>(&e)) {
    const auto& page = DragDropPage::find(code);
    std::vector<unsigned> used;
    for (std::size_t t = 0; t < page.solution.size(); ++t) {
      for (unsigned piece : page.solution[t]) {
        if (piece == 0 || std::find(used.begin(), used.end(), piece) != used.end()) continue;
        used.push_back(piece);
        std::string drop = "movie/action/drops/drop" + std::to_string(t + 1);
        if (!dragTo(c, "movie/action/dd" + std::to_string(piece), drop)) return "no piece or target for " + drop;
        break;
      }
    }
    return "";
  }
  if (auto* pd = dynamic_cast<PulldownExercise*>(&e)) {
    for (std::size_t g = 0; g < pd->page().solution.size(); ++g) {
      if (!clickPath(c, "movie/action/field" + std::to_string(g + 1) + "Box/btn")) return "no box";
      if (!clickPath(c, "movie/action/combo/items/" + std::to_string(pd->page().solution[g]))) return "no line";
    }
    return "";
  }
  return "unknown kind of exercise";
}

// A wrong answer, complete enough for NEXT where the page allows: the
// first wrong option, the wrong side of a scale, pieces swapped.
void answerWrong(Console& c, Exercise& e) {
  const std::string code = e.pageCode();
  if (dynamic_cast<SingleChoiceExercise*>(&e)) {
    const auto& page = SingleChoicePage::find(code);
    if (page.kind == SingleChoicePage::Kind::Scale) {
      if (page.solution.empty()) return;
      double x = page.solution[0] > 200 ? page.solution[0] - 200.0 : page.solution[0] / 2.0;
      Point p = c.screen().localToWindow({x, page.modelAnswer.y > 0 ? page.modelAnswer.y : 450});
      c.click(p.x, p.y);
      frameStep(c);
      return;
    }
    for (std::size_t k = 0; k < page.solution.size(); ++k) {
      if (page.solution[k] == 0) {
        clickPath(c, "movie/action/sc" + std::to_string(k + 1));
        return;
      }
    }
  } else if (dynamic_cast<MultipleChoiceExercise*>(&e)) {
    const auto& page = MultipleChoicePage::find(code);
    for (std::size_t q = 0; q < page.solution.size(); ++q) {
      unsigned wrong = page.solution[q] % MultipleChoicePage::kOptions + 1;
      clickPath(c, "movie/action/mc" + std::to_string(q + 1) + std::to_string(wrong));
    }
  } else if (dynamic_cast<DragDropExercise*>(&e)) {
    const auto& page = DragDropPage::find(code);
    std::vector<unsigned> order;
    std::vector<std::size_t> targets;
    for (std::size_t t = 0; t < page.solution.size(); ++t) {
      for (unsigned piece : page.solution[t]) {
        if (piece == 0 || std::find(order.begin(), order.end(), piece) != order.end()) continue;
        order.push_back(piece);
        targets.push_back(t);
        break;
      }
    }
    if (page.kind == DragDropPage::Kind::Pictures && !order.empty()) {
      unsigned wrong = order[0] == 1 ? 2 : 1;
      dragTo(c, "movie/action/dd" + std::to_string(wrong), "movie/action/drops/drop1");
      return;
    }
    // Two pieces swapped where the swap is wrong: the first piece with one
    // that its place does not take (on 4200 either cloud of a storey fits).
    auto takes = [&page](std::size_t t, unsigned piece) {
      const auto& ok = page.solution[t];
      return std::find(ok.begin(), ok.end(), piece) != ok.end();
    };
    for (std::size_t j = 1; j < order.size(); ++j) {
      if (!takes(targets[0], order[j])) {
        std::swap(order[0], order[j]);
        break;
      }
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      dragTo(c, "movie/action/dd" + std::to_string(order[i]), "movie/action/drops/drop" + std::to_string(targets[i] + 1));
    }
  } else if (auto* pd = dynamic_cast<PulldownExercise*>(&e)) {
    for (std::size_t g = 0; g < pd->page().solution.size(); ++g) {
      unsigned line = pd->page().solution[g];
      if (g == 0) line = line == 1 ? 2 : 1;
      clickPath(c, "movie/action/field" + std::to_string(g + 1) + "Box/btn");
      clickPath(c, "movie/action/combo/items/" + std::to_string(line));
    }
  }
}

namespace {

// The status of the row the index menu stands on, or "" when there is no menu, no list or no such
// row.
std::string statusOf(Console& c) {
  auto& s = c.screen();
  if (!s.indexMenu || !s.indexList) return "";
  int i = s.indexMenu->currentIndex;
  if (i < 0 || static_cast<std::size_t>(i) >= s.indexList->size()) return "";
  return (*s.indexList)[static_cast<std::size_t>(i)].status;
}

std::vector<std::string> shown(Console& c) {
  auto& nav = c.screen().navigation;
  return nav ? nav->shownButtons() : std::vector<std::string>{};
}

// Does nothing without a navigation or a navNEXT button. Whether the button is shown is for the
// caller to find out first, as nextIfShown does.
void pressNext(Console& c) {
  // Presses closer together than the bar's filter would be swallowed.
  c.host().advance(150);
  auto& nav = c.screen().navigation;
  if (auto btn = nav ? nav->button("navNEXT") : nullptr) {
    Rect b = btn->windowBounds();
    c.click(b.x + b.width / 2, b.y + b.height / 2);
  }
}

// One page of the walk: shown, settled, its buttons read; an exercise is
// answered right and, where NEXT evaluates it, evaluated.
void walkPage(Console& c, const std::string& code, bool wrongFirst, std::ostream& out) {
  const std::uint64_t heardBefore = c.host().soundsStartedTotal();
  c.screen().jumpDirectTo(code);
  settle(c);
  Json j;
  j.begin();
  j.field("walk", code);
  j.field("page", c.screen().clipPage);
  j.strings("buttons", shown(c));
  Exercise* e = exerciseOn(c);
  j.field("exercise", e != nullptr);
  if (e) {
    auto nextIfShown = [&c] {
      auto b = shown(c);
      if (std::find(b.begin(), b.end(), "navNEXT") != b.end()) pressNext(c);
      settle(c);
    };
    std::string problem;
    if (wrongFirst) {
      answerWrong(c, *e);
      if (!e->evaluated) nextIfShown();
      e = exerciseOn(c);
    }
    if (e && !e->evaluated) {
      problem = answerRight(c, *e);
      if (problem.empty() && !e->evaluated) nextIfShown();
    }
    settle(c);
    e = exerciseOn(c);
    if (!problem.empty()) j.field("problem", problem);
    j.field("solved", e && e->evaluated && statusOf(c) == "completed");
    j.strings("after", shown(c));
  }
  j.field("status", statusOf(c));
  std::vector<std::string> heard;
  const auto& started = c.host().soundsStarted;
  const std::uint64_t keptFrom = c.host().soundsStartedTotal() - started.size();
  for (std::uint64_t n = std::max(heardBefore, keptFrom); n < c.host().soundsStartedTotal(); ++n) {
    std::string f = started[static_cast<std::size_t>(n - keptFrom)];
    f = f.substr(f.rfind('/') + 1);
    heard.push_back(f.substr(0, f.rfind('.')));
  }
  j.strings("heard", heard);
  j.end();
  out << j.str() << "\n" << std::flush;
}

}  // namespace

void registerWalkConsole() {
  // walk [wrong] [FROM [TO]]: every page of the list in order (or those
  // from FROM up to TO), a JSON line each, then one with the count. With
  // "wrong", each exercise is first answered wrong, then right.
  Console::addCommand("walk", [](Console& c, const Console::Args& args) -> std::string {
    Console::Args a = args;
    bool wrongFirst = !a.empty() && a[0] == "wrong";
    if (wrongFirst) a.erase(a.begin());
    if (a.size() > 2) return "usage: walk [wrong] [FROM [TO]]";
    auto& list = c.screen().indexList;
    if (!list) return "no course";
    std::vector<std::string> pages;
    for (const auto& row : *list) {
      if (row.type != "group" && row.target.size() == 4) pages.push_back(row.target);
    }
    for (const auto& code : a) {
      if (std::find(pages.begin(), pages.end(), code) == pages.end()) return "no page '" + code + "' in the course";
    }
    bool on = a.empty();
    unsigned walked = 0;
    for (const auto& code : pages) {
      if (!on && code == a[0]) on = true;
      if (!on) continue;
      walkPage(c, code, wrongFirst, std::cout);
      ++walked;
      if (a.size() == 2 && code == a[1]) break;
    }
    Json j;
    j.begin();
    j.field("walked", walked);
    j.end();
    std::cout << j.str() << "\n" << std::flush;
    return "";
  });
  // solve [wrong]: the right answer to the exercise on the page, or a wrong
  // one, as a learner gives it.
  Console::addCommand("solve", [](Console& c, const Console::Args& a) -> std::string {
    bool wrong = a.size() == 1 && a[0] == "wrong";
    if (!a.empty() && !wrong) return "usage: solve [wrong]";
    Exercise* e = exerciseOn(c);
    if (!e) return "no exercise on this page";
    if (!wrong) return answerRight(c, *e);
    answerWrong(c, *e);
    return "";
  });
}

}  // namespace wk
