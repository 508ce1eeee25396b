#include "console/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "console/console.h"
#include "course_screen/course_screen.h"
#include "platform/runtime.h"
#include "platform/shape.h"

namespace {

using wk::monkey::GrowthWatch;
using wk::monkey::progressFileProblem;
using wk::monkey::stateRegression;
using wk::monkey::TreeWatch;

TEST(MonkeyChecks, StatesMoveOnlyForward) {
  struct Case {
    const char* before;
    const char* after;
    const char* problem;
  } cases[] = {
      {"0000", "0190", ""},
      {"0199", "0199", ""},
      {"0190", "0910", "row 2: 9 -> 1"},
      {"9", "0", "row 0: 9 -> 0"},
      {"00", "05", "row 1: 0 -> 5"},
      {"00", "0x", "row 1: 0 -> x"},
      {"99", "9", "row 1: 9 -> 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(stateRegression(c.before, c.after), c.problem) << c.before << " " << c.after;
}

TEST(MonkeyChecks, ProgressFileHoldsOneDigitPerRow) {
  EXPECT_EQ(progressFileProblem(std::string("0159"), 4), "");
  EXPECT_EQ(progressFileProblem(std::nullopt, 4), "no progress file");
  EXPECT_EQ(progressFileProblem(std::string("015"), 4), "progress file of 3 bytes for 4 rows");
  EXPECT_EQ(progressFileProblem(std::string("01\n9"), 4), "progress file holds byte 10 at row 2");
}

TEST(MonkeyChecks, GrowthIsReportedOnceAndWobbleNever) {
  GrowthWatch watch(3, 2);
  for (double f : {4.0, 6.0, 5.0, 8.0, 4.0, 7.0}) EXPECT_FALSE(watch.exceeds("0500 timers", f));
  double bound = 0;
  EXPECT_TRUE(watch.exceeds("0500 timers", 9, &bound));
  EXPECT_EQ(bound, 8);
  EXPECT_FALSE(watch.exceeds("0500 timers", 12));
  // Each page learns its own bound.
  EXPECT_FALSE(watch.exceeds("2100 timers", 9));
  EXPECT_EQ(watch.visits("0500 timers"), 8u);

  TreeWatch tree(2, 2);
  EXPECT_FALSE(tree.exceeds(100));
  EXPECT_FALSE(tree.exceeds(150));
  EXPECT_FALSE(tree.exceeds(300));
  std::size_t limit = 0;
  EXPECT_TRUE(tree.exceeds(301, &limit));
  EXPECT_EQ(limit, 300u);
  EXPECT_FALSE(tree.exceeds(900));
}

// The whole learner on the course, with a fault planted at every page
// change: the checks must name it.
class MonkeyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("wk_monkey_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    wk::ConsoleOptions o;
    o.storageDir = dir_.string();
    console_ = std::make_unique<wk::Console>(o);
  }
  void TearDown() override {
    wk::CourseScreen::pageShownObserver() = nullptr;
    console_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::string run(std::uint64_t actions, std::uint64_t seed, wk::RandomLearner::Figures* figures = nullptr) {
    std::ostringstream out;
    wk::RandomLearner learner(*console_, out, seed);
    auto f = learner.run(actions);
    if (figures) *figures = f;
    return out.str();
  }
  std::filesystem::path dir_;
  std::unique_ptr<wk::Console> console_;
};

TEST_F(MonkeyRun, SameSeedSameRun) {
  wk::RandomLearner::Figures a, b;
  run(600, 7, &a);
  double endA = console_->host().nowMs();
  TearDown();
  SetUp();
  run(600, 7, &b);
  EXPECT_EQ(a.pageChanges, b.pageChanges);
  EXPECT_EQ(a.simulatedMs, b.simulatedMs);
  EXPECT_EQ(endA, console_->host().nowMs());
  EXPECT_GT(a.pageChanges, 5u);
}

TEST_F(MonkeyRun, NamesAListenerLeftOnTheStage) {
  auto& rt = console_->runtime();
  auto owner = std::make_shared<platform::Container>("leaky");
  int n = 0;
  wk::CourseScreen::pageShownObserver() = [&](const std::string& code) {
    if (code == "0500") rt.stage().addListener("RESIZE", *owner, "leak" + std::to_string(n++), [](platform::Event&) {});
  };
  std::string out = run(3000, 11);
  EXPECT_NE(out.find("\"violation\":\"leak\""), std::string::npos) << out;
  EXPECT_NE(out.find("page 0500: listeners"), std::string::npos) << out;
}

TEST_F(MonkeyRun, NamesAGrowingTreeAndABrokenProgressFile) {
  auto& rt = console_->runtime();
  int changes = 0;
  wk::CourseScreen::pageShownObserver() = [&](const std::string&) {
    if (++changes > 120) {
      for (int i = 0; i < 40; ++i) rt.stage().addChild(std::make_shared<platform::Container>("junk"));
    }
    if (changes == 60) console_->host().writeFileAtomic(wk::CourseScreen::kProgressFile, "99");
  };
  std::string out = run(8000, 3);
  EXPECT_NE(out.find("\"violation\":\"tree\""), std::string::npos) << out.substr(0, 2000);
  EXPECT_NE(out.find("\"violation\":\"progress\""), std::string::npos) << out.substr(0, 2000);
}

TEST_F(MonkeyRun, NamesAPageLeftWithNothingToPress) {
  auto& rt = console_->runtime();
  // A layer over the whole window that swallows every tap, put up once the
  // learner reaches a lesson page.
  wk::CourseScreen::pageShownObserver() = [&](const std::string& code) {
    if (code.size() != 4 || code[0] < '2' || rt.stage().childByName("blocker")) return;
    auto cover = std::make_shared<platform::Shape>();
    cover->name = "blocker";
    cover->rect(0, 0, 4000, 4000, platform::fill(0x000000, 0.01));
    cover->mouseEnabled = true;
    cover->onClick([](platform::Event&) {});
    rt.stage().addChild(cover);
  };
  std::string out = run(3000, 5);
  EXPECT_NE(out.find("\"violation\":\"stuck\""), std::string::npos) << out.substr(0, 2000);
  EXPECT_NE(out.find("under blocker"), std::string::npos) << out.substr(0, 2000);
}

TEST_F(MonkeyRun, NamesARestartThatLosesProgressOrOpensAnotherPage) {
  std::ostringstream out;
  wk::RandomLearner learner(*console_, out, 4);
  learner.restartEvery = 100;
  int restarts = 0;
  learner.restarter = [&](const std::string& dir) -> std::optional<wk::RandomLearner::Restarted> {
    auto bytes = console_->host().readFile(wk::CourseScreen::kProgressFile, 4096).contents();
    EXPECT_EQ(dir, dir_.string());
    if (!bytes) return std::nullopt;
    // The first restart forgets page 1000, the second opens it again.
    std::string states = *bytes;
    if (++restarts == 1) states[3] = '0';
    return wk::RandomLearner::Restarted{restarts == 2 ? "1000" : "0500", states};
  };
  learner.run(300);
  EXPECT_EQ(restarts, 3);
  EXPECT_NE(out.str().find("\"violation\":\"restart\",\"action\":100"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("a restart opened 1000, not 0500"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\"action\":300"), std::string::npos) << out.str();
}

}  // namespace
