/*
 * Keeps the page settings in one constant table and looks a page up by its code with a linear
 * search. The table is built on the first call and lives until the program ends, so the references
 * handed out stay valid and callers may hold on to them. A field that a row leaves out keeps the
 * struct's default, such as two tries.
 */
#include "exercises/single_choice_pages.h"

namespace wk {

namespace {
using K = SingleChoicePage::Kind;
using C = SingleChoicePage::Cue;
}  // namespace

const SingleChoicePage& SingleChoicePage::find(const std::string& code) {
  // The designated initializers must follow the order in which the struct declares its fields, or
  // the row does not compile.
  static const std::vector<SingleChoicePage> pages = {
      {.code = "2400",
       .solution = {0, 0, 0, 1},
       .cue = C::ShowOptions,
       .hideWrongChoice = true,
       .hideWrongOnLock = true,
       .resultFeedback = 4,
       .resultFrame = 5,
       .showRightAsChosen = true},
      {.code = "3420", .kind = K::ClickDecides, .solution = {1, 0}, .cue = C::StepOptions},
      {.code = "4600", .solution = {1, 0}, .tries = 1, .hasFeedback = false, .answerFrame = 3, .resultFrame = 5},
      {.code = "5400",
       .solution = {1, 0},
       .tries = 1,
       .cue = C::Feedback,
       .answerFrame = 3,
       .finalFeedback = 3,
       .finalFrame = 5},
      {.code = "5420",
       .kind = K::Scale,
       .solution = {500},
       .cue = C::Feedback,
       .finalFeedback = 4,
       .wrongFinalFeedback = 5,
       .scaleLimit = 600,
       .modelAnswer = {550, 450},
       .markOffset = {10, -5}},
      // The final evaluation closes with what the situation brings, not with
      // the instruction again.
      {.code = "6510", .solution = {0, 1, 0}, .answerFrame = 4, .finalFeedback = 4, .finalFrame = 5},
  };
  // Static like the table, since it too is returned by reference.
  static const SingleChoicePage none;
  for (const auto& p : pages) {
    if (p.code == code) return p;
  }
  return none;
}

}  // namespace wk
