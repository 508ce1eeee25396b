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

TEST_F(TweenTest, ATweenEndsOnTheFirstTickAtOrAfterItsDuration) {
  struct Case {
    double duration;
    int ticksToEnd;
  };
  // The third tick falls on 100 ms.
  for (Case c : {Case{99.9, 3}, Case{100, 3}, Case{100.1, 4}, Case{0, 1}}) {
    SCOPED_TRACE(c.duration);
    rec.clear();
    auto p = piece();
    host.advance(1000 - std::fmod(host.nowMs(), 1000));  // back onto a whole second, a tick time
    tweens().start(p, Axis::Y, 0, 10, c.duration, rec.marker("done"));
    int ticked = 0;
    while (rec.count("done") == 0 && ticked < 10) {
      advance(1000.0 / 30);
      ++ticked;
    }
    EXPECT_EQ(ticked, c.ticksToEnd);
    EXPECT_EQ(p->y, 10);
    p->discard();
  }
}

TEST_F(TweenTest, AnEndHandlerMayStartTheNextTween) {
  auto p = piece();
  tweens().start(p, Axis::X, 0, 100, 50, [&] {
    rec.record("first");
    tweens().start(p, Axis::X, 100, 0, 50, rec.marker("second"));
  });
  advance(70);
  EXPECT_TRUE(rec.fired({"first"}));
  EXPECT_EQ(p->x, 100);
  advance(70);
  EXPECT_TRUE(rec.fired({"first", "second"}));
  EXPECT_EQ(p->x, 0);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDiscardedOrGoneIsDroppedWithoutItsEnd) {
  auto kept = piece();
  auto discarded = piece();
  auto gone = make<Container>("gone");
  tweens().start(kept, Axis::X, 0, 30, 100, rec.marker("kept"));
  tweens().start(discarded, Axis::X, 0, 30, 100, rec.marker("discarded"));
  tweens().start(gone, Axis::X, 0, 30, 100, rec.marker("gone"));
  advance(40);
  double stoppedAt = discarded->x;
  discarded->discard();
  gone.reset();
  advance(200);
  EXPECT_TRUE(rec.fired({"kept"}));
  EXPECT_EQ(discarded->x, stoppedAt);
  EXPECT_EQ(tweens().size(), 0u);
}

}  // namespace
