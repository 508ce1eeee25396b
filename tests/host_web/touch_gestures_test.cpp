/*
 * Feeds made-up finger events with their own clock times into TouchGestures and compares the
 * gestures that reach the stage as lines of text. SetUp hangs listeners on the stage and on a
 * sheet that fills it; they append to heard, and pan updates also add to panned. Most tests pass a
 * list of steps to play, which closes a frame after each one. Two tests call pointer themselves,
 * because they need several fingers in one frame or a cancel before the frame ends.
 */
#include "host_web/touch_gestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/gesture_thresholds.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wk::web::TouchGestures;
using Phase = TouchGestures::Phase;
using Device = TouchGestures::Device;

struct Step {
  Phase phase;
  int finger;
  double x, y, ms;
};

// Writes down the gestures and double taps the stage hears.
class TouchGesturesTest : public wktest::SimFixture {
 protected:
  void SetUp() override {
    auto sheet = box("sheet", 0, 0, 1024, 768);
    stage().addChild(sheet);
    auto note = [this](const std::string& what) {
      // The handler keeps its own copy of the name, since note is gone once SetUp returns.
      return [this, what](Event& e) {
        std::ostringstream s;
        s << what;
        if (what == "swipe") s << " " << e.offsetX << " at " << e.stageX << "," << e.stageY;
        // The factor becomes a whole percentage, so 1.333 is heard as "133" and the lines can be
        // compared exactly.
        if (what == "zoom") s << " " << e.phase << (e.phase == "update" ? " " + std::to_string(std::lround(e.factorX * 100)) : "");
        if (what == "pan") s << " " << e.phase;
        if (what == "pan" && e.phase == "update") panned = {panned.first + e.offsetX, panned.second + e.offsetY};
        heard.push_back(s.str());
      };
    };
    stage().addListener(events::kSwipe, owner, "t", note("swipe"));
    stage().addListener(events::kZoom, owner, "t", note("zoom"));
    stage().addListener(events::kPan, owner, "t", note("pan"));
    sheet->addListener(events::kDoubleClick, owner, "t", note("doubletap"));
  }
  // Each step in an animation frame of its own.
  std::vector<std::string> play(const std::vector<Step>& steps) {
    // A new recognizer for each call, so none of its finger or tap state passes from one list of
    // steps to the next.
    TouchGestures g(input());
    for (const auto& s : steps) {
      g.pointer(s.phase, Device::Touch, s.finger, s.x, s.y, {}, s.ms);
      g.frame();
    }
    return heard;
  }
  platform::Lifetime owner;
  std::vector<std::string> heard;
  // The pans' offsets added up.
  std::pair<double, double> panned{0, 0};
};

// A one-finger stroke from (x0, y0) to (x1, y1) over `ms`, starting at `at`.
std::vector<Step> stroke(double x0, double y0, double x1, double y1, double ms, double at = 0) {
  // A stroke from (700, 300) to (500, 320) over 150 ms moves to (600, 310) at 75 ms and lifts at
  // 150 ms. With equal ends it is a tap that still sends a move.
  return {{Phase::Down, 1, x0, y0, at},
          {Phase::Move, 1, (x0 + x1) / 2, (y0 + y1) / 2, at + ms / 2},
          {Phase::Up, 1, x1, y1, at + ms}};
}

