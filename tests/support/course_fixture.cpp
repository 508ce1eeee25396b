/*
 * Starts, restarts and drives the course for the tests, all on one simulated host. start() must
 * run before the other helpers, as they use the runtime and the screen it sets; input goes in as
 * pointer events at window positions.
 */
#include "support/course_fixture.h"

#include "narration/narration_files.h"

namespace wktest {

void CourseFixture::configure(platform::SimHost& h) {
  // "a/b/x12.mp3" is looked up as "x12"; without a slash, npos + 1 is 0 and the name stays whole.
  h.soundLength = [](const std::string& path) {
    std::string file = path.substr(path.rfind('/') + 1);
    file = file.substr(0, file.rfind('.'));
    return static_cast<double>(velkaro::nominalNarrationMs(file));
  };
}

void CourseFixture::start() {
  runtime = std::make_unique<platform::Runtime>(host);
  host.attach(*runtime);
  wk::registerCourse();
  wk::startCourse(*runtime);
  screen_ = wk::findCourseScreen(*runtime);
  ASSERT_NE(screen_, nullptr);
}

void CourseFixture::restart() {
  host.detach();
  runtime.reset();
  // The host and its clock outlive the runtime, so the new start comes a second later, not at 0.
  host.advance(1000);
  start();
}

void CourseFixture::settle(double maxMs) {
  // Checked frame by frame, and given up after maxMs of simulated time.
  host.advanceUntil(
      [this] {
        auto& s = *screen_;
        bool narration = s.speaker->isLoading() || s.speaker->isPlaying();
        return !narration && host.playingFilms() == 0 && !s.tweenContainer->visible;
      },
      maxMs, platform::kFrameMs);
}

void CourseFixture::clickAt(double x, double y, platform::Modifiers mods) {
  auto& in = runtime->input();
  in.pointerMove(x, y);
  in.pointerDown(x, y, mods);
  in.pointerUp(x, y, mods);
}

void CourseFixture::click(const platform::DisplayObject& object) {
  platform::Rect b = object.windowBounds();
  clickAt(b.x + b.width / 2, b.y + b.height / 2);
}

void CourseFixture::press(const std::string& button, platform::Modifiers mods) {
  auto btn = bar().button(button);
  ASSERT_TRUE(btn) << button;
  platform::Rect b = btn->windowBounds();
  // Presses closer than the bar's filter would be swallowed.
  host.advance(150);
  clickAt(b.x + b.width / 2, b.y + b.height / 2, mods);
}

std::string CourseFixture::statuses() {
  std::string out;
  // One digit per index row, in order: completed, failed, unknown gives "950".
  for (const auto& row : *screen_->indexList) {
    out += row.status == "incomplete" ? '1' : row.status == "completed" ? '9' : row.status == "failed" ? '5' : '0';
  }
  return out;
}

}  // namespace wktest
