/*
 * Runs a page of six buttons that lead to other pages of the course. Entering frame 1 wires the
 * buttons and marks the pages that the index menu holds as completed; once all six are, the hub
 * completes its own page. Without a course screen above it, no page counts as seen and clicks do
 * nothing.
 */
#include "lesson_pages/weather_hub.h"

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "lesson_pages/lesson_clip.h"

namespace wk {

using namespace platform;

const std::array<std::string, 6>& WeatherHub::pages() {
  static const std::array<std::string, 6> codes = {"6305", "6310", "6315", "6320", "6325", "6330"};
  return codes;
}

WeatherHub::WeatherHub(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] {
    startUp();
    stop();
  });
}

void WeatherHub::startUp() {
  main_ = screenAbove(*this);
  allDone = true;
  for (const auto& code : pages()) {
    if (auto button = childByName("_" + code)) {
      button->buttonMode = true;
      button->addListener(events::kClick, *this, "jump", [this, code](Event&) { jump(code); });
    }
    bool seen = main_ && main_->indexMenu->getWorkState(code) == velkaro::WorkState::kCompleted;
    if (!seen) {
      // The loop goes on after an unfinished page, so the remaining buttons and marks are still
      // set.
      allDone = false;
    } else if (Clip* mark = clipChild("state_" + code)) {
      mark->gotoAndStop(2);
    }
  }
  if (allDone && main_) {
    // The current row is the hub's own page.
    main_->indexMenu->setWorkState(velkaro::WorkState::kCompleted);
    main_->activateNext(true);
  }
}

void WeatherHub::jump(const std::string& code) {
  if (main_) main_->jumpDirectTo(code);
}

void WeatherHub::evalAction() {
  if (main_) main_->jumpNextIndex();
}

}  // namespace wk
