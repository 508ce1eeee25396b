/*
 * Exercises a diagonal movement in three settings, from the bare class up to the running course.
 * Plain containers on the stage let positions be counted tick by tick; the page clip shown alone
 * is then steered by label and frame number; in the course, narration time starts the movement and
 * the buttons halt or repeat it. The drift ticks on its owner but moves another object, so the
 * tests look at the moved object's position and at whether a tick is left on the owner.
 */
#include <gtest/gtest.h>

#include "narration/narration_table.h"

#include "lesson_clip_fixture.h"
#include "lesson_pages/cyclone.h"
#include "lesson_pages/cyclone_page.h"
#include "lesson_pages/seasonal_drift.h"
#include "support/course_fixture.h"

namespace {

using platform::Container;
using platform::Point;

class SeasonalDrift : public wktest::SimFixture {
 protected:
  // The drift's tick is looked up on this object, while the object that moves is its child.
  std::shared_ptr<Container> owner = std::make_shared<Container>("page");
  std::shared_ptr<Container> mover = std::make_shared<Container>("zyklone");
  void SetUp() override {
    stage().addChild(owner);
    owner->addChild(mover);
    mover->x = 100;
    mover->y = 100;
  }
};

TEST_F(SeasonalDrift, StepsDiagonallyAndEndsExactlyOnTheTarget) {
  struct Case {
    double step;
    Point target;
    Point afterOne;
    int steps;  // steps until it lands
  };
  // The height decides the number of steps: 60 pixels at 0.5 take 120 ticks, and 30.7 pixels at
  // 1.0 take 30 whole steps and one of 0.7, so 31. With no height to cover, the first tick sets x
  // straight to 250.
  const Case cases[] = {
      {0.5, {160, 40}, {100.5, 99.5}, 120},  // up: north-east
      {1.0, {40, 160}, {99, 101}, 60},       // down: south-west
      {1.0, {130.7, 69.3}, {101, 99}, 31},   // the last step is what is left
      {0.5, {250, 100}, {250, 100}, 1},      // the target's height: ends at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    mover->x = 100;
    mover->y = 100;
    wk::SeasonalDrift drift(*owner, c.step);
    drift.start(mover, c.target);
    ticks(1);
    EXPECT_DOUBLE_EQ(mover->x, c.afterOne.x);
    EXPECT_DOUBLE_EQ(mover->y, c.afterOne.y);
    ticks(c.steps - 2);
    if (c.steps > 1) {
      EXPECT_TRUE(drift.running());
    }
    ticks(1);
    EXPECT_FALSE(drift.running());
    EXPECT_DOUBLE_EQ(mover->x, c.target.x);
    EXPECT_DOUBLE_EQ(mover->y, c.target.y);
    EXPECT_FALSE(runtime->hasTick(*owner, "seasonalDrift"));
    ticks(5);
    EXPECT_DOUBLE_EQ(mover->y, c.target.y);
  }
}

TEST_F(SeasonalDrift, ANewTargetReplacesTheOldOne) {
  wk::SeasonalDrift drift(*owner, 1);
  // Counted before the first start: if the second start added a tick beside the first, the count
  // would grow by two and both would pull the mover.
  std::size_t handlers = runtime->tickHandlerCount();
  drift.start(mover, {160, 40});
  ticks(10);
  EXPECT_DOUBLE_EQ(mover->y, 90);
  drift.start(mover, {40, 160});
  EXPECT_EQ(runtime->tickHandlerCount(), handlers + 1);
  ticks(1);
  // Ten steps led to (110, 90); one step toward the lower left gives (109, 91).
  EXPECT_DOUBLE_EQ(mover->x, 109);
  EXPECT_DOUBLE_EQ(mover->y, 91);
}

TEST_F(SeasonalDrift, EndsWithItsOwnerOrWithTheMovedObject) {
  wk::SeasonalDrift drift(*owner, 1);
  drift.start(mover, {160, 40});
  ticks(3);
  mover->discard();
  ticks(1);
  EXPECT_FALSE(drift.running());
  EXPECT_DOUBLE_EQ(mover->y, 97);

  auto other = std::make_shared<Container>();
  stage().addChild(other);
  // The new container stands at height 0, directly on the stage, so discarding the owner leaves it
  // there and any further step would show as a negative y.
  drift.start(other, {60, -60});
  owner->discard();
  ticks(3);
  EXPECT_DOUBLE_EQ(other->y, 0);
}

class CyclonePages : public wktest::LessonClipFixture {};

TEST_F(CyclonePages, TheSecondPageReturnsToItsRecordedPlaceOnEveryPass) {
  auto page = show<wk::CyclonePage>("6105");
  wk::Cyclone* z = page->cyclone();
  ASSERT_NE(z, nullptr);
  // Read before any label has started a drift, so it serves as the reference for the whole test.
  Point place{z->x, z->y};
  ASSERT_TRUE(z->recorded());
  EXPECT_EQ(z->currentFrameLabel(), "_8");

  ASSERT_TRUE(page->gotoAndStop("_1"));  // to summer, a pixel per frame
  ticks(20);
  EXPECT_DOUBLE_EQ(z->x, place.x + 20);
  EXPECT_DOUBLE_EQ(z->y, place.y - 20);
  // A second pass through frame 1 (REDO) puts it back, and no drift goes on.
  ASSERT_TRUE(page->gotoAndStop(1));
  EXPECT_DOUBLE_EQ(z->x, place.x);
  EXPECT_DOUBLE_EQ(z->y, place.y);
  ticks(10);
  EXPECT_DOUBLE_EQ(z->y, place.y);
  // The place is recorded once: moved by hand, it is still put back there.
  z->x = 0;
  z->y = 0;
  ASSERT_TRUE(page->gotoAndStop("_2"));
  ASSERT_TRUE(page->gotoAndStop(1));
  EXPECT_DOUBLE_EQ(z->x, place.x);
  EXPECT_DOUBLE_EQ(z->y, place.y);

  // Its last frame ends a drift on the way back.
  ASSERT_TRUE(page->gotoAndStop("_3"));
  ASSERT_TRUE(page->gotoAndStop(20));
  EXPECT_FALSE(page->drift().running());
  EXPECT_EQ(z->currentFrameLabel(), "_12");
}

class CycloneInTheCourse : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
    screen().jumpDirectTo("0500");
  }
  wk::CyclonePage* page() { return dynamic_cast<wk::CyclonePage*>(pageChild("animation")); }
  // The narration of 6100 reaches its fifth cue (the summer drift) here.
  static double summer() {
    // The fifth cue has index 4. The extra second puts the time a little way into the drift.
    return platform::SimHost::kLoadMs + std::stod(velkaro::findNarration("6100")->cues[4]) + 1000;
  }
};

