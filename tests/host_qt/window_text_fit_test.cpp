// The course's texts fit their boxes as the window lays them out: with the
// fonts the painter draws, not the simulated host's even metrics.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/text_fit.h"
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
  wkqt::TempDir dir;
  wk::ConsoleOptions options;
  options.storageDir = dir.path() + "/store";
  options.contentDir = std::string(WK_SOURCE_DIR) + "/course";
  wk::Console console(options, std::make_unique<wk::qt::FontMeasuringHost>());
  auto found = wk::artworkOverflows(platform::Library::instance());
  auto walked = wk::courseOverflows(console);
  found.insert(found.end(), walked.begin(), walked.end());
  EXPECT_TRUE(found.empty()) << listing(found);
}

}  // namespace
