/*
 * Pins down what one runtime tick does and in which order: playing clips step a frame and run its
 * script, then tick handlers run, then tweens move. The tests move simulated time through the
 * fixture and read the outcome from frame numbers, positions and the recorder's log. Several of
 * them change things in the middle of a tick, by adding or removing a handler, making a clip, or
 * sending another clip to a frame.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clip.h"
#include "platform/tween.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;

// The using-declarations sit in a struct and so are public, which lets a test attach frame scripts
// from outside the clip.
struct ScriptedClip : Clip {
  using Clip::Clip;
  using Clip::addFrameScript;
};

class RuntimeTest : public wktest::SimFixture {
 protected:
  std::shared_ptr<ScriptedClip> clip(const std::string& symbol, int frames) {
    return make<ScriptedClip>(std::make_shared<ClipData>(symbol, frames));
  }
  EventRecorder rec;
};

TEST_F(RuntimeTest, ATickAdvancesClipsThenRunsTickHandlersThenMovesTweens) {
  auto c = clip("Anim", 3);
  c->addFrameScript(2, rec.marker("frame 2"));
  stage().addChild(c);
  auto moved = make<Container>("moved");
  stage().addChild(moved);
  runtime->onTick(rec, "tick", [&] {
    rec.record(c->currentFrame() == 2 ? "tick handler after the frame" : "tick handler before the frame");
    rec.record(moved->x == 0 ? "tween not yet moved" : "tween moved");
  });
  // The tick at 33.3 ms is a third of the 100 ms. Easing out leaves (2/3)^2 = 4/9 of the way, so x
  // becomes 90 * 5/9 = 50.
  runtime->tweens().start(moved, Axis::X, 0, 90, 100, nullptr);
  advance(1000.0 / 30);
  EXPECT_TRUE(rec.fired({"frame 2", "tick handler after the frame", "tween not yet moved"}));
  EXPECT_NEAR(moved->x, 50, 1e-6);
}

TEST_F(RuntimeTest, TickHandlersFollowTheSubscriptionRules) {
  EventRecorder other;
  runtime->onTick(rec, "cue", rec.marker("cue"));
  runtime->onTick(rec, "cue", rec.marker("cue again"));  // already there: no effect
  runtime->onTick(rec, "drop other", [&] {
    rec.record("drop other");
    // A removal counts within the running tick, so "slide", whose turn was still to come, does not
    // run. An addition waits, so "late" first shows in the second tick.
    runtime->offTick(other, "slide");
    runtime->onTick(rec, "late", rec.marker("late"));
  });
  runtime->onTick(other, "slide", other.marker("slide"));
  ticks(1);
  EXPECT_TRUE(rec.fired({"cue", "drop other"}));
  EXPECT_TRUE(other.nothingFired());
  rec.clear();
  ticks(1);
  EXPECT_TRUE(rec.fired({"cue", "drop other", "late"}));
  EXPECT_FALSE(runtime->hasTick(other, "slide"));
}

TEST_F(RuntimeTest, AClipMadeDuringATickShowsFrameOneAndAdvancesFromTheNextTick) {
  std::shared_ptr<ScriptedClip> made;
  auto maker = make<ScriptedClip>(std::make_shared<ClipData>(ClipData("Maker", 2).stopAt(2)));
  maker->addFrameScript(2, [&] {
    made = clip("Made", 4);
    for (int f = 1; f <= 4; ++f) made->addFrameScript(f, rec.marker("made " + std::to_string(f)));
    stage().addChild(made);
  });
  stage().addChild(maker);
  maker->stop();
  maker->play();
  ticks(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->currentFrame(), 1);
  // Two ticks take the clip from frame 1 to 3. With the frame it showed in the tick that made it,
  // the log holds one entry for each frame.
  ticks(2);
  EXPECT_EQ(made->currentFrame(), 3);
  EXPECT_TRUE(rec.fired({"made 1", "made 2", "made 3"}));
}

// A clip sent to a frame by another clip's frame action shows that frame for
// the rest of the tick, whichever of the two the runtime advances first.
TEST_F(RuntimeTest, AClipSentToAFrameDuringATickIsNotAlsoAdvancedInThatTick) {
  for (bool senderFirst : {true, false}) {
    SCOPED_TRACE(senderFirst ? "the sender plays first" : "the sent clip plays first");
    rec.clear();
    auto sender = clip("Sender", 3);
    auto sent = clip("Sent", 6);
    for (int f = 1; f <= 6; ++f) sent->addFrameScript(f, rec.marker("sent " + std::to_string(f)));
    sender->addFrameScript(2, [&] { sent->gotoAndPlay(5); });
    stage().addChild(senderFirst ? sender : sent);
    stage().addChild(senderFirst ? sent : sender);
    ticks(1);
    EXPECT_EQ(sent->currentFrame(), 5);
    EXPECT_TRUE(rec.didNotFire("sent 6")) << "the sent clip moved on in the tick that sent it";
    ticks(1);
    EXPECT_EQ(sent->currentFrame(), 6);
    EXPECT_TRUE(rec.firedInOrder({"sent 5", "sent 6"}));
    // Both clips go, so the second round starts without the first round's pair on the stage.
    sender->discard();
    sent->discard();
  }
}

TEST_F(RuntimeTest, AStoppedClipCostsTheTickNothingAndPlayBringsItBack) {
  auto c = clip("Anim", 3);
  stage().addChild(c);
  EXPECT_EQ(runtime->playingCount(), 1u);
  c->stop();
  // A tick passes before the count is read, so the test does not demand that stop() lowers it at
  // once.
  ticks(1);
  EXPECT_EQ(runtime->playingCount(), 0u);
  EXPECT_EQ(c->currentFrame(), 1);
  c->play();
  ticks(1);
  EXPECT_EQ(c->currentFrame(), 2);
}

}  // namespace