std::vector<Step> join(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(TouchGesturesTest, SwipesAndTapsByTheCoresThresholds) {
  using namespace platform::gestures;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> heard;
  };
  // The strokes are built from the thresholds, so they stay at the border when a constant changes.
  // A flick of exactly kSwipeMinDistance counts and one pixel less does not. In the late double
  // tap the first finger lifts at 50 ms and the second lands kDoubleTapMs + 1 later. A swipe is
  // reported where it started, with the sign of its sideways direction, which is 0 for a vertical
  // one.
  const Case cases[] = {
      {"quick flick to the left", stroke(700, 300, 500, 320, 150), {"swipe -1 at 700,300"}},
      {"quick flick to the right", stroke(300, 300, 300 + kSwipeMinDistance, 300, 150), {"swipe 1 at 300,300"}},
      {"vertical flick", stroke(500, 200, 510, 500, 150), {"swipe 0 at 500,200"}},
      {"too slow", stroke(700, 300, 400, 300, kSwipeMaxMs + 1), {}},
      {"too short", stroke(700, 300, 700 - kSwipeMinDistance + 1, 300, 100), {}},
      {"double tap", join(stroke(500, 300, 500, 300, 50), stroke(505, 305, 505, 305, 50, 200)), {"doubletap"}},
      {"second tap too late", join(stroke(500, 300, 500, 300, 50), stroke(500, 300, 500, 300, 50, 50 + kDoubleTapMs + 1)), {}},
      {"second tap too far", join(stroke(500, 300, 500, 300, 50), stroke(500 + kDoubleTapSlop + 1, 300, 500 + kDoubleTapSlop + 1, 300, 50, 200)), {}},
      {"a moved touch is no tap", join(stroke(500, 300, 500 + kTapSlop + 1, 300, 50), stroke(500, 300, 500, 300, 50, 200)), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture lives through the whole table, so the lines of the previous case must go first.
    heard.clear();
    EXPECT_EQ(play(c.steps), c.heard);
  }
}

TEST_F(TouchGesturesTest, TwoFingersPinchAndPanAndNeverSwipe) {
  const std::vector<Step> steps = {
      {Phase::Down, 1, 400, 400, 0},   {Phase::Down, 2, 600, 400, 10},  {Phase::Move, 2, 700, 400, 30},
      {Phase::Move, 1, 300, 400, 50},  {Phase::Move, 1, 300, 450, 70}, {Phase::Up, 2, 700, 400, 90},
      {Phase::Up, 1, 300, 450, 100},
  };
  // Each factor compares with the step before, not with the start of the pinch. The last one is
  // sqrt(400² + 50²) / 400 = 1.008, rounded to 101. Lifting the remaining finger adds no line, so
  // the long way it went is no swipe.
  const std::vector<std::string> expected = {
      "zoom begin", "pan begin",          // the first move of two fingers, from 200 apart
      "zoom update 150", "pan update",    // 200 -> 300 apart, the midpoint moved
      "zoom update 133", "pan update",    // 300 -> 400 apart
      "zoom update 101", "pan update",    // a finger 50 down: a hair wider, moved
      "zoom end", "pan end",              // a finger lifted
  };
  EXPECT_EQ(play(steps), expected);
}

// The browser reports the fingers of one touch frame one by one: the step
// waits for the frame, so that a pan of two fingers side by side is no pinch.
TEST_F(TouchGesturesTest, TheFingersOfOneFrameMakeOneStep) {
  TouchGestures g(input());
  g.pointer(Phase::Down, Device::Touch, 1, 400, 400, {}, 0);
  g.pointer(Phase::Down, Device::Touch, 2, 600, 400, {}, 0);
  // Both fingers move by (-20, -10) in each frame and stay 200 apart. Taken alone, the first
  // report would shrink the distance to about 180 and be heard as a zoom.
  for (int k = 1; k <= 3; ++k) {
    g.pointer(Phase::Move, Device::Touch, 2, 600 - 20 * k, 400 - 10 * k, {}, 16.0 * k);
    g.pointer(Phase::Move, Device::Touch, 1, 400 - 20 * k, 400 - 10 * k, {}, 16.0 * k);
    g.frame();
  }
  // A lift in the same frame as a move: the move still counts.
  g.pointer(Phase::Move, Device::Touch, 1, 300, 350, {}, 64);
  g.pointer(Phase::Move, Device::Touch, 2, 500, 350, {}, 64);
  // No frame() follows the last moves, so the lift itself has to deliver them as the fourth pan
  // update.
  g.pointer(Phase::Up, Device::Touch, 1, 300, 350, {}, 64);
  g.pointer(Phase::Up, Device::Touch, 2, 500, 350, {}, 64);
  const std::vector<std::string> expected = {"zoom begin", "pan begin", "pan update", "pan update",
                                             "pan update", "pan update", "zoom end", "pan end"};
  EXPECT_EQ(heard, expected);
  // Three frames of (-20, -10) and a last step of (-40, -20) add up to (-100, -50).
  EXPECT_EQ(panned, (std::pair<double, double>{-100, -50})) << "every move counts, the first one too";
}

TEST_F(TouchGesturesTest, TwoFingersLaidOnTheScreenAndLiftedStartNothing) {
  // Gestures begin with a move of two fingers, not with the second finger's landing, so there is
  // nothing to end here either.
  const std::vector<Step> steps = {{Phase::Down, 1, 400, 400, 0}, {Phase::Down, 2, 600, 400, 10},
                                   {Phase::Up, 2, 600, 400, 90}, {Phase::Up, 1, 400, 400, 100}};
  EXPECT_EQ(play(steps), std::vector<std::string>{});
}

TEST_F(TouchGesturesTest, ACancelledOrHiddenTouchEndsItsGesturesAndReleasesThePointer) {
  TouchGestures g(input());
  g.pointer(Phase::Down, Device::Touch, 1, 400, 400, {}, 0);
  g.pointer(Phase::Down, Device::Touch, 2, 600, 400, {}, 5);
  g.pointer(Phase::Move, Device::Touch, 2, 650, 400, {}, 10);
  EXPECT_TRUE(input().pointerIsDown());
  // The move from 200 to 250 apart is still waiting for its frame. The cancel delivers it as 125
  // percent before it ends both gestures.
  g.cancelAll(20);
  EXPECT_FALSE(input().pointerIsDown());
  EXPECT_FALSE(g.pinching());
  // The move before the cancel still counts.
  const std::vector<std::string> expected = {"zoom begin", "pan begin", "zoom update 125", "pan update",
                                             "zoom end",   "pan end"};
  EXPECT_EQ(heard, expected);
}

}  // namespace
