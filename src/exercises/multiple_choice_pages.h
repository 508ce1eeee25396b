#pragma once

#include <string>
#include <vector>

namespace wk {

// How one multiple-choice page runs: per question the number of its right
// option (three options each), whether the narration's cues reveal the
// questions, and the hint it closes with.
struct MultipleChoicePage {
  std::string code{};
  std::vector<unsigned> solution{};
  bool cues = false;
  // All options stand in view from the start (still not clickable).
  bool optionsAtStart = false;
  int closingFeedback = 1;

  static constexpr unsigned kOptions = 3;

  // The row for a page code; an unknown code gives a row with no questions.
  static const MultipleChoicePage& find(const std::string& code);
};

}  // namespace wk
