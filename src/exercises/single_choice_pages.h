#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace wk {

// How one single-choice page runs: its key, its tries and which frames of
// the exercise clip and of `feedback` it shows at each step. Frame 0 means
// "leave as it is".
struct SingleChoicePage {
  enum class Kind {
    Options,       // `sc1` … `sc<n>`, chosen, then evaluated on NEXT
    ClickDecides,  // the click itself is the evaluation; NEXT only goes on
    Scale,         // one area `sc`; the answer is the x of the click
  };
  enum class Cue {
    None,         // does not listen for cue points
    ShowOptions,  // every option shows itself (not yet clickable)
    Feedback,     // the answering hint appears
    StepOptions,  // cue c shows option c; after the last option the hint
  };

  std::string code{};
  Kind kind = Kind::Options;
  // Options: 1 at the right option, 0 elsewhere. Scale: the threshold that
  // a right answer lies beyond.
  std::vector<unsigned> solution{};
  unsigned tries = 2;
  Cue cue = Cue::None;
  bool hasFeedback = true;
  int answerFrame = 0;  // exercise clip frame when answering begins
  // After a wrong first try the chosen option disappears for good.
  bool hideWrongChoice = false;
  // At the final evaluation only the right option stays in view.
  bool hideWrongOnLock = false;
  int finalFeedback = 0;       // feedback frame set by the final evaluation
  int wrongFinalFeedback = 0;  // instead, when that answer is wrong
  int finalFrame = 0;          // exercise clip frame set by the final evaluation
  // When the final feedback narration is over.
  int resultFeedback = 0;
  int resultFrame = 0;
  bool showRightAsChosen = false;  // after a wrong final answer
  // Scale: the cloud never stands beyond this x once evaluated, and shows
  // the model answer after a wrong final answer.
  double scaleLimit = 0;
  platform::Point modelAnswer{};
  platform::Point markOffset{};

  // The row for a page code; an unknown code gives a row with no options.
  static const SingleChoicePage& find(const std::string& code);
};

}  // namespace wk
