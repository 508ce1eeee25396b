/*
 * Runs timers against simulated time to show when they fire, how a repeating schedule goes on, and
 * what silences them. A timer gets an owner, an interval, a repeat mode and a callback, and waits
 * for start(). In most tests the fixture's advance delivers the timers that fall due; one test
 * builds its own host and runtime and calls runTimers itself to imitate late delivery. The
 * callbacks mostly note the simulated time, which is then compared with the expected moments.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/display_object.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;
using Times = std::vector<double>;

// A bare lifetime, enough to own a timer and to be destroyed on its own in a test.
struct Owner : Lifetime {};

class TimerTest : public wktest::SimFixture {
 protected:
  // A callback that notes the simulated time at which it runs.
  std::function<void()> note(Times& into) {
    // Keeps a reference to the vector, which therefore has to outlive the timer that gets this
    // callback.
    return [this, &into] { into.push_back(host.nowMs()); };
  }
  Owner owner;
};

TEST_F(TimerTest, AOneShotTimerFiresOnceWhenItsIntervalHasPassed) {
  Times fired;
  Timer t(owner, 100, Timer::Repeat::Once, note(fired));
  // Time passes before the start, so the firing at 150 shows that the interval counts from start()
  // and not from construction.
  advance(50);
  t.start();
  advance(99.99);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(t.running());
  advance(0.01);
  EXPECT_EQ(fired, (Times{150}));
  EXPECT_FALSE(t.running());
  advance(1000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, ARepeatingTimerKeepsItsSchedule) {
  Times fired;
  Timer t(owner, 100, Timer::Repeat::Forever, note(fired));
  t.start();
  advance(1000);
  EXPECT_EQ(fired, (Times{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

// A host may deliver timers late; the schedule stays on its grid unless the
// timer fell more than one interval behind.
TEST(TimerLate, ARepeatingTimerDeliveredLateDoesNotDrift) {
  SimHost host;  // not attached: the test delivers the timers itself
  Runtime runtime(host);
  Owner owner;
  Times fired;
  Timer t(owner, 100, Timer::Repeat::Forever, [&] { fired.push_back(host.nowMs()); });
  t.start();
  auto deliverAt = [&](double ms) {
    host.advance(ms - host.nowMs());
    runtime.runTimers();
  };
  // Due at 100 and delivered at 130, the timer is next due at 200 and not at 230, which is why 199
  // brings nothing and 200 does.
  deliverAt(130);
  deliverAt(199);
  deliverAt(200);
  deliverAt(350);  // half an interval late: still on the grid
  deliverAt(400);
  EXPECT_EQ(fired, (Times{130, 200, 350, 400}));
  deliverAt(650);  // more than an interval late: fires once, starts again from now
  // Started again at 650, it is next due at 750. On the old grid it would have been due at 700 and
  // would fire here.
  deliverAt(749);
  deliverAt(750);
  EXPECT_EQ(fired, (Times{130, 200, 350, 400, 650, 750}));
}

TEST_F(TimerTest, AnIntervalChangedWhileRunningCountsFromTheChange) {
  struct Case {
    Timer::Repeat repeat;
    Times expected;
  };
  for (auto c : {Case{Timer::Repeat::Once, {700}}, Case{Timer::Repeat::Forever, {700, 1000, 1300}}}) {
    SCOPED_TRACE(c.repeat == Timer::Repeat::Once ? "one-shot" : "repeating");
    Times fired;
    double base = host.nowMs();
    // Times count from this round's start and are rounded, since sums of steps such as 299.99 need
    // not come out exact.
    Timer t(owner, 1000, c.repeat, [&] { fired.push_back(std::round(host.nowMs() - base)); });
    t.start();
    advance(400);
    // Changed at 400, the timer fires at 400 + 300 = 700 instead of at 1000; the repeating one
    // then goes on every 300 ms.
    t.setInterval(300);
    advance(299.99);
    EXPECT_TRUE(fired.empty());
    advance(1000.01 - 299.99);
    EXPECT_EQ(fired, c.expected);
    t.stop();
  }
}

TEST_F(TimerTest, AHeldButtonSpeedsUpByShorteningItsTimerAfterEveryStep) {
  // Press and hold: a step at once and on every tick of a timer started at
  // 301 ms, whose interval shrinks by 50 ms after every step while above 1 ms.
  Times steps;
  std::unique_ptr<Timer> held;
  auto step = [&] {
    steps.push_back(host.nowMs());
    // Each change counts from the moment of the step. The direct step makes 301 into 251; then
    // 201, 151, 101, 51 and 1 follow, which gives 251, 452, 603, 704, 755 and 756. At 1 the
    // interval stays, hence 757.
    if (held->interval() > 1) held->setInterval(held->interval() - 50);
  };
  held = std::make_unique<Timer>(owner, 301, Timer::Repeat::Forever, step);
  held->start();
  // The step reads `held`, so it can run only once the timer has been assigned.
  step();
  advance(757);
  EXPECT_EQ(steps, (Times{0, 251, 452, 603, 704, 755, 756, 757}));
  held->stop();  // released
  advance(100);
  EXPECT_EQ(steps.size(), 8u);
}

TEST_F(TimerTest, ACallbackMayStopOrRestartItsOwnTimer) {
  Times repeating, restarted;
  Timer self(owner, 100, Timer::Repeat::Forever, [&] {
    repeating.push_back(host.nowMs());
    if (repeating.size() == 2) self.stop();
  });
  Timer again(owner, 150, Timer::Repeat::Once, [&] {
    restarted.push_back(host.nowMs());
    // The new interval counts from inside the callback, so the starts at 150 and 300 lead to 300
    // and 450.
    if (restarted.size() < 3) again.start();
  });
  self.start();
  again.start();
  advance(1000);
  EXPECT_EQ(repeating, (Times{100, 200}));
  EXPECT_EQ(restarted, (Times{150, 300, 450}));
  EXPECT_FALSE(self.running());
}

TEST_F(TimerTest, StartingARunningTimerStartsItAgainFromNow) {
  Times fired;
  Timer t(owner, 100, Timer::Repeat::Once, note(fired));
  t.start();
  advance(60);
  t.start();
  // Reaches 159 ms, past the 100 at which the first start would have fired.
  advance(99);
  EXPECT_TRUE(fired.empty());
  advance(1);
  EXPECT_EQ(fired, (Times{160}));
}

TEST_F(TimerTest, TimersFireInDueOrderAndOneStartedForTheMomentPassedRunsAtOnce) {
  EventRecorder rec;
  Timer late(owner, 300, Timer::Repeat::Once, rec.marker("300"));
  Timer zero(owner, 0, Timer::Repeat::Once, rec.marker("0 from 200"));
  Timer early(owner, 200, Timer::Repeat::Once, [&] {
    rec.record("200");
    // Due at 200 as well, but it runs after the timer that was already waiting for that moment.
    zero.start();
  });
  Timer same(owner, 200, Timer::Repeat::Once, rec.marker("200 started later"));
  late.start();
  early.start();
  same.start();
  runtime->onTick(rec, "t", [&] {
    // The sixth tick falls at 200 ms, and the timers due at that moment run before it. The window
    // allows for rounding in the tick's time.
    if (host.nowMs() > 199 && host.nowMs() < 201) rec.record("tick at 200");
  });
  advance(400);
  EXPECT_TRUE(rec.fired({"200", "200 started later", "0 from 200", "tick at 200", "300"}));
}

TEST_F(TimerTest, ATimerWhoseOwnerOrItselfIsGoneNeverFires) {
  EventRecorder rec;
  auto piece = make<Container>("piece");
  stage().addChild(piece);
  Timer ofPiece(*piece, 100, Timer::Repeat::Forever, rec.marker("piece"));
  ofPiece.start();
  auto destroyed = std::make_unique<Timer>(owner, 100, Timer::Repeat::Once, rec.marker("destroyed"));
  destroyed->start();
  auto gone = std::make_unique<Owner>();
  Timer ofGone(*gone, 100, Timer::Repeat::Once, rec.marker("owner destroyed"));
  ofGone.start();
  advance(50);
  piece->discard();
  destroyed.reset();
  gone.reset();
  advance(500);
  EXPECT_TRUE(rec.nothingFired());
}

TEST_F(TimerTest, ATimerMayDestroyItselfFromItsCallback) {
  Times fired, others;
  std::unique_ptr<Timer> self;
  self = std::make_unique<Timer>(owner, 100, Timer::Repeat::Forever, [&] {
    fired.push_back(host.nowMs());
    // Destroys the timer whose callback is running, so nothing follows it here. The other timer,
    // due at the same moment, must still get its turn.
    self.reset();
  });
  Timer other(owner, 100, Timer::Repeat::Forever, note(others));
  self->start();
  other.start();
  advance(300);
  EXPECT_EQ(fired, (Times{100}));
  EXPECT_EQ(others, (Times{100, 200, 300}));
}

}  // namespace
