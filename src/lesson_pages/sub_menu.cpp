/*
 * Wires up an overview page when its first frame runs: the index rows decide which child buttons
 * become clickable and which marks show a page as seen. Nothing is kept between visits except the
 * index itself.
 */
#include "lesson_pages/sub_menu.h"

#include "course_index/index_menu.h"
#include "course_screen/course_screen.h"
#include "lesson_pages/lesson_clip.h"

namespace wk {

using namespace platform;

const std::array<std::string, 5>& SubMenu::pages() {
  static const std::array<std::string, 5> codes = {"2300", "3300", "4500", "5300", "6400"};
  return codes;
}

SubMenu::SubMenu(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] {
    startUp();
    stop();
  });
}

void SubMenu::startUp() {
  main_ = screenAbove(*this);
  if (!main_) return;
  for (const auto& row : *main_->indexMenu->getIndexList()) {
    if (row.type != "addon" || !row.active) continue;
    // Children are found by name, so target 2312 needs "_2312" and "state_2312"; a missing one is
    // skipped.
    auto button = childByName("_" + row.target);
    if (!button) continue;
    button->buttonMode = true;
    button->addListener(events::kClick, *this, "jump", [this, code = row.target](Event&) {
      if (main_) main_->jumpDirectTo(code);
    });
    if (row.status == velkaro::WorkState::kCompleted) {
      if (Clip* mark = clipChild("state_" + row.target)) mark->gotoAndStop(2);
    }
  }
}

}  // namespace wk
