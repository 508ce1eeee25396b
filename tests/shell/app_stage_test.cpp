/*
 * Drives the app's outer stage through window resizes, pinch, pan and swipe gestures and pointer
 * presses, and checks where the course screen ends up and which events get out. The fit to the
 * window is the base state: a pinch scales away from it, a pan moves only a screen zoomed beyond
 * it, and a resize, a refit or a page change goes back to it. Gestures also put up a pointer lock
 * that outlives them by 250 ms, so tests that press something after a gesture first advance the
 * clock. The last test reads the same placement from the console's JSON state.
 */
#include "shell/app_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdlib>
#include <sstream>
#include <limits>

#include "console/console.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "support/course_fixture.h"
#include "support/event_recorder.h"

namespace {

using platform::Event;
using wk::AppStage;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Adds window sizes and gestures to the course fixture. Tests start the app themselves with
// startAt(), because the first fit depends on the window size at that moment.
class AppStageTest : public wktest::CourseFixture {
 protected:
  // Can be called again within a test, as the case loops do: a running runtime is detached from
  // the host and destroyed before the next one starts. The window size is set before start() so
  // that the very first fit already uses it. Listeners put on the old runtime's objects do not
  // carry over, so watch again after each call.
  void startAt(int w, int h) {
    if (runtime) {
      host.detach();
      runtime.reset();
      host.advance(1000);
    }
    host.setWindowSize(w, h);
    start();
  }
  // Looked up afresh on each call, since startAt() replaces the runtime; do not keep the reference
  // across a restart.
  AppStage& app() { return *wk::findAppStage(*runtime); }
  wk::CourseScreen& course() { return screen(); }
  // Host and runtime are both told, so the window size the host reports agrees with the one the
  // stage fits to.
  void resize(int w, int h) {
    host.setWindowSize(w, h);
    runtime->resize(w, h);
  }
  // A whole pinch with a single update. The factor multiplies the current scale, and the pointer
  // lock is still up on return, so advance more than 250 ms before pressing anything.
  void pinch(double cx, double cy, double factor) {
    auto& in = runtime->input();
    in.zoom("begin", cx, cy);
    in.zoom("update", cx, cy, factor, factor);
    in.zoom("end", cx, cy);
  }
  // Has an effect only when the screen is zoomed in at the begin. The offsets are steps added to
  // the present position, and the end pulls the edges back to the window.
  void pan(double dx, double dy) {
    auto& in = runtime->input();
    in.pan("begin");
    in.pan("update", dx, dy);
    in.pan("end");
  }
  // A lesson page whose narration has ended: NEXT and PREV are shown.
  void openLessonPage() {
    // Settling lets the narration run out, which is what brings up the navigation buttons. The
    // ASSERT below leaves only this helper, not the calling test.
    screen().jumpDirectTo(kLesson);
    settle();
    ASSERT_EQ(screen().clipPage, kLesson);
  }
  static constexpr const char* kLesson = "2100";

  // The page's first child, made to listen for what the stage sends it.
  platform::DisplayObject& pageFirstChild() {
    auto first = movie()->childAt(0);
    EXPECT_TRUE(first);
    return *first;
  }
  // Watches presses, clicks and releases as they reach the stage.
  void watchPointer() {
    for (const char* type : {platform::events::kMouseDown, platform::events::kClick, platform::events::kMouseUp,
                             platform::events::kReleaseAnywhere}) {
      seen.watch(runtime->stage(), type);
    }
  }
  void expectFit(double sx, double sy, double x, double y) {
    EXPECT_NEAR(course().scaleX, sx, 1e-9);
    EXPECT_NEAR(course().scaleY, sy, 1e-9);
    EXPECT_NEAR(course().x, x, 1e-6);
    EXPECT_NEAR(course().y, y, 1e-6);
  }

