/*
 * Tests tweens, which carry one axis of an object from a start to an end value over a duration and
 * then call an end handler. Positions move on the runtime's ticks, while the end comes at its
 * exact time, even between two ticks. The expected values follow from + (to - from) * (1 - (1 -
 * t)^2), where t is the share of the duration that has passed.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/runtime.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;

class TweenTest : public wktest::SimFixture {
 protected:
  TweenEngine& tweens() { return runtime->tweens(); }
  std::shared_ptr<Container> piece() {
    auto p = make<Container>("piece");
    stage().addChild(p);
    return p;
  }
  EventRecorder rec;
};

TEST_F(TweenTest, APositionEasesOutOnTheTicksAndLandsExactlyOnItsTarget) {
  auto p = piece();
  p->y = 7;
  tweens().start(p, Axis::X, -90, 0, 100, rec.marker("done"));
  EXPECT_EQ(p->x, -90) << "it starts from `from` at once";
  // Ticks come every 1000/30 ms: a third, two thirds, then all of the time.
  advance(34);
  // A third of the time leaves (2/3)^2 = 4/9 of the way, so x is -40; at two thirds 1/9 is left
  // and x is -10.
  EXPECT_NEAR(p->x, -90 + 90 * (1 - 4.0 / 9), 1e-6);
  advance(33.4);
  EXPECT_NEAR(p->x, -90 + 90 * (1 - 1.0 / 9), 1e-6);
  EXPECT_TRUE(rec.nothingFired());
  advance(33.4);
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 7) << "only its axis moves";
  EXPECT_TRUE(rec.fired({"done"}));
  advance(200);
  EXPECT_EQ(rec.count("done"), 1);
  EXPECT_EQ(tweens().size(), 0u);
}

TEST_F(TweenTest, ATweenEndsExactlyWhenItsTimeIsUpNotOnTheNextTick) {
  // Ticks fall on 33.3, 66.7 and 100 ms; only the last duration meets one.
  for (double duration : {10.0, 50.0, 100.0}) {
    SCOPED_TRACE(duration);
    rec.clear();
    auto p = piece();
    double start = host.nowMs();
    tweens().start(p, Axis::Y, 0, 10, duration, [&] {
      rec.record("done");
      EXPECT_NEAR(host.nowMs() - start, duration, 1e-9);
    });
    advance(duration - 0.01);
    EXPECT_TRUE(rec.nothingFired());
    EXPECT_LT(p->y, 10);
    advance(0.01);
    EXPECT_TRUE(rec.fired({"done"}));
    EXPECT_EQ(p->y, 10);
    advance(100);
    EXPECT_EQ(p->y, 10);
    EXPECT_EQ(rec.count("done"), 1);
    p->discard();
    advance(1000 - std::fmod(host.nowMs(), 1000));  // back onto a whole second, a tick time
  }
}

TEST_F(TweenTest, AnEndHandlerMayStartTheNextTween) {
  auto p = piece();
  tweens().start(p, Axis::X, 0, 100, 50, [&] {
    rec.record("first");
    // Started from the first tween's end at 50 ms, this one runs until 100 ms on the same object
    // and axis.
    tweens().start(p, Axis::X, 100, 0, 50, rec.marker("second"));
  });
  advance(50);
  EXPECT_TRUE(rec.fired({"first"}));
  EXPECT_EQ(p->x, 100);
  advance(17);  // the tick at 66.7 ms, a third of the second tween
  EXPECT_NEAR(p->x, 100 - 100 * (1 - 4.0 / 9), 1e-6);
  advance(33);
  EXPECT_TRUE(rec.fired({"first", "second"}));
  EXPECT_EQ(p->x, 0);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDiscardedOrGoneIsDroppedWithoutItsEnd) {
  auto kept = piece();
  auto discarded = piece();
  // Kept off the stage, so no parent holds it and the reset below can destroy it.
  auto gone = make<Container>("gone");
  tweens().start(kept, Axis::X, 0, 30, 100, rec.marker("kept"));
  tweens().start(discarded, Axis::X, 0, 30, 100, rec.marker("discarded"));
  tweens().start(gone, Axis::X, 0, 30, 100, rec.marker("gone"));
  advance(40);
  // Read after the tick at 33.3 ms, when the tween has already moved the object; it must then stay
  // there and not jump to 30.
  double stoppedAt = discarded->x;
  discarded->discard();
  gone.reset();
  advance(200);
  EXPECT_TRUE(rec.fired({"kept"}));
  EXPECT_EQ(discarded->x, stoppedAt);
  EXPECT_EQ(tweens().size(), 0u);
}

}  // namespace
