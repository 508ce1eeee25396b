#pragma once

#include <string>

#include "lesson_pages/lesson_clip.h"

namespace wk {

// A wind of the pressure pages: three arrows that run on their own. The page
// halts the wind it is not talking about and lets it continue afterwards.
class WindClip : public LessonClip {
 public:
  // `arrows` names the three arrow clips without their number ("down").
  WindClip(platform::ClipDataPtr data, std::string arrows) : LessonClip(std::move(data)), arrows_(std::move(arrows)) {}

  void halt();
  void cont();

 private:
  std::string arrows_;
};

}  // namespace wk
