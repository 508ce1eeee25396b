#pragma once

#include "platform/clip.h"

namespace wk {

class CourseScreen;

// "Fortschritt: N %" on the main menu, from the index model's progress,
// filled each time the main menu is shown.
class ProgressBadge : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "ProgressBadge";
  explicit ProgressBadge(platform::ClipDataPtr data);
};

// "Weiter, wo ich aufgehört habe" with the page's title: jumps back to the
// page the learner left, as the chapter menu jumps; hidden when there is none.
class ResumeOffer : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "ResumeOffer";
  explicit ResumeOffer(platform::ClipDataPtr data);

 private:
  void show();
  std::string target_;
};

}  // namespace wk
