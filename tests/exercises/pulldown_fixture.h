#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "exercises/combo_button.h"
#include "exercises/pulldown_exercise.h"
#include "support/course_fixture.h"

namespace wktest {

// The course on the simulated host, with helpers to fill the gap texts as a
// learner does: a click on a box, a click on a line.
class PulldownFixture : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }

  // Shows the page; its narration is loaded and playing afterwards.
  void openPage(const std::string& code) {
    screen().jumpDirectTo(code);
    advance(50);
  }
  wk::PulldownExercise* ex() { return dynamic_cast<wk::PulldownExercise*>(pageChild("action")); }
  velkaro::ComboButton& box(unsigned gap) { return *ex()->combo(gap); }
  std::string shown(unsigned gap) { return box(gap).choiceText()->text(); }

  void openBox(unsigned gap) { click(*box(gap).current()->childByName("btn")); }
  void choose(unsigned gap, unsigned line) {
    openBox(gap);
    auto items = velkaro::ComboButton::comboItems();
    ASSERT_TRUE(items) << "gap " << gap;
    auto row = items->childByName(std::to_string(line));
    ASSERT_TRUE(row) << "gap " << gap << " line " << line;
    click(*row);
  }
  // Lines per gap; 0 leaves a gap alone.
  void answer(const std::vector<unsigned>& lines) {
    for (unsigned i = 0; i < lines.size(); ++i) {
      if (lines[i]) choose(i + 1, lines[i]);
    }
  }

  platform::Clip* markClip(unsigned gap) { return ex()->clipChild("signEval" + std::to_string(gap)); }
  // "OK", "NOK", or "" for no mark.
  std::string mark(unsigned gap) {
    platform::Clip* m = markClip(gap);
    return m ? m->currentFrameLabel() : "missing";
  }
  // The page's verdict: "OK", "NOK", or "" before the final evaluation.
  std::string verdict() {
    platform::Clip* v = ex()->clipChild("verdict");
    return v ? v->currentFrameLabel() : "missing";
  }
  std::vector<std::string> marks() {
    std::vector<std::string> out;
    for (unsigned n = 1; n <= 6; ++n) out.push_back(mark(n));
    return out;
  }

  bool nextShown() {
    auto b = buttons();
    return std::find(b.begin(), b.end(), "navNEXT") != b.end();
  }
  std::string narration() { return screen().speaker->currentId(); }
  bool narrating() { return screen().speaker->isPlaying(); }

  static std::vector<std::string> all(const std::string& s) { return std::vector<std::string>(6, s); }

  const std::vector<unsigned> kRight6520{2, 3, 5, 4, 1, 6};
  const std::vector<unsigned> kRight7300{3, 2, 5, 2, 4, 2};
};

}  // namespace wktest
