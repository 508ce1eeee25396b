#include "lesson_pages/cloud_explorer.h"

#include <cstdio>

#include "course_screen/course_screen.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;

namespace {
std::string fourDecimals(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}
}  // namespace

CloudExplorer::CloudExplorer(ClipDataPtr data, Look look, std::vector<std::string> clouds)
    : LessonClip(std::move(data)), look_(look), clouds_(std::move(clouds)) {
  at(1, [this] {
    startUp();
    stop();
  });
}

void CloudExplorer::startUp() {
  main_ = screenAbove(*this);
  Runtime& rt = Runtime::instance();
  // Only the app stage fits the screen unevenly; without it there is nothing
  // to make up for. It sends its notice to the page's first child, this
  // explorer's parent. The same owner and key subscribe once, however often
  // this frame is entered.
  DisplayObject* holder = parent();
  if (holder && rt.stage().hasListener(events::kResize)) {
    listenedTo_ = holder->weak_from_this();
    holder->addListener(kCheckProportion, *this, "proportion", [this](Event&) { proportion(); });
    proportion();
  }
  for (const auto& cloud : clouds_) {
    auto spot = childByName(cloud);
    if (!spot) continue;
    if (look_ == Look::HotSpots) {
      spot->alpha = 0.01;
      spot->buttonMode = true;
    }
    spot->addListener(events::kClick, *this, "showPict", [this, cloud](Event&) { showPict(cloud); });
  }
}

void CloudExplorer::showPict(const std::string& cloud) { shows("wolkentypen", cloud); }

void CloudExplorer::proportion() {
  auto pictures = childByName("wolkentypen");
  if (!pictures || !main_) return;
  ++proportionRuns_;
  double sx = main_->scaleX;
  double sy = main_->scaleY;
  Host& host = Runtime::instance().host();
  if (fourDecimals(sx) == fourDecimals(sy)) {
    pictures->scaleX = 1;
    pictures->scaleY = 1;
  } else if (host.windowWidth() > host.windowHeight()) {
    pictures->scaleY = 0.95;
    pictures->scaleX = 0.95 * sy / sx;
  } else {
    pictures->scaleX = 1.275;
    pictures->scaleY = 1.275 * sx / sy;
  }
}

void CloudExplorer::onDiscard() {
  if (auto holder = listenedTo_.lock()) holder->removeListener(kCheckProportion, *this, "proportion");
  listenedTo_.reset();
}

}  // namespace wk
