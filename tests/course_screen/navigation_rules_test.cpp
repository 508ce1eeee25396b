/*
 * Checks where the learner can go from a page and which buttons are shown on it. A test jumps to a
 * page, lets simulated time pass, then moves on by button, swipe or direct call and compares page
 * code, buttons and header. Two rules recur: NEXT and PREV stay in the chapter that was entered
 * and otherwise lead to the main menu, and while a narration plays HALT stands alone. The common
 * fixture starts the course in SetUp, and the launch tests do it themselves because they first
 * choose the launch path.
 */
#include <gtest/gtest.h>

#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;

class NavigationRules : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }
};

struct Step {
  const char* from;
  const char* next;
  const char* prev;
};

TEST_F(NavigationRules, NextAndPrevTargetsStayInTheChapterEntered) {
  // Page code to start from, then where NEXT and PREV must lead. From 2410 the next row belongs to
  // chapter 3, so NEXT gives 0500, while PREV stays in chapter 2 and gives 2400.
  const Step steps[] = {
      {"2200", "2400", "2125"},  // the exercise theme's group row is skipped
      {"2410", "0500", "2400"},  // the next page lies in chapter 3
      {"2000", "2100", "0500"},  // the previous page is 1000, chapter 1
      {"1000", "0500", "0500"},
      {"6310", "6300", "6300"},
      {"6423", "6400", "6400"},
      {"6400", "0500", "0500"},
      {"2300", "0500", "0500"},  // summaries entered at 2300: 3300 is chapter 3
      {"7315", "0500", "7310"},
      {"6436", "0500", "6400"},  // the last row of the list; PREV steps over the add-ons
  };
  for (const auto& s : steps) {
    // The chapter counts from where it was entered, so each try comes in from the main menu.
    // Without this the row before would decide the outcome.
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(s.from);
    ASSERT_EQ(screen().clipPage, s.from);
    screen().jumpNextIndex();
    EXPECT_EQ(screen().clipPage, s.next) << "NEXT from " << s.from;
    // NEXT has moved away, so the page is entered afresh before PREV is tried.
    screen().jumpDirectTo("0500");
    screen().jumpDirectTo(s.from);
    screen().jumpPrevIndex();
    EXPECT_EQ(screen().clipPage, s.prev) << "PREV from " << s.from;
  }
}

TEST_F(NavigationRules, MainMenuShowsOnlyInfo) {
  screen().jumpDirectTo("0500");
  EXPECT_EQ(buttons(), std::vector<std::string>{"navINFO"});
  EXPECT_FALSE(screen().childByName("headerPict")->visible);
}

TEST_F(NavigationRules, NarrationShowsHaltThenTheRulesFreeTheButtons) {
  screen().jumpDirectTo("2200");
  advance(100);
  // The buttons are read during the narration and again after it: first HALT alone, then the five
  // others without it.
  EXPECT_EQ(buttons(), std::vector<std::string>{"navHALT"});
  settle();
  EXPECT_EQ(buttons(), (std::vector<std::string>{"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"}));
}

TEST_F(NavigationRules, SummaryPageReturnsToItsOverviewButNot6423) {
  screen().jumpDirectTo("4512");
  // Waits at most 20 seconds and stops at the change of page, so that the overview's narration has
  // hardly begun when the buttons are read.
  host.advanceUntil([&] { return screen().clipPage == "4500"; }, 20000);
  advance(100);
  // 4512 ended by itself and led back; the overview's narration is running.
  EXPECT_EQ(screen().clipPage, "4500");
  EXPECT_EQ(buttons(), std::vector<std::string>{"navHALT"});

  // The counter-example: 6423 runs to its end too, but stays and shows its buttons.
  screen().jumpDirectTo("6423");
  settle();
  EXPECT_EQ(screen().clipPage, "6423");
  EXPECT_EQ(buttons(), (std::vector<std::string>{"navINFO", "navMENU", "navPREV", "navREDO", "navNEXT"}));
}

