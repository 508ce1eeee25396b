#pragma once

#include <array>
#include <string>

#include "course_screen/page_action.h"
#include "platform/clip.h"

namespace wk {

class CourseScreen;

// The hub of the weather situations: six buttons lead to the six pages, a
// mark beside each shows whether it has been seen. Built anew on every visit
// from the work states of the index, it completes its page and lets NEXT on
// once all six are seen.
class WeatherHub : public platform::Clip, public PageAction {
 public:
  static constexpr const char* kSymbol = "WeatherHub";
  static const std::array<std::string, 6>& pages();

  explicit WeatherHub(platform::ClipDataPtr data);

  bool allDone = false;
  bool isEvaluated() const override { return allDone; }
  void evalAction() override;

 private:
  void startUp();
  void jump(const std::string& code);
  CourseScreen* main_ = nullptr;
};

}  // namespace wk
