#include "lesson_pages/link_page.h"

#include "platform/runtime.h"

namespace wk {

using namespace platform;

LinkPage::LinkPage(ClipDataPtr data, int liveFrame, std::string link, std::string file)
    : LessonClip(std::move(data)), link_(std::move(link)), file_(std::move(file)) {
  if (liveFrame > 1) at(1, [this] { stop(); });
  // Every frame from the live one on makes the link live, so that a jump
  // past the first of them still finds it working.
  for (int f = liveFrame; f <= totalFrames(); ++f) {
    at(f, [this] {
      makeLive();
      stop();
    });
  }
}

std::string LinkPage::address(const std::string& file) { return std::string("https://") + kMediaServer + "/norsavi/" + file; }

void LinkPage::makeLive() {
  auto link = childByName(link_);
  if (!link) return;
  link->buttonMode = true;
  link->addListener(events::kClick, *this, "openLink", [this](Event&) { openLink(); });
}

void LinkPage::openLink() {
  // Without a browser nothing happens: there is nothing the learner could do.
  (void)Runtime::instance().host().openUrl(address(file_));
}

}  // namespace wk
