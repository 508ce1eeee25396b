/*
 * Looks up a page's settings in a static table, so the reference an exercise keeps stays valid;
 * fields a row leaves out take the defaults of the struct.
 */
#include "exercises/multiple_choice_pages.h"

namespace wk {

const MultipleChoicePage& MultipleChoicePage::find(const std::string& code) {
  static const std::vector<MultipleChoicePage> pages = {
      {.code = "2410", .solution = {3, 2}, .cues = true, .closingFeedback = 4},
      {.code = "3400", .solution = {2, 2}, .optionsAtStart = true, .closingFeedback = 1},
      {.code = "3410", .solution = {2, 2}, .cues = true, .closingFeedback = 1},
  };
  static const MultipleChoicePage none;
  for (const auto& p : pages) {
    if (p.code == code) return p;
  }
  return none;
}

}  // namespace wk
