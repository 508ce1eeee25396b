/*
 * Exercises the random learner that walks the course, in two layers. The first tests hand its
 * checks plain strings and numbers. The others work on the fixture's console: a fault is planted,
 * mostly through the observer that is told the code of each shown page, the learner then runs for
 * a given number of actions and a fixed seed, and the violations it writes are searched for the
 * expected name. The planted objects are locals of each test and have to live until the run is
 * over.
 */
#include "console/monkey.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "console/console.h"
#include "course_screen/course_screen.h"
#include "platform/runtime.h"
#include "platform/scheduler.h"
#include "platform/shape.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "support/console_fixture.h"

namespace {

using wk::monkey::GrowthWatch;
using wk::monkey::progressFileProblem;
using wk::monkey::stateRegression;
using wk::monkey::TreeWatch;

// Each character is the state of one row, counted from 0. Going from 0 to 1, 0 to 9 or 1 to 9 is a
// step forward, and the first row that breaks this is named: "0190" to "0910" passes row 1 (1 to
// 9) and stops at row 2 (9 to 1). A missing row reads as 0, so "99" to "9" is a loss at row 1.
TEST(MonkeyChecks, StatesMoveOnlyForward) {
  struct Case {
    const char* before;
    const char* after;
    // Empty when the change is allowed.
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
  // The text has the right length of 4, so only the look at each byte can find the newline, whose
  // value is 10.
  EXPECT_EQ(progressFileProblem(std::string("01\n9"), 4), "progress file holds byte 10 at row 2");
}

TEST(MonkeyChecks, GrowthIsReportedOnceAndWobbleNever) {
  // The bound of 8 is the peak of the first three readings, 6, plus 2. The fourth reading, 8, just
  // meets it and passes; 9 is the first one beyond.
  GrowthWatch watch(3, 2);
  for (double f : {4.0, 6.0, 5.0, 8.0, 4.0, 7.0}) EXPECT_FALSE(watch.exceeds("0500 timers", f));
  double bound = 0;
  EXPECT_TRUE(watch.exceeds("0500 timers", 9, &bound));
  EXPECT_EQ(bound, 8);
  // Even further above the bound, but this key has been reported already.
  EXPECT_FALSE(watch.exceeds("0500 timers", 12));
  // Each page learns its own bound.
  EXPECT_FALSE(watch.exceeds("2100 timers", 9));
  // Counts the six readings of the loop and the two after it; the reading for the other key is
  // kept apart.
  EXPECT_EQ(watch.visits("0500 timers"), 8u);

  // Here the allowance is a factor: the larger of the first two sizes, 150, times 2 gives 300,
  // which is still accepted while 301 is not. The later 900 stays silent because the growth has
  // been reported.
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
class MonkeyRun : public wktest::ConsoleFixture {
 protected:
  // Builds a new learner for every call, while the console keeps the state that earlier commands
  // left in it. Returns all that the learner wrote; the figures are copied out only when asked
  // for.
  std::string run(std::uint64_t actions, std::uint64_t seed, wk::RandomLearner::Figures* figures = nullptr) {
    std::ostringstream out;
    wk::RandomLearner learner(*console_, out, seed);
    auto f = learner.run(actions);
    if (figures) *figures = f;
    return out.str();
  }
};

TEST_F(MonkeyRun, SameSeedSameRun) {
  wk::RandomLearner::Figures a, b;
  run(600, 7, &a);
  // Has to be read before the teardown, since the second run is measured on the fixture set up
  // anew.
  double endA = console_->host().nowMs();
  TearDown();
  SetUp();
  run(600, 7, &b);
  EXPECT_EQ(a.pageChanges, b.pageChanges);
  EXPECT_EQ(a.simulatedMs, b.simulatedMs);
  EXPECT_EQ(endA, console_->host().nowMs());
  // Guards against two runs that agree only because neither of them got anywhere.
  EXPECT_GT(a.pageChanges, 5u);
}

// Page slides that overlap (keys quicker than a slide) are still moving when
// the learner reaches the main menu: three of them once made a long run report
// "page 0500: timers 4 beyond 3" although nothing stayed behind.
TEST_F(MonkeyRun, PageSlidesStillMovingAreNoLeftovers) {
  auto& c = *console_;
  std::ostringstream out;
  // ASSERT_EQ returns from this lambda only: a failing line skips the rest of its own list, and
  // the test goes on behind the call.
  auto run = [&](std::initializer_list<const char*> lines) {
    for (const char* line : lines) ASSERT_EQ(c.execute(line, out), "") << line;
  };
  run({"jump 0500", "settle"});
  // The baseline, taken at rest on the same page that the hurried path ends on.
  auto quiet = wk::leftovers(c);
  // Each swipe turns the page, and a key ends the narration it started, so
  // that the next swipe finds NEXT; Escape opens the main menu. No time passes.
  run({"jump 2110", "settle", "swipe 500 400 300", "key 32", "swipe 500 400 -300", "key 32", "swipe 500 400 -300",
       "key 32", "swipe 500 400 -300", "key 32", "key 27"});
  // These three make sure that the situation has really come about: the learner is back on 0500
  // with four tweens still under way, one for each swipe. Without them the comparison could pass
  // with nothing moving.
  ASSERT_EQ(c.screen().clipPage, "0500");
  ASSERT_EQ(c.runtime().tweens().size(), 4u);
  ASSERT_GE(c.runtime().scheduler().size(), 4u);
  auto hurried = wk::leftovers(c);
  // Asserted before the loop because both lists are read with the same index.
  ASSERT_EQ(hurried.size(), quiet.size());
  for (std::size_t i = 0; i < quiet.size(); ++i) EXPECT_EQ(hurried[i].second, quiet[i].second) << quiet[i].first;
}

TEST_F(MonkeyRun, NamesATimerOrTweenLeftBehind) {
  struct Case {
    const char* what;
    std::function<void(platform::Container& owner)> leave;
    const char* named;
  };
  // Declared outside the observer so that a planted timer stays alive after the page change that
  // created it.
  std::vector<std::unique_ptr<platform::Timer>> timers;
  const Case cases[] = {
      {"a timer that runs on",
       [&](platform::Container& owner) {
         timers.push_back(std::make_unique<platform::Timer>(owner, 1000, platform::Timer::Repeat::Forever, [] {}));
         timers.back()->start();
       },
       "page 0500: timers"},
      {"a tween that moves no slide",
       [&](platform::Container& owner) {
         console_->runtime().tweens().start(owner.shared_from_this(), platform::Axis::X, 0, 1, 1e12, {});
       },
       "page 0500: tweens"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto owner = std::make_shared<platform::Container>("leaky");
    console_->runtime().stage().addChild(owner);
    // Runs on every visit to 0500, so the leftovers pile up from visit to visit instead of staying
    // at one constant number.
    wk::CourseScreen::pageShownObserver() = [&](const std::string& code) {
      if (code == "0500") c.leave(*owner);
    };
    std::string out = run(3000, 11);
    EXPECT_NE(out.find(c.named), std::string::npos) << out.substr(0, 2000);
    // Each timer was built on this round's owner, so the timers go before the owner does and
    // before the next round tears the fixture down.
    timers.clear();
  }
}

TEST_F(MonkeyRun, NamesAListenerLeftOnTheStage) {
  auto& rt = console_->runtime();
  auto owner = std::make_shared<platform::Container>("leaky");
  int n = 0;
  wk::CourseScreen::pageShownObserver() = [&](const std::string& code) {
    // The counter gives each registration its own id, "leak0", "leak1" and so on, so no two visits
    // share one.
    if (code == "0500") rt.stage().addListener("RESIZE", *owner, "leak" + std::to_string(n++), [](platform::Event&) {});
  };
  std::string out = run(3000, 11);
  EXPECT_NE(out.find("\"violation\":\"leak\""), std::string::npos) << out;
  EXPECT_NE(out.find("page 0500: listeners"), std::string::npos) << out;
}

// Scripts and CI go by the exit status: the command fails once the learner
// reported anything.
TEST_F(MonkeyRun, TheCommandFailsWhenTheLearnerFoundAViolation) {
  std::ostringstream out;
  // The counterpart without a fault: an empty result means success, so the error further down
  // comes from the planted listeners.
  EXPECT_EQ(console_->execute("monkey 200 11", out), "");
  auto& rt = console_->runtime();
  auto owner = std::make_shared<platform::Container>("leaky");
  int n = 0;
  wk::CourseScreen::pageShownObserver() = [&](const std::string& code) {
    if (code == "0500") rt.stage().addListener("RESIZE", *owner, "leak" + std::to_string(n++), [](platform::Event&) {});
  };
  std::string error = console_->execute("monkey 3000 11", out);
  // Searching backwards from position 0 can match only at the start, which makes this a test for
  // the prefix.
  EXPECT_EQ(error.rfind("the random learner found ", 0), 0u) << error;
  EXPECT_NE(error.find(" violation"), std::string::npos) << error;
}

TEST_F(MonkeyRun, NamesAGrowingTreeAndABrokenProgressFile) {
  auto& rt = console_->runtime();
  int changes = 0;
  wk::CourseScreen::pageShownObserver() = [&](const std::string&) {
    // Counts first, then compares: the tree is left alone for 120 page changes and grows by 40
    // children at each one from the 121st on. The progress file is spoiled once, at change 60,
    // with two bytes, far fewer than the course has rows.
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
    // Lets pages such as "0500" and "1000" pass and acts from "2000" upwards. The look for the
    // name keeps it to a single cover however many pages follow.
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
  // Stands in for a real restart: it answers with the page that was opened and the states that
  // were read. It changes a copy of the bytes, so the progress file itself stays intact.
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
  // 300 actions with a restart every 100 make three. The third answers with 0500 and unchanged
  // states, and so nothing may be reported at action 300.
  EXPECT_EQ(restarts, 3);
  EXPECT_NE(out.str().find("\"violation\":\"restart\",\"action\":100"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("a restart opened 1000, not 0500"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\"action\":300"), std::string::npos) << out.str();
}

}  // namespace