TEST_F(CycloneInTheCourse, HaltDuringTheDriftLeavesTheCycloneInItsPlace) {
  screen().jumpDirectTo("6100");
  Point place{page()->cyclone()->x, page()->cyclone()->y};
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    if (pass > 0) press("navREDO");
    advance(summer());
    wk::Cyclone* z = page()->cyclone();
    ASSERT_TRUE(page()->drift().running());
    // The recorded start must be the same on each pass; a position picked up in mid-drift would
    // show on the second or third.
    EXPECT_DOUBLE_EQ(z->positions().transition.x, place.x);
    EXPECT_DOUBLE_EQ(z->positions().transition.y, place.y);
    EXPECT_LT(z->y, place.y);
    press("navHALT");
    EXPECT_EQ(page()->currentFrameLabel(), "_8");
    advance(3000);
    EXPECT_DOUBLE_EQ(z->x, place.x);
    EXPECT_DOUBLE_EQ(z->y, place.y);
  }
}

TEST_F(CycloneInTheCourse, APageLeftMidDriftStopsDrifting) {
  screen().jumpDirectTo("6100");
  advance(summer());
  // These shared pointers keep both objects alive once the page is gone, so their state can still
  // be read.
  std::shared_ptr<platform::DisplayObject> gone = page()->shared_from_this();
  std::shared_ptr<platform::DisplayObject> cyclone = page()->cyclone()->shared_from_this();
  Point at{cyclone->x, cyclone->y};
  // The chapter's empty frame takes the page away without the narration's
  // end, which would first move the animation to its last frame.
  movie()->gotoAndStop(1);
  ASSERT_TRUE(gone->discarded());
  advance(2000);
  EXPECT_FALSE(runtime->hasTick(*gone, "seasonalDrift"));
  EXPECT_DOUBLE_EQ(cyclone->x, at.x);
  EXPECT_DOUBLE_EQ(cyclone->y, at.y);
}

}  // namespace