TEST_F(NavigationRules, HaltOnASummaryPageLeavesTheOverviewToItsNarration) {
  screen().jumpDirectTo("3312");
  advance(500);
  press("navHALT");
  // HALT does what the natural end does: the summary page leads back at once.
  EXPECT_EQ(screen().clipPage, "3300");
  // The overview plays its narration: only HALT, never REDO beside it.
  advance(200);
  EXPECT_EQ(buttons(), std::vector<std::string>{"navHALT"});
}

TEST_F(NavigationRules, MenuCommandAndHeaderOfAPage) {
  screen().jumpDirectTo("2400");
  // Reads a header field anew on each call, as the same fields are compared before and after the
  // jump to the menu.
  auto text = [&](const char* f) { return screen().child<platform::TextField>(f)->text(); };
  EXPECT_EQ(text("indexChapter"), "2.");
  EXPECT_EQ(text("indexNumb"), "2400");
  EXPECT_EQ(text("indexTheme"), "Üben");
  settle();
  // Sets the command by hand and runs its handler, without a click on the button itself.
  screen().navigation->buttonClicked = "navMENU";
  screen().navButtonClick();
  EXPECT_EQ(screen().clipPage, "0500");
  // The main menu belongs to no chapter, and the field then holds one space instead of a number.
  EXPECT_EQ(text("indexChapter"), " ");
  EXPECT_EQ(text("indexNumb"), "0500");
}

TEST_F(NavigationRules, PagesOfOneThemeShareTheChapterClip) {
  screen().jumpDirectTo("2100");
  // Kept to compare identity: 2100 and 2110 are labels within one clip, while 2200 belongs to
  // another theme and brings its own.
  platform::Clip* chapter = movie();
  screen().jumpDirectTo("2110");
  EXPECT_EQ(movie(), chapter);
  EXPECT_EQ(movie()->currentLabel(), "2110");
  screen().jumpDirectTo("2200");
  EXPECT_NE(movie(), chapter);
}

TEST_F(NavigationRules, SwipePressesOnlyAShownButtonAndSlides) {
  screen().jumpDirectTo("2100");
  screen().gestureNavigation("navNEXT");  // NEXT is locked during narration
  EXPECT_EQ(screen().clipPage, "2100");
  // No tween means that the refused swipe did not even begin to slide.
  EXPECT_FALSE(screen().contentTween);
  settle();
  screen().gestureNavigation("navNEXT");
  EXPECT_EQ(screen().clipPage, "2110");
  EXPECT_TRUE(screen().tweenContainer->visible);
  // The slide is over within 760 ms. The button press further down changes the page without one.
  advance(760);
  EXPECT_FALSE(screen().tweenContainer->visible);
  settle();
  press("navNEXT");
  EXPECT_EQ(screen().clipPage, "2115");
  EXPECT_FALSE(screen().tweenContainer->visible);
}

TEST_F(NavigationRules, FilterSwallowsAPressWithin100ms) {
  screen().jumpDirectTo("2200");
  settle();
  // Both places are taken before the jump, since the second click needs PREV's place after the
  // page has changed.
  auto next = bar().button("navNEXT")->windowBounds();
  auto prev = bar().button("navPREV")->windowBounds();
  // Puts the first click clear of the filter. The second follows 100 ms after the first, so the
  // limit itself still counts as too soon.
  advance(150);
  clickAt(next.x + 5, next.y + 5);
  EXPECT_EQ(screen().clipPage, "2400");
  // The same place now holds nothing, PREV is locked: a quick second press
  // elsewhere within the filter is ignored anyway.
  advance(100);
  clickAt(prev.x + 5, prev.y + 5);
  EXPECT_EQ(screen().clipPage, "2400");
}

// Leaves start() to the test, because the launch path has to be set before it.
class NavigationLaunch : public CourseFixture {};

TEST_F(NavigationLaunch, ExercisesOnlyHeaderCountsFromChapterTwo) {
  host.launch = "/opt/bin/exercises";
  start();
  screen().jumpDirectTo("2400");
  EXPECT_EQ(screen().menu, "0590");
  // In this launch chapter 2 is the first one offered, so its number is one lower: 2 becomes 1.
  EXPECT_EQ(screen().child<platform::TextField>("indexChapter")->text(), "1.");
  EXPECT_EQ(screen().child<platform::TextField>("indexTheme")->text(), "Üben");
}

}  // namespace
