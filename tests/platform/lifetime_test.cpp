/*
 * These tests drive a simulated runtime to check when display objects are freed and when work tied
 * to them stops. The pattern is to hand an object to the tree, drop the test's own reference, and
 * let a weak pointer tell whether it still exists. Removal during an event must detach the object
 * at once but keep its memory until the event has returned; removal outside an event frees it
 * immediately. Timers, tweens, listeners and tick handlers name an owner, and must fall silent
 * once that owner is discarded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/display_object.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;

// A behaviour that owns a timer, as page behaviours do.
struct Piece : Container {
  // `timer` is built before `onTimer`, so its callback goes through `this` and looks up `onTimer`
  // only on firing. That also lets a test swap the handler after construction.
  Piece() : Container("piece"), timer(*this, 100, Timer::Repeat::Once, [this] { onTimer(); }) {
    // Gives the piece an area to click. With the holder at 100,100, a click at 120,120 lands at
    // 20,20, inside the 40 by 40 square.
    auto art = makeRect(0, 0, 40, 40, 0x336699);
    addChild(art);
  }
  Timer timer;
  // Starts as a function that does nothing, because calling an empty std::function throws.
  std::function<void()> onTimer = [] {};
};

// The using declarations let tests build this clip with the base constructors and call
// addFrameScript from outside the class.
struct ScriptedClip : Clip {
  using Clip::Clip;
  using Clip::addFrameScript;
};

class LifetimeTest : public wktest::SimFixture {};

enum class Removal { FromParent, Discard };

// Each way an event can reach code that removes the piece: `arm` makes the
// event call `handler`, `fire` delivers it.
struct Trigger {
  const char* name;
  std::function<void(LifetimeTest&, DisplayObject& holder, Piece& piece, std::function<void()> handler)> arm;
  // Takes a plain pointer, since a shared one would keep the piece alive through the very event
  // that should end it.
  std::function<void(LifetimeTest&, Piece* piece)> fire;
};

TEST_F(LifetimeTest, AnObjectRemovedDuringAnEventLeavesTheTreeAtOnceAndIsFreedAfterTheEvent) {
  std::vector<Trigger> triggers = {
      {"its own event",
       [](LifetimeTest&, DisplayObject&, Piece& p, std::function<void()> h) {
         p.addListener("AUDIO_STOP", p, "h", [h](Event&) { h(); });
       },
       [](LifetimeTest&, Piece* p) { p->dispatch("AUDIO_STOP"); }},
      {"a click on it",
       [](LifetimeTest&, DisplayObject&, Piece& p, std::function<void()> h) { p.onClick([h](Event&) { h(); }); },
       [](LifetimeTest& t, Piece*) { t.clickAt(120, 120); }},
      {"a key press while it has the focus",
       [](LifetimeTest& t, DisplayObject&, Piece& p, std::function<void()> h) {
         p.addListener(events::kKeyDown, p, "h", [h](Event&) { h(); });
         // Key input goes to the object with the focus, so the listener alone would not be reached
         // by the key that `fire` sends.
         t.input().setFocus(p.shared_from_this());
       },
       [](LifetimeTest& t, Piece*) { t.input().key(32); }},
      {"its own timer",
       [](LifetimeTest&, DisplayObject&, Piece& p, std::function<void()> h) {
         p.onTimer = h;
         // The timer is set to 100 and `fire` advances 150, enough for its single firing.
         p.timer.start();
       },
       [](LifetimeTest& t, Piece*) { t.advance(150); }},
      {"its tick handler",
       [](LifetimeTest& t, DisplayObject&, Piece& p, std::function<void()> h) { t.runtime->onTick(p, "h", h); },
       [](LifetimeTest& t, Piece*) { t.ticks(1); }},
      {"the end of its tween",
       [](LifetimeTest& t, DisplayObject&, Piece& p, std::function<void()> h) {
         t.runtime->tweens().start(p.shared_from_this(), Axis::X, 100, 100, 50, h);
       },
       [](LifetimeTest& t, Piece*) { t.advance(100); }},
      {"a frame action of the clip that holds it",
       [](LifetimeTest&, DisplayObject& holder, Piece&, std::function<void()> h) {
         // The cast holds because the loop below makes every holder a ScriptedClip. The holder has
         // 2 frames, so one tick brings it to frame 2 and runs the script.
         static_cast<ScriptedClip&>(holder).addFrameScript(2, h);
       },
       [](LifetimeTest& t, Piece*) { t.ticks(1); }},
  };
  // Seven triggers with two ways of removal give 14 rounds, each with a fresh holder and piece.
  for (const auto& trig : triggers) {
    for (Removal how : {Removal::FromParent, Removal::Discard}) {
      SCOPED_TRACE(std::string(trig.name) + (how == Removal::Discard ? ", discarded" : ", removed from its parent"));
      auto holder = make<ScriptedClip>(std::make_shared<ClipData>("Holder", 2));
      holder->x = 100;
      holder->y = 100;
      stage().addChild(holder);
      auto piece = make<Piece>();
      holder->addChild(piece);
      // Neither `raw` nor `watch` owns the piece: the first reaches it while it lives, the second
      // tells when it is gone.
      Piece* raw = piece.get();
      std::weak_ptr<DisplayObject> watch = piece;
      bool handled = false;
      // Must not capture the shared pointer `piece`, or the handler itself would keep the piece
      // alive. The locals captured by reference are still in scope, since `fire` runs within the
      // same round.
      trig.arm(*this, *holder, *piece, [&, how] {
        handled = true;
        if (how == Removal::Discard) {
          raw->discard();
        } else {
          raw->removeFromParent();
        }
        EXPECT_EQ(raw->parent(), nullptr);
        EXPECT_FALSE(holder->contains(raw));
        EXPECT_FALSE(watch.expired()) << "freed while its event still runs";
      });
      piece.reset();  // from here on only the tree holds it
      trig.fire(*this, raw);
      EXPECT_TRUE(handled);
      EXPECT_TRUE(watch.expired()) << "still held after the event";
      // Takes the holder off the stage so the next round's click and ticks meet only their own
      // objects.
      holder->discard();
    }
  }
}

TEST_F(LifetimeTest, AnObjectRemovedOutsideAnyEventIsFreedAtOnce) {
  for (Removal how : {Removal::FromParent, Removal::Discard}) {
    auto piece = make<Piece>();
    stage().addChild(piece);
    std::weak_ptr<DisplayObject> watch = piece;
    Piece* raw = piece.get();
    piece.reset();
    if (how == Removal::Discard) {
      // Frees the piece, as the stage held the last reference. From here `raw` dangles and only
      // `watch` may be asked.
      raw->discard();
    } else {
      raw->removeFromParent();
    }
    EXPECT_TRUE(watch.expired());
  }
}

TEST_F(LifetimeTest, ADiscardedObjectsSubscriptionsTimersTweensAndTickHandlersGoWithIt) {
  EventRecorder rec;
  auto page = make<Container>("page");
  // The test keeps this shared pointer to the end, so whatever falls silent does so because of the
  // discard and not because the piece was destroyed.
  auto piece = make<Piece>();
  page->addChild(piece);
  stage().addChild(page);

  // Everything is owned by the piece, a descendant of what is discarded.
  stage().addListener("AUDIO_STOP", *piece, "h", [&](Event&) { rec.record("subscription"); });
  piece->onTimer = rec.marker("timer");
  piece->timer.start();
  // This timer is a local of the test and outlives the discard, so only the end of its owner can
  // stop it.
  Timer repeating(*piece, 50, Timer::Repeat::Forever, rec.marker("repeating timer"));
  repeating.start();
  runtime->onTick(*piece, "h", rec.marker("tick handler"));
  runtime->tweens().start(piece, Axis::Y, 0, 300, 200, rec.marker("tween end"));

  // A control that outlives the page keeps working.
  EventRecorder control;
  stage().addListener("AUDIO_STOP", control, "h", [&](Event&) { control.record("subscription"); });
  runtime->onTick(control, "h", [&] { control.record("tick"); });

  // Long enough for one tick, yet shorter than the timers' 50 and 100 and the tween's 200, so all
  // of those are still pending at the discard.
  advance(40);
  ASSERT_TRUE(rec.fired({"tick handler"}));
  double yBefore = piece->y;
  // Drops the tick recorded before the discard, which would otherwise count as a late firing.
  rec.clear();
  control.clear();

  page->discard();
  EXPECT_TRUE(piece->discarded());
  advance(1000);
  stage().dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.nothingFired());
  EXPECT_EQ(piece->y, yBefore) << "the tween went on moving it";
  EXPECT_EQ(runtime->tweens().size(), 0u);
  // The ticks come during advance() and the subscription only with the dispatch after it, hence
  // this order.
  EXPECT_TRUE(control.firedInOrder({"tick", "subscription"}));
  // 30 ticks in 1000 is one about every 33.3. The first fell in the 40 before the discard; ticks 2
  // to 31 fall in the 1000 after it.
  EXPECT_EQ(control.count("tick"), 30);
}

TEST_F(LifetimeTest, WorkSetUpForAnOwnerThatIsAlreadyGoneNeverRuns) {
  // An owner gets its token only when first asked for one; asked for after
  // the owner's end, it must read as ended from the start.
  EventRecorder rec;
  auto discarded = make<Container>("discarded");
  stage().addChild(discarded);
  discarded->discard();
  EXPECT_FALSE(discarded->isAlive());
  stage().addListener("AUDIO_STOP", *discarded, "h", [&](Event&) { rec.record("subscription"); });
  runtime->onTick(*discarded, "h", rec.marker("tick handler"));
  Timer timer(*discarded, 50, Timer::Repeat::Once, rec.marker("timer"));
  timer.start();

  std::weak_ptr<bool> token;
  {
    // Destroyed by leaving the block and never discarded, so the destructor alone has to end the
    // token.
    Container destroyed;
    token = destroyed.lifeToken();
    EXPECT_TRUE(tokenAlive(token));
  }
  EXPECT_FALSE(tokenAlive(token));

  advance(200);
  stage().dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.nothingFired());
}

TEST_F(LifetimeTest, DiscardingTellsTheWholeSubtreeChildrenFirst) {
  EventRecorder rec;
  struct Told : Container {
    Told(std::string n, EventRecorder& r) : Container(std::move(n)), rec(r) {}
    void onDiscard() override { rec.record(name); }
    EventRecorder& rec;
  };
  auto top = make<Told>("top", rec);
  auto left = make<Told>("left", rec);
  auto leaf = make<Told>("leaf", rec);
  auto right = make<Told>("right", rec);
  left->addChild(leaf);
  top->addChild(left);
  top->addChild(right);
  stage().addChild(top);

  top->discard();
  // "leaf" comes before its parent "left", siblings follow in the order they were added, and "top"
  // is last.
  EXPECT_TRUE(rec.fired({"leaf", "left", "right", "top"}));
  EXPECT_EQ(top->parent(), nullptr);
  top->discard();  // once only
  EXPECT_EQ(rec.count("top"), 1);
}

// Makes its own Runtime instead of using the fixture, because the test has to end it midway and
// then see exists() turn false.
TEST(RuntimeLifetime, TearingDownTheRuntimeDiscardsTheTreeWhileTheRuntimeStillExists) {
  SimHost host;
  // Stands outside the inner block since Closer writes to it during teardown. It stays false, and
  // fails the test, if onDiscard is not called at all.
  bool runtimeSeen = false;
  struct Closer : Container {
    explicit Closer(bool& seen) : seen(seen) {}
    void onDiscard() override { seen = Runtime::exists(); }
    bool& seen;
  };
  {
    Runtime runtime(host);
    runtime.stage().addChild(make<Closer>(runtimeSeen));
  }
  EXPECT_TRUE(runtimeSeen);
  EXPECT_FALSE(Runtime::exists());
}

}  // namespace