  // Shared by all watches of one test. Call clear() before a second round of expectations, or
  // events from the first round count too.
  wktest::EventRecorder seen;
};

TEST_F(AppStageTest, IsTheOutermostContainerWithTheScreenFirstAndListensForResize) {
  startAt(1024, 768);
  ASSERT_NE(wk::findAppStage(*runtime), nullptr);
  EXPECT_EQ(app().name, "appStage");
  EXPECT_EQ(app().childAt(0).get(), &course());
  EXPECT_EQ(course().parent(), &app());
  // Pages take a resize listener on the stage as the sign that the screen is fitted.
  EXPECT_TRUE(runtime->stage().hasListener(platform::events::kResize));
}

// One scale serves both axes here because these fits keep the proportions.
struct FitCase {
  int w, h;
  double scale, x, y;
};

TEST_F(AppStageTest, FitsProportionallyCentredAtStartAndOnResize) {
  // The page measures 1024 x 768 and the smaller of the two ratios wins. At 1024 x 600 that is 600
  // / 768 = 0.78125, so the page is 800 wide and (1024 - 800) / 2 = 112 is left on each side.
  const FitCase cases[] = {
      {1024, 768, 1, 0, 0},        {512, 384, 0.5, 0, 0},   {1024, 600, 0.78125, 112, 0},
      {768, 1024, 0.75, 0, 224},   {1024, 800, 1, 0, 16},   {2048, 768, 1, 512, 0},
  };
  startAt(640, 480);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    resize(c.w, c.h);
    expectFit(c.scale, c.scale, c.x, c.y);
    // Exact comparison works because these scales, such as 0.78125 = 25/32, have exact binary
    // values and no more than six decimals, so the rounding leaves them alone.
    EXPECT_EQ(app().zoomProps().baseW, c.scale);
    EXPECT_EQ(app().zoomProps().baseH, c.scale);
  }
}

TEST_F(AppStageTest, FitsBeforeAnyResizeIsAnnounced) {
  startAt(1024, 600);
  expectFit(0.78125, 0.78125, 112, 0);
}

TEST_F(AppStageTest, BaseFactorsAreRoundedToSixDecimalsHalfUp) {
  startAt(1024, 800);
  // Setting the field does not move anything by itself; the next resize or refit applies it.
  app().keepProportions = false;
  resize(1024, 800);
  // 800 / 768 = 1.0416666..., rounded up in the sixth decimal.
  EXPECT_EQ(app().zoomProps().baseH, 1.041667);
  // 8 / 1024 = 0.0078125 lies exactly half-way between 0.007812 and 0.007813.
  resize(8, 800);
  // 0.0078125 is 1/128 and exact in binary, so this is a true tie; rounding half to even would
  // give 0.007812.
  EXPECT_EQ(app().zoomProps().baseW, 0.007813);
}

TEST_F(AppStageTest, StretchedFitFillsTheWindowAndTellsThePage) {
  startAt(1024, 800);
  settle();
  // The two events tell the modes apart: a stretched fit sends both to the page's children, a
  // proportional one only the arrange event.
  pageFirstChild().addListener(AppStage::kCheckProportion, seen, "c", [this](Event&) { seen.record("CHECK"); });
  pageFirstChild().addListener(AppStage::kArrangeStage, seen, "a", [this](Event&) { seen.record("ARRANGE"); });

  app().keepProportions = false;
  app().refit();
  // The tolerance of 1e-9 shows that the screen gets the rounded factor: the unrounded 800 / 768
  // differs from 1.041667 by about 3e-7.
  expectFit(1, 1.041667, 0, 0);
  EXPECT_TRUE(seen.fired({"CHECK", "ARRANGE"}));

  seen.clear();
  app().keepProportions = true;
  app().refit();
  // Back in proportion the page is 768 high in a window of 800, which leaves (800 - 768) / 2 = 16
  // above it.
  expectFit(1, 1, 0, 16);
  EXPECT_TRUE(seen.fired({"ARRANGE"}));
}

TEST_F(AppStageTest, RefitRaisesTheResizeNotification) {
  startAt(1024, 768);
  // Watched only after the start, so the one event expected comes from refit() and not from the
  // first fit.
  seen.watch(runtime->stage(), platform::events::kResize);
  app().refit();
  EXPECT_TRUE(seen.fired({platform::events::kResize}));
}

TEST_F(AppStageTest, AResizeWithAZeroSideKeepsTheLastFit) {
  startAt(1024, 600);
  // Either side being zero is enough to drop the resize; a fit to it would scale the page to
  // nothing. The base factor must survive too, since later pinches are measured against it.
  for (auto [w, h] : {std::pair{0, 600}, std::pair{1024, 0}, std::pair{0, 0}}) {
    resize(w, h);
    expectFit(0.78125, 0.78125, 112, 0);
    EXPECT_EQ(app().zoomProps().baseW, 0.78125);
  }
}

