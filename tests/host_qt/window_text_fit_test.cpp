// The course's texts fit their boxes as the window lays them out: with the
// fonts the painter draws, not the simulated host's even metrics.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/text_fit.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "host_qt/font_measuring_host.h"
#include "host_qt/qt_test_support.h"
#include "platform/library.h"
#include "platform/sim_host.h"

namespace {

std::string listing(const std::vector<wk::TextOverflow>& found) {
  std::string out;
  for (const auto& o : found) out += wk::overflowJson(o) + "\n";
  return out;
}

TEST(WindowTextFit, EveryTextFitsItsBoxWithTheWindowsFonts) {
  wkqt::application();
  // The walk once as the course starts, and once with captions on, whose
  // strip shows every narration's texts.
  for (bool captions : {false, true}) {
    SCOPED_TRACE(captions ? "captions on" : "captions off");
    wkqt::TempDir dir;
    wk::ConsoleOptions options;
    options.storageDir = dir.path() + "/store";
    options.contentDir = std::string(WK_SOURCE_DIR) + "/course";
    wk::Console console(options, std::make_unique<wk::qt::FontMeasuringHost>());
    console.screen().captions->setOn(captions);
    auto found = captions ? std::vector<wk::TextOverflow>{} : wk::artworkOverflows(platform::Library::instance());
    auto walked = wk::courseOverflows(console);
    found.insert(found.end(), walked.begin(), walked.end());
    EXPECT_TRUE(found.empty()) << listing(found);
  }
}

}  // namespace
