// REDO on an animated lesson page plays it exactly as its first showing:
// pictures of the window taken at the same moments after the jump and after
// the press, cue by cue, must be equal pixel for pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "course_screen/course_screen.h"
#include "host_qt/qt_test_support.h"
#include "host_qt/tree_painter.h"
#include "narration/narration_table.h"
#include "platform/runtime.h"
#include "shell/navigation.h"

namespace {

class RedoReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wkqt::application();
    wk::ConsoleOptions options;
    options.storageDir = dir.path() + "/store";
    options.contentDir = std::string(WK_SOURCE_DIR) + "/course";
    console = std::make_unique<wk::Console>(options);
  }

  void run(const std::string& line) {
    std::ostringstream out;
    ASSERT_EQ(console->execute(line, out), "") << line;
  }
  // Starts the next action on a frame boundary, so that clips playing on
  // their own stand on the same frame at the same moment of both showings.
  void alignToFrame() {
    double now = console->host().nowMs();
    double next = std::ceil(now / platform::kFrameMs + 1e-6) * platform::kFrameMs;
    console->host().advance(next - now + 1);
  }
  QImage picture() {
    auto& host = console->host();
    return painter.windowPicture(console->runtime().stage(), host.windowWidth(), host.windowHeight());
  }
  // Pictures at the given moments after `line`, then the settled end.
  std::vector<QImage> showing(const std::string& line, const std::vector<double>& moments) {
    std::vector<QImage> shots;
    alignToFrame();
    run(line);
    double elapsed = 0;
    for (double t : moments) {
      console->host().advance(t - elapsed);
      elapsed = t;
      shots.push_back(picture());
    }
    run("settle");
    shots.push_back(picture());
    return shots;
  }

  wkqt::TempDir dir;
  std::unique_ptr<wk::Console> console;
  wk::qt::TreePainter painter;
};

// Where two pictures first differ, as "x,y", or "" when they are equal.
std::string firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "size";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

TEST_F(RedoReplayTest, EveryAnimatedLessonPageReplaysAsOnItsFirstShowing) {
  run("settle");
  int compared = 0;
  std::vector<std::string> codes;
  for (const auto& row : *console->screen().indexList) {
    if (row.type != "group" && row.audio) codes.push_back(row.target);
  }
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    const auto* narration = velkaro::findNarration(code);
    if (!narration) continue;
    // Just after each cue, and halfway to the next one, where clips that
    // play on their own are on their way.
    std::vector<double> moments;
    double previous = 0;
    for (const auto& cue : narration->cues) {
      double at = platform::SimHost::kLoadMs + std::stod(cue);
      if (!moments.empty()) moments.push_back((previous + at) / 2);
      moments.push_back(at + 2 * platform::kFrameMs);
      previous = at;
    }
    if (moments.empty()) moments.push_back(platform::SimHost::kLoadMs + 500);
    auto first = showing("jump " + code, moments);
    auto& screen = console->screen();
    // Pages that leave by themselves when their narration ends have no REDO.
    if (screen.clipPage != code || !screen.navigation->isShown("navREDO")) continue;
    if (!screen.movie() || !screen.movie()->clipChild("animation")) continue;
    auto again = showing("press navREDO", moments);
    ASSERT_EQ(console->screen().clipPage, code);
    for (std::size_t i = 0; i < first.size(); ++i) {
      std::string where = firstDifference(first[i], again[i]);
      EXPECT_EQ(where, "") << "picture " << i << (i < moments.size() ? " at " + std::to_string(moments[i]) + " ms"
                                                                      : std::string(" at the end"));
    }
    ++compared;
  }
  // The course has dozens of animated pages; finding none means the walk broke.
  EXPECT_GT(compared, 40);
}

}  // namespace