TEST_F(AppStageTest, PinchGrowthFollowsTheStrongerGrowthAndShrinkingTheStrongerShrinking) {
  struct Case {
    double fx, fy, expected;
  };
  // Stretched at 1024 x 800: x scale 1, y scale 1.041667, so the axis used shows.
  const Case cases[] = {
      {1.2, 1.1, 1.2},        {1.1, 1.2, 1.041667 * 1.2}, {0.9, 0.8, 1.041667 * 0.8},
      {0.8, 0.9, 0.8},        {1.1, 1.1, 1.041667 * 1.1}, {1.2, 0.5, 1.2},
      {0.5, 1.2, 1.041667 * 1.2},
  };
  startAt(1024, 800);
  app().keepProportions = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fx) + ", " + std::to_string(c.fy));
    // Brings back the stretched scales, which the pinch of the previous case has made equal.
    app().refit();
    auto& in = runtime->input();
    in.zoom("begin", 512, 400);
    in.zoom("update", 512, 400, c.fx, c.fy);
    EXPECT_NEAR(course().scaleX, c.expected, 1e-9);
    EXPECT_NEAR(course().scaleY, c.expected, 1e-9);
    in.zoom("end", 512, 400);
  }
}

TEST_F(AppStageTest, PinchNeverGoesBelowHalfAndReturnsToTheFitWhenEndedBelowIt) {
  startAt(1024, 600);
  auto& in = runtime->input();
  in.zoom("begin", 512, 300);
  in.zoom("update", 512, 300, 0.1, 0.1);
  // 0.78125 x 0.1 would be about 0.078, so the floor of 0.5 holds. Passing the screen's own x and
  // y limits this check to the scale.
  expectFit(0.5, 0.5, course().x, course().y);
  in.zoom("update", 512, 300, 1.2, 1.2);
  // The next factor works on the clamped scale, 0.5 x 1.2 = 0.6, not on the unclamped product.
  // That is still below the fit of 0.78125, so the end returns to the fit and no hint appears.
  EXPECT_NEAR(course().scaleX, 0.6, 1e-9);
  in.zoom("end", 512, 300);
  expectFit(0.78125, 0.78125, 112, 0);
  EXPECT_FALSE(app().hintShown());
}

TEST_F(AppStageTest, PinchAboveThreeStaysUntilTheFingersLiftThenKeepsTheStartPointUnderTheCentre) {
  startAt(1024, 768);
  auto& in = runtime->input();
  // The page point under the fingers before the pinch. It has to be there again at the end,
  // although the scale is cut from 4 to 3 in between.
  platform::Point before = course().windowToLocal({300, 200});
  in.zoom("begin", 300, 200);
  in.zoom("update", 300, 200, 2, 2);
  in.zoom("update", 300, 200, 2, 2);
  EXPECT_EQ(course().scaleX, 4);
  in.zoom("end", 300, 200);
  EXPECT_EQ(course().scaleX, 3);
  EXPECT_EQ(course().scaleY, 3);
  platform::Point after = course().windowToLocal({300, 200});
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  // Scaling by 3 about (300, 200) from an origin of (0, 0) gives 300 - 3 x 300 = -600 and 200 - 3
  // x 200 = -400.
  EXPECT_NEAR(course().x, -600, 1e-9);
  EXPECT_NEAR(course().y, -400, 1e-9);
}

// The ceiling applied at the end of a pinch is 3 or the fit, whichever is larger.
TEST_F(AppStageTest, PinchCeilingIsNeverBelowTheFit) {
  struct Case {
    int w, h;
    double factor, expected;
  };
  const Case cases[] = {
      // 4000 x 3000 fits at 3.90625: a pinch neither shrinks that fit to 3
      // nor lets it grow beyond.
      {4000, 3000, 1, 3.90625},
      {4000, 3000, 1.5, 3.90625},
      {1024, 768, 5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x" + std::to_string(c.factor));
    startAt(c.w, c.h);
    pinch(c.w / 2.0, c.h / 2.0, c.factor);
    EXPECT_NEAR(course().scaleX, c.expected, 1e-9);
    EXPECT_NEAR(course().scaleY, c.expected, 1e-9);
  }
}

TEST_F(AppStageTest, PinchUpdatesWithBadFactorsAreIgnored) {
  startAt(1024, 768);
  int breaks = 0;
  // This event goes out with an accepted update, so a count of zero shows that bad updates are
  // dropped before anything is announced.
  course().addListener(AppStage::kBreakPan, seen, "b", [&](Event&) { ++breaks; });
  auto& in = runtime->input();
  in.zoom("begin", 512, 384);
  // One bad factor spoils the pair: not a number, infinite, zero or negative on either axis.
  for (auto [fx, fy] : {std::pair{kNaN, 1.5}, std::pair{1.5, kInf}, std::pair{0.0, 1.5}, std::pair{1.5, -2.0},
                        std::pair{-kInf, -kInf}}) {
    in.zoom("update", 512, 384, fx, fy);
    EXPECT_EQ(course().scaleX, 1);
    EXPECT_EQ(course().x, 0);
  }
  EXPECT_EQ(breaks, 0);
  // The same pinch goes on after the bad updates, and a scale of exactly 1.5 shows that none of
  // them left a trace in it.
  in.zoom("update", 512, 384, 1.5, 1.5);
  EXPECT_EQ(course().scaleX, 1.5);
  EXPECT_EQ(breaks, 1);
}

TEST_F(AppStageTest, PinchTellsThePageOfEveryScaleChange) {
  startAt(1024, 768);
  settle();
  pageFirstChild().addListener(AppStage::kCheckProportion, seen, "c", [this](Event&) { seen.record("CHECK"); });
  seen.watch(course(), AppStage::kBreakPan, "BREAK");
  auto& in = runtime->input();
  in.zoom("begin", 512, 384);
  EXPECT_TRUE(seen.nothingFired());
  in.zoom("update", 512, 384, 1.5, 1.5);
  in.zoom("update", 512, 384, 1.1, 1.1);
  in.zoom("end", 512, 384);
  // Each update sends the break event to the screen and the proportion check to the page. The end
  // adds one more check even though 1.5 x 1.1 = 1.65 needs no correction.
  EXPECT_TRUE(seen.fired({"BREAK", "CHECK", "BREAK", "CHECK", "CHECK"}));
}

TEST_F(AppStageTest, PanMovesOnlyAZoomedScreenAndClampsItsEdges) {
  struct Case {
    double dx, dy, x, y;
  };
  // At scale 3 in 1024 x 768 the screen spans 3072 x 2304.
  const Case cases[] = {
      {-5000, 0, 1024 - 3072, -400}, {5000, 0, 0, -400}, {0, -5000, -600, 768 - 2304},
      {0, 5000, -600, 0},            {-100, -50, -700, -450},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    startAt(1024, 768);
    pinch(300, 200, 3);
    ASSERT_EQ(course().scaleX, 3);
    // Follows the pinch at once: the lock still standing from it holds back pointer events, not
    // gestures.
    pan(c.dx, c.dy);
    EXPECT_EQ(course().x, c.x);
    EXPECT_EQ(course().y, c.y);
  }
}

TEST_F(AppStageTest, PanClampCutsTheEdgeTowardZero) {
  startAt(1024, 768);
  // 1024 x 2.5005 = 2560.512: the right edge lies at -1536.512, cut to -1536.
  pinch(0, 0, 2.5005);
  pan(-10000, 0);
  EXPECT_EQ(course().x, -1536);
}

TEST_F(AppStageTest, PanWhileNotZoomedInDoesNothingAndPutsUpNoLock) {
  startAt(1024, 600);
  auto& in = runtime->input();
  in.pan("begin");
  // The screen sits exactly at the fit, so the begin is refused and no lock goes up; the update
  // and end that follow then have no pan to act on.
  EXPECT_FALSE(app().mouseLocked());
  in.pan("update", -300, -200);
  in.pan("end");
  expectFit(0.78125, 0.78125, 112, 0);
  EXPECT_FALSE(app().mouseLocked());
}

TEST_F(AppStageTest, PanOffsetsThatAreNotFiniteAreIgnored) {
  startAt(1024, 768);
  pinch(512, 384, 2);
  double x = course().x, y = course().y;
  auto& in = runtime->input();
  in.pan("begin");
  // One bad offset drops the whole step: the valid 10 on the other axis is not applied either.
  in.pan("update", kNaN, 10);
  in.pan("update", 10, kInf);
  EXPECT_EQ(course().x, x);
  EXPECT_EQ(course().y, y);
  in.pan("update", 10, 10);
  EXPECT_EQ(course().x, x + 10);
  in.pan("end");
}

TEST_F(AppStageTest, APanThatBeganZoomedInRunsToItsEndEvenIfThePinchReturnedToTheFit) {
  startAt(1024, 768);
  pinch(512, 384, 2);
  // Lets the lock from the first pinch lapse, so a lock seen later must come from the pan or the
  // second pinch.
  advance(300);
  auto& in = runtime->input();
  in.pan("begin");
  in.zoom("begin", 512, 384);
  in.zoom("update", 512, 384, 0.1, 0.1);
  in.zoom("end", 512, 384);
  ASSERT_FALSE(app().zoomedIn());
  // More than 250 ms after the pinch ended, so only the running pan can still hold the lock.
  advance(300);
  EXPECT_TRUE(app().mouseLocked()) << "the pan still runs";
  in.pan("update", 40, 40);
  in.pan("end");
  // At the fit the screen is as wide as the window, so 0 is the only x allowed and the 40 just
  // added is taken back.
  EXPECT_EQ(course().x, 0) << "the pan's end still clamps";
  advance(251);
  EXPECT_FALSE(app().mouseLocked());
}

// Two fingers that pan also pinch a little: the point of the page under
// them stays under them, and the pan is not put back by the pinch.
TEST_F(AppStageTest, APanDuringAPinchKeepsThePointUnderTheFingers) {
  startAt(1024, 768);
  pinch(512, 384, 2);
  advance(300);
  auto& in = runtime->input();
  const platform::Point under = course().windowToLocal({500, 400});
  in.zoom("begin", 500, 400);
  in.pan("begin");
  // Both gestures report the same travel of (20, 10) per step. The fingers go from (500, 400) to
  // (540, 420), so the movement must show up once in the result, not once for each gesture.
  for (int k = 1; k <= 2; ++k) {
    in.zoom("update", 500 + 20 * k, 400 + 10 * k, 1.01, 1.01);
    in.pan("update", 20, 10);
  }
  in.zoom("end", 540, 420);
  in.pan("end");
  EXPECT_NEAR(course().scaleX, 2 * 1.01 * 1.01, 1e-9);
  const platform::Point now = course().windowToLocal({540, 420});
  EXPECT_NEAR(now.x, under.x, 1e-9);
  EXPECT_NEAR(now.y, under.y, 1e-9);
}

// Starts on a lesson page at scale 1 with the pointer watched. The watches go on last, because
// startAt() replaces the stage they listen to.
class LockTest : public AppStageTest {
 protected:
  void SetUp() override {
    AppStageTest::SetUp();
    startAt(1024, 768);
    openLessonPage();
    watchPointer();
  }
  void pressAndRelease(double x = 600, double y = 400) {
    auto& in = runtime->input();
    in.pointerDown(x, y);
    in.pointerUp(x, y);
  }
  bool pressReached() { return seen.count(platform::events::kMouseDown) > 0; }
};

TEST_F(LockTest, PressesDuringAPinchAndWithin250MsAfterItReachNothing) {
  auto& in = runtime->input();
  in.zoom("begin", 512, 384);
  pressAndRelease();
  in.zoom("update", 512, 384, 1.5, 1.5);
  pressAndRelease();
  in.zoom("end", 512, 384);
  advance(249);
  pressAndRelease();
  // Three presses are swallowed, one in each phase, and each still lets its release-anywhere event
  // through. At 249 ms the lock is still up; the 2 ms added below pass the limit of 250.
  EXPECT_TRUE(seen.fired({platform::events::kReleaseAnywhere, platform::events::kReleaseAnywhere,
                          platform::events::kReleaseAnywhere}));
  advance(2);
  EXPECT_FALSE(app().mouseLocked());
  seen.clear();
  pressAndRelease();
  EXPECT_TRUE(seen.firedInOrder({platform::events::kMouseDown, platform::events::kMouseUp, platform::events::kClick,
                                 platform::events::kReleaseAnywhere}));
}

TEST_F(LockTest, TheLockStopsMovesAndDoubleTapsToo) {
  seen.watch(runtime->stage(), platform::events::kMoveAnywhere);
  seen.watch(runtime->stage(), platform::events::kDoubleClick);
  runtime->input().zoom("begin", 512, 384);
  runtime->input().pointerMove(100, 100);
  runtime->input().doubleTap(100, 100);
  EXPECT_TRUE(seen.nothingFired());
}

TEST_F(LockTest, APressOnNextDuringTheLockChangesNoPage) {
  ASSERT_TRUE(bar().isShown("navNEXT"));
  std::string page = screen().clipPage;
  // Begin and end without an update put up the lock but leave the scale at 1, so the button does
  // not move and the lock alone explains the ignored press.
  runtime->input().zoom("begin", 512, 384);
  runtime->input().zoom("end", 512, 384);
  press("navNEXT");
  EXPECT_EQ(screen().clipPage, page);
  advance(300);
  press("navNEXT");
  EXPECT_NE(screen().clipPage, page);
}

TEST_F(LockTest, AReleaseDuringTheLockStillReachesTheReleaseAnywhereWatchers) {
  auto& in = runtime->input();
  // The press comes before the lock and is cleared from the record; only the release falls under
  // the lock. Code waiting for the end of a press would otherwise never hear of it.
  in.pointerDown(600, 400);
  in.zoom("begin", 512, 384);
  seen.clear();
  in.pointerUp(600, 400);
  EXPECT_TRUE(seen.fired({platform::events::kReleaseAnywhere}));
}

TEST_F(LockTest, AGestureBeginCancelsTheReleasePendingFromTheLastOne) {
  auto& in = runtime->input();
  in.zoom("begin", 512, 384);
  in.zoom("end", 512, 384);
  // Counted from the first end, the release is due at 250 ms. The second begin at 200 cancels it,
  // so at 300 the lock still stands. The second end then sets a new one for 550: locked at 549,
  // free at 551.
  advance(200);
  in.zoom("begin", 512, 384);
  advance(100);  // the first release would have fallen due here
  EXPECT_TRUE(app().mouseLocked());
  pressAndRelease();
  EXPECT_FALSE(pressReached());
  in.zoom("end", 512, 384);
  advance(249);
  EXPECT_TRUE(app().mouseLocked());
  advance(2);
  EXPECT_FALSE(app().mouseLocked());
}

TEST_F(LockTest, TheLockStaysWhileAnyGestureRuns) {
  auto& in = runtime->input();
  // Zooms in first, because a pan beginning at the fit would not count as a running gesture.
  pinch(512, 384, 2);
  advance(300);
  in.zoom("begin", 512, 384);
  in.pan("begin");
  in.pan("update", 10, 10);
  in.pan("end");
  advance(300);
  EXPECT_TRUE(app().mouseLocked()) << "the pinch still runs";
  in.zoom("end", 512, 384);
  advance(251);
  EXPECT_FALSE(app().mouseLocked());
}

TEST_F(LockTest, ACancelledGestureEndsAsIfItHadEnded) {
  auto& in = runtime->input();
  in.zoom("begin", 512, 384);
  in.zoom("update", 512, 384, 2, 2);
  in.zoom("cancel", 512, 384);
  advance(251);
  EXPECT_FALSE(app().mouseLocked());
  in.pan("begin");
  in.pan("cancel");
  advance(251);
  EXPECT_FALSE(app().mouseLocked());
}

TEST_F(LockTest, UpdatesAndEndsWithoutABeginNeitherLockNorMove) {
  auto& in = runtime->input();
  in.zoom("update", 512, 384, 2, 2);
  in.zoom("end", 512, 384);
  in.pan("update", 50, 50);
  in.pan("end");
  // An end without a begin must not start the 250 ms lock, and the update's factor of 2 must not
  // reach the screen, which stays at the fit.
  EXPECT_FALSE(app().mouseLocked());
  expectFit(1, 1, 0, 0);
}

TEST_F(AppStageTest, HintBarShowsWhileZoomedInAndGoesWithPanPinchOrFit) {
  startAt(1024, 768);
  pinch(512, 384, 1.5);
  ASSERT_TRUE(app().hintShown());
  auto bar = app().childByName("zoomHint");
  ASSERT_TRUE(bar);
  // The last child is drawn on top, and as a child of the stage, not of the screen, the bar keeps
  // its size while the page is zoomed.
  EXPECT_EQ(app().childAt(app().numChildren() - 1), bar) << "on top, not scaled with the screen";
  auto rect = std::dynamic_pointer_cast<platform::Shape>(bar->childAt(0));
  ASSERT_TRUE(rect);
  const auto& prim = rect->primitives().at(0);
  // The far corner of the rectangle: the bar spans the window's 1024 and is 50 high.
  EXPECT_EQ(prim.points[1].x, 1024);
  EXPECT_EQ(prim.points[1].y, 50);
  EXPECT_EQ(prim.fill->color, 0x000000u);
  EXPECT_EQ(prim.fill->alpha, 0.75);
  auto text = std::dynamic_pointer_cast<platform::TextField>(bar->childAt(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "Ansicht verschieben mit zwei Fingern (2 Finger gleichzeitig auf Touchscreen)");
  EXPECT_EQ(text->format().font, "Arial");
  EXPECT_EQ(text->format().size, 16);
  EXPECT_TRUE(text->format().bold);
  EXPECT_EQ(text->format().color, 0xFFFFFFu);
  EXPECT_EQ(text->alpha, 0.75);
  EXPECT_FALSE(text->mouseEnabled);
  // Centred in the bar and cut to whole pixels.
  EXPECT_EQ(text->x, std::trunc((1024 - text->width()) / 2));
  EXPECT_EQ(text->y, std::trunc((50 - text->height()) / 2));

  auto& in = runtime->input();
  in.pan("begin");
  EXPECT_FALSE(app().hintShown());
  in.pan("end");
  EXPECT_FALSE(app().hintShown()) << "a pan does not bring it back";

  // No update is needed: the screen is still at 1.5, and ending a pinch while zoomed in is what
  // shows the hint.
  in.zoom("begin", 512, 384);
  in.zoom("end", 512, 384);
  EXPECT_TRUE(app().hintShown());
  in.zoom("begin", 512, 384);
  EXPECT_FALSE(app().hintShown());
  in.zoom("end", 512, 384);
  // Even a resize to the same size fits anew, which drops the zoom and the hint with it.
  resize(1024, 768);
  EXPECT_FALSE(app().hintShown());
  expectFit(1, 1, 0, 0);
}

// Opens no lesson in SetUp, since the first test needs the page while its narration still runs.
class SwipeTest : public AppStageTest {
 protected:
  void SetUp() override {
    AppStageTest::SetUp();
    startAt(1024, 768);
  }
  // Holds only on the lesson page and before any button press, as it expects the page unchanged
  // and the last button still empty.
  void expectNoPress() {
    EXPECT_EQ(screen().clipPage, kLesson);
    EXPECT_EQ(bar().buttonClicked, "");
  }
};

TEST_F(SwipeTest, ASwipeLeftPressesNextOnlyWhenItIsShown) {
  screen().jumpDirectTo(kLesson);
  ASSERT_FALSE(bar().isShown("navNEXT")) << "hidden while the narration runs";
  // The third argument is the direction: -1 is left and means next, 1 is right and means previous,
  // 0 is neither.
  runtime->input().swipe(500, 400, -1);
  expectNoPress();
  settle();
  ASSERT_TRUE(bar().isShown("navNEXT"));
  runtime->input().swipe(500, 400, -1);
  EXPECT_EQ(bar().buttonClicked, "navNEXT");
  EXPECT_NE(screen().clipPage, kLesson);
}

TEST_F(SwipeTest, AVerticalSwipeDoesNothing) {
  openLessonPage();
  runtime->input().swipe(500, 400, 0);
  expectNoPress();
  EXPECT_EQ(app().swipeAction(), "");
}

TEST_F(SwipeTest, ASwipeRightMeansPrevious) {
  openLessonPage();
  ASSERT_TRUE(bar().isShown("navPREV"));
  seen.watch(runtime->stage(), AppStage::kCheckSwipe);
  runtime->input().swipe(500, 400, 1);
  EXPECT_TRUE(seen.fired({AppStage::kCheckSwipe}));
  EXPECT_EQ(bar().buttonClicked, "navPREV");
}

TEST_F(SwipeTest, ASwipeOnADraggableDoesNothing) {
  openLessonPage();
  auto dd = platform::make<platform::Container>("dd1");
  dd->x = 400;
  dd->y = 300;
  // The square covers 400 to 500 across and 300 to 400 down. At scale 1 the swipe at (450, 350)
  // starts on it and the one at (300, 350) beside it.
  dd->addChild(platform::makeRect(0, 0, 100, 100, 0x808080));
  movie()->addChild(dd);
  runtime->input().swipe(450, 350, -1);
  expectNoPress();
  // Beside the draggable the swipe works.
  runtime->input().swipe(300, 350, -1);
  EXPECT_EQ(bar().buttonClicked, "navNEXT");
}

TEST_F(SwipeTest, AfterDragStartSwipesDoNothingUntilDragStop) {
  openLessonPage();
  auto& target = runtime->stage();
  seen.watch(target, AppStage::kCheckSwipe);
  target.dispatch(AppStage::kDragStart);
  target.dispatch(AppStage::kDragStart);
  runtime->input().swipe(500, 400, -1);
  expectNoPress();
  EXPECT_FALSE(app().swipesEnabled());
  EXPECT_TRUE(seen.nothingFired()) << "the swipe is not even looked at";
  // A flag, not a count: one stop after two starts enables them again.
  target.dispatch(AppStage::kDragStop);
  runtime->input().swipe(500, 400, -1);
  EXPECT_EQ(bar().buttonClicked, "navNEXT");
}

TEST_F(SwipeTest, ACheckSwipeUsesThePendingActionOnce) {
  openLessonPage();
  seen.watch(runtime->stage(), AppStage::kCheckSwipe);
  // Raised by hand with no swipe before it, so there is no pending action and nothing is pressed.
  runtime->stage().dispatch(AppStage::kCheckSwipe);
  expectNoPress();
  runtime->input().swipe(500, 400, -1);
  EXPECT_EQ(app().swipeAction(), "");
  // One event from the dispatch above and one raised by the swipe itself, whose action is emptied
  // once used.
  EXPECT_EQ(seen.count(AppStage::kCheckSwipe), 2);
}

TEST_F(SwipeTest, APageChangeWhileZoomedShowsTheNewPageAtTheFit) {
  // A button is pressed where it stays in view: under the pinch's centre.
  struct Case {
    const char* how;
    int w, h;
    double scale, x, y;
    const char* button;
    std::function<void()> turn;
  };
  // The lambdas capture the fixture, not the runtime, so each one acts on the runtime that
  // startAt() has just made for its case.
  const Case cases[] = {
      {"a one-finger swipe", 1024, 768, 1, 0, 0, nullptr,
       [this] { runtime->input().swipe(500, 400, -1); }},
      {"NEXT", 1024, 768, 1, 0, 0, "navNEXT", [this] { press("navNEXT"); }},
      {"PREV, upright", 768, 1024, 0.75, 0, 224, "navPREV", [this] { press("navPREV"); }},
      {"the chapter menu's jump", 1024, 600, 0.78125, 112, 0, nullptr,
       [this] { screen().jumpDirectTo("3100"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    startAt(c.w, c.h);
    openLessonPage();
    double cx = 200, cy = 200;
    if (c.button) {
      platform::Rect b = bar().button(c.button)->windowBounds();
      cx = b.x + b.width / 2;
      cy = b.y + b.height / 2;
    }
    pinch(cx, cy, 3);
    ASSERT_TRUE(app().zoomedIn());
    ASSERT_TRUE(app().hintShown());
    // Waits out the pinch's lock, under which the button presses would be swallowed.
    host.advance(300);
    // Watched after the pinch and on the old page's child, so only what the page turn sends to
    // that page is recorded.
    seen.watch(pageFirstChild(), AppStage::kArrangeStage);
    c.turn();
    ASSERT_NE(screen().clipPage, kLesson);
    expectFit(c.scale, c.scale, c.x, c.y);
    EXPECT_FALSE(app().hintShown());
    EXPECT_TRUE(seen.nothingFired()) << "the old page is not told of the new page's fit";
  }
}

TEST_F(SwipeTest, AReplayOfThePageKeepsTheZoom) {
  openLessonPage();
  pinch(200, 200, 2);
  host.advance(300);
  // Keeps the placement the pinch made; a refit on replay would bring back scale 1 at (0, 0).
  double s = course().scaleX, x = course().x, y = course().y;
  press("navREDO");
  EXPECT_EQ(screen().clipPage, kLesson);
  expectFit(s, s, x, y);
  EXPECT_TRUE(app().hintShown()) << "the same page, looked at as before";
}

// The number after "key": inside the state's "stage" object.
double stageField(const std::string& state, const std::string& key) {
  // The search begins at the stage object, so a key of the same name earlier in the state is
  // passed over. A missing key gives NaN, which fails the caller's comparison as well.
  std::size_t at = state.find("\"stage\":{");
  EXPECT_NE(at, std::string::npos) << state;
  if (at == std::string::npos) return kNaN;
  std::size_t field = state.find("\"" + key + "\":", at);
  EXPECT_NE(field, std::string::npos) << key;
  if (field == std::string::npos) return kNaN;
  // Skips the key, its two quotes and the colon: three characters more than the key itself.
  std::string rest = state.substr(field + key.size() + 3);
  // Booleans become 1 or 0, so one numeric check serves for every field.
  if (rest.rfind("true", 0) == 0) return 1;
  if (rest.rfind("false", 0) == 0) return 0;
  return std::strtod(rest.c_str(), nullptr);
}

TEST(AppStageConsoleTest, StateTellsTheFitModeAndTheScreensPlacement) {
  // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
  char dir[] = "/tmp/wk_stage_console_XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  wk::ConsoleOptions options;
  options.storageDir = dir;
  options.windowW = 1024;
  options.windowH = 600;
  {
    // Lives in its own block, so the console is gone before its storage directory is deleted.
    wk::Console console(options);
    struct Expect {
      double keep, scaleX, scaleY, x, y;
    };
    auto check = [&](const Expect& e) {
      std::string state = console.stateJson();
      EXPECT_EQ(stageField(state, "keepProportions"), e.keep);
      EXPECT_NEAR(stageField(state, "scaleX"), e.scaleX, 1e-5);
      EXPECT_NEAR(stageField(state, "scaleY"), e.scaleY, 1e-5);
      EXPECT_NEAR(stageField(state, "x"), e.x, 1e-5);
      EXPECT_NEAR(stageField(state, "y"), e.y, 1e-5);
    };
    check({1, 0.78125, 0.78125, 112, 0});
    std::ostringstream out;
    // Takes effect with the resize command that follows. 1024 x 800 then gives 1 and 1.041667 with
    // no margins, where a proportional fit would put y at 16.
    wk::findAppStage(console.runtime())->keepProportions = false;
    ASSERT_EQ(console.execute("resize 1024 800", out), "");
    check({0, 1, 1.041667, 0, 0});
  }
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
