/*
 * Exercises the timeline behaviour of Clip: moving the playhead, running frame actions, building
 * and discarding the children placed on spans of frames, and creating clips from library symbols.
 * Most tests describe a small timeline in ClipData, put the clip on the stage, which enters frame
 * 1 at once, and then move it by jumps or by ticks. Frame actions write markers into an event
 * recorder, and the tests compare that log and the clip's state with what they expect. The log
 * grows until it is cleared, so an expected list covers everything since the last clear.
 */
#include "platform/clip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/library.h"
#include "platform/runtime.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;

// Frame actions are the behaviour code's business; tests reach them here.
struct ScriptedClip : Clip {
  using Clip::Clip;
  using Clip::addFrameScript;
};

// Clips made by the library are constructed from their data alone, so they can't be handed the
// fixture's recorder and reach it through this pointer. It is set only while a test runs.
EventRecorder* gRec = nullptr;

// A behaviour class for library symbols that records every frame it enters
// as "<symbol>:<frame>".
struct Recording : Clip {
  // Attaches one action to each frame. The frame number is captured by value because the loop
  // variable is gone by the time an action runs.
  explicit Recording(ClipDataPtr d) : Clip(std::move(d)) {
    for (int f = 1; f <= totalFrames(); ++f) {
      addFrameScript(f, [this, f] {
        if (gRec) gRec->record(symbol() + ":" + std::to_string(f));
      });
    }
  }
};

// Supplies the recorder and two ways of making clips: scripted() for one the test drives itself,
// and symbol() for one that a timeline places by name. The library is shared by the whole process,
// so it is emptied both before and after a test to keep symbols from leaking into the next.
class ClipTest : public wktest::SimFixture {
 protected:
  void SetUp() override {
    Library::instance().clear();
    gRec = &rec;
  }
  void TearDown() override {
    // The base class goes first, while gRec still points at a live recorder. The pointer is
    // cleared before the fixture, and rec with it, is destroyed.
    SimFixture::TearDown();
    gRec = nullptr;
    Library::instance().clear();
  }

  // A clip on the stage whose every frame records "f<frame>".
  std::shared_ptr<ScriptedClip> scripted(ClipData data, bool onStage = true) {
    auto clip = make<ScriptedClip>(std::make_shared<ClipData>(std::move(data)));
    // The actions must be attached before the clip joins the stage, because joining runs frame 1
    // immediately and its marker would otherwise be lost.
    for (int f = 1; f <= clip->totalFrames(); ++f) clip->addFrameScript(f, rec.marker("f" + std::to_string(f)));
    if (onStage) stage().addChild(clip);
    return clip;
  }
  static void symbol(ClipData data) {
    // The name is copied out first, since data is moved from on the next line.
    std::string name = data.symbol;
    Library::instance().add(std::move(data));
    Library::instance().attach<Recording>(name);
  }

  EventRecorder rec;
};

// A five-frame timeline with labels on frames 1, 3 and 5, leaving 2 and 4 unlabelled.
ClipData dial() { return ClipData("Dial", 5).label("start", 1).label("mid", 3).label("end", 5); }

// One navigation call with its expected return value, frame, playing state and newly run actions.
struct NavCase {
  const char* name;
  bool startPlaying;  // the clip stands on frame 2, playing or stopped
  std::function<bool(Clip&)> op;
  bool ok;
  int frame;
  bool playing;
  std::vector<std::string> actions;
};

// A target the clip lacks makes the call return false and changes neither the frame nor the
// playing state. A jump to the current frame succeeds and changes the playing state, but does not
// run the frame's actions again.
TEST_F(ClipTest, GotoPlayAndStopMoveThePlayheadOnlyToFramesAndLabelsTheClipHas) {
  std::vector<NavCase> cases = {
      {"gotoAndStop by number", true, [](Clip& c) { return c.gotoAndStop(4); }, true, 4, false, {"f4"}},
      {"gotoAndStop by label", true, [](Clip& c) { return c.gotoAndStop("mid"); }, true, 3, false, {"f3"}},
      {"gotoAndPlay by number", false, [](Clip& c) { return c.gotoAndPlay(5); }, true, 5, true, {"f5"}},
      {"gotoAndPlay by label", false, [](Clip& c) { return c.gotoAndPlay("start"); }, true, 1, true, {"f1"}},
      {"gotoAndStop on the frame it stands on", true, [](Clip& c) { return c.gotoAndStop(2); }, true, 2, false, {}},
      {"gotoAndPlay on the frame it stands on", false, [](Clip& c) { return c.gotoAndPlay(2); }, true, 2, true, {}},
      {"gotoAndStop to an unknown label", true, [](Clip& c) { return c.gotoAndStop("nowhere"); }, false, 2, true, {}},
      {"gotoAndPlay to an unknown label", false, [](Clip& c) { return c.gotoAndPlay("nowhere"); }, false, 2, false, {}},
      {"gotoAndStop to frame 0", true, [](Clip& c) { return c.gotoAndStop(0); }, false, 2, true, {}},
      {"gotoAndPlay to frame 0", false, [](Clip& c) { return c.gotoAndPlay(0); }, false, 2, false, {}},
      {"gotoAndStop to the last frame", true, [](Clip& c) { return c.gotoAndStop(5); }, true, 5, false, {"f5"}},
      {"gotoAndStop past the last frame", true, [](Clip& c) { return c.gotoAndStop(6); }, false, 2, true, {}},
      {"gotoAndPlay past the last frame", false, [](Clip& c) { return c.gotoAndPlay(6); }, false, 2, false, {}},
      {"play", false, [](Clip& c) { c.play(); return true; }, true, 2, true, {}},
      {"stop", true, [](Clip& c) { c.stop(); return true; }, true, 2, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = scripted(dial());
    // The cases start in the playing state opposite to the one a successful call sets, so a call
    // that forgets to change it is noticed.
    if (c.startPlaying) {
      clip->gotoAndPlay(2);
    } else {
      clip->gotoAndStop(2);
    }
    // Drops the markers of frames 1 and 2 from the setup, leaving just what the operation causes.
    rec.clear();
    EXPECT_EQ(c.op(*clip), c.ok);
    EXPECT_EQ(clip->currentFrame(), c.frame);
    EXPECT_EQ(clip->isPlaying(), c.playing);
    EXPECT_TRUE(rec.fired(c.actions));
    // The next tick moves a playing clip one frame on (after 5 comes 1) and
    // leaves a stopped one where it is.
    ticks(1);
    // The modulo wraps the last frame: 4 % 5 + 1 is 5, and 5 % 5 + 1 is 1.
    EXPECT_EQ(clip->currentFrame(), c.playing ? c.frame % 5 + 1 : c.frame);
    // Without this the clip would stay on the stage and write its markers into the next case's
    // log.
    clip->discard();
  }
}

TEST_F(ClipTest, APlayingClipAdvancesOneFramePerTickAndRunsEachFramesActionsOnEveryEntry) {
  auto clip = scripted(ClipData("Loop", 3));
  EXPECT_EQ(clip->currentFrame(), 1);
  ticks(7);
  // Eight entries for seven ticks, because the first f1 comes from joining the stage.
  EXPECT_TRUE(rec.fired({"f1", "f2", "f3", "f1", "f2", "f3", "f1", "f2"}));
  EXPECT_EQ(clip->currentFrame(), 2);

  // A clip of one frame has nowhere to go: its frame is not entered again.
  clip->discard();
  rec.clear();
  auto still = scripted(ClipData("Still", 1));
  ticks(3);
  EXPECT_EQ(rec.count("f1"), 1);
  EXPECT_EQ(still->currentFrame(), 1);
}

TEST_F(ClipTest, AClipAddedToTheTreeShowsFrameOneAtOnceAndPlaysOnFromTheNextTick) {
  ticks(2);
  auto clip = scripted(ClipData("Late", 4), /*onStage=*/false);
  EXPECT_FALSE(clip->started());
  ticks(1);
  EXPECT_TRUE(rec.nothingFired()) << "a clip off the tree does not play";
  stage().addChild(clip);
  // No tick lies between addChild() and this check, so frame 1 has run inside the call.
  EXPECT_TRUE(rec.fired({"f1"}));
  ticks(1);
  EXPECT_EQ(clip->currentFrame(), 2);
  // Adding it again, elsewhere, does not restart it.
  auto other = make<Container>("other");
  stage().addChild(other);
  // The clip changes parent without being removed first, and keeps its frame and its started
  // state.
  other->addChild(clip);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_TRUE(rec.fired({"f1", "f2"}));
}

// A timeline with built-in stops, an optional step after the start, and the state expected after
// some ticks.
struct StopCase {
  const char* name;
  std::vector<int> stops;
  std::function<void(Clip&)> then;  // after the clip has started
  int ticks;
  int frame;
  std::vector<std::string> actions;
};

// A stop acts when its frame is entered, whether by starting, by playing or by gotoAndPlay(), yet
// a later play() gets past it. With a stop on frame 1, gotoAndPlay(3) runs f3, the ticks bring f4
// and f1, and the third tick changes nothing.
TEST_F(ClipTest, AStopInTheDataHoldsTheClipOnThatFrame) {
  std::vector<StopCase> cases = {
      {"no stop: plays on", {}, nullptr, 5, 2, {"f1", "f2", "f3", "f4", "f1", "f2"}},
      {"a stop on frame 1 holds a new clip", {1}, nullptr, 5, 1, {"f1"}},
      {"a stop on frame 3 holds it there", {3}, nullptr, 5, 3, {"f1", "f2", "f3"}},
      {"play moves on from the stop", {3}, [](Clip& c) {
         c.gotoAndStop(3);
         c.play();
       }, 2, 1,
       {"f1", "f3", "f4", "f1"}},
      {"a stop holds a clip that plays into it from the last frame", {1}, [](Clip& c) { c.gotoAndPlay(3); }, 3, 1,
       {"f1", "f3", "f4", "f1"}},
      {"a stop holds a clip sent there with gotoAndPlay", {3}, [](Clip& c) { c.gotoAndPlay(3); }, 2, 3,
       {"f1", "f3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClipData data("Stopper", 4);
    for (int s : c.stops) data.stopAt(s);
    rec.clear();
    auto clip = scripted(std::move(data));
    // Cases without an extra step hold an empty function, and calling one throws.
    if (c.then) c.then(*clip);
    ticks(c.ticks);
    EXPECT_EQ(clip->currentFrame(), c.frame);
    EXPECT_TRUE(rec.fired(c.actions));
    clip->discard();
  }
}

TEST_F(ClipTest, ANamedChildExistsWhileAFrameOfItsSpanIsShown) {
  symbol(ClipData("Needle", 1));
  ClipData scene("Scene", 5);
  // The numbers are the first and last frame of the span, both included, then x and y.
  scene.place("needle", "Needle", 2, 3, 10, 20);
  auto clip = scripted(std::move(scene));
  // Keeps the clip from moving by itself, so the jumps below decide which frame is shown.
  clip->stop();
  EXPECT_EQ(clip->childByName("needle"), nullptr);

  clip->gotoAndStop(2);
  auto first = clip->childByName("needle");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 10);
  EXPECT_EQ(first->y, 20);
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->childByName("needle"), first) << "same instance through its span";
  clip->gotoAndStop(4);
  EXPECT_EQ(clip->childByName("needle"), nullptr);
  // The test's own pointer keeps the discarded child in memory. That also makes the later
  // comparison sound, as a new child can't be given the same address.
  EXPECT_TRUE(first->discarded());
  clip->gotoAndStop(2);
  auto second = clip->childByName("needle");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "entering the span again builds a fresh instance";
  // The earlier instance must be gone from the child list and not merely hidden behind the new
  // one.
  EXPECT_EQ(clip->numChildren(), 1u);

  // A jump straight into the middle of the span builds it too.
  clip->gotoAndStop(5);
  clip->gotoAndStop(3);
  auto third = clip->childByName("needle");
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, second);

  // Playing round the loop rebuilds it on every pass.
  clip->gotoAndPlay(1);
  ticks(1);
  auto fourth = clip->childByName("needle");
  ASSERT_NE(fourth, nullptr);
  EXPECT_NE(fourth, third);
  ticks(1);
  EXPECT_EQ(clip->childByName("needle"), fourth);
  ticks(1);
  EXPECT_EQ(clip->childByName("needle"), nullptr);
}

// Describes the second of two adjoining spans, and whether the child of the first should live on
// in it.
struct SpanCase {
  const char* name;
  std::string name2;
  std::string symbol2;
  int first2;
  bool sameAt3;
};

TEST_F(ClipTest, AChildStaysTheSameInstanceWhereTheNextSpanPlacesTheSameSymbolUnderTheSameName) {
  symbol(ClipData("Needle", 1));
  symbol(ClipData("Arrow", 1));
  std::vector<SpanCase> cases = {
      {"same symbol, same name", "needle", "Needle", 3, true},
      {"another symbol under the same name", "needle", "Arrow", 3, false},
      {"the same symbol under another name", "pointer", "Needle", 3, false},
  };
  for (const auto& c : cases) {
    // Both ways of reaching frame 3 must treat the child alike.
    for (bool byTick : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byTick ? ", playing" : ", by jump"));
      ClipData scene("Scene", 5);
      scene.place("needle", "Needle", 1, 2);
      // Starts on frame 3, right after the first span ends on 2, so there is no frame without a
      // child.
      scene.place(c.name2, c.symbol2, c.first2, 5);
      auto clip = scripted(std::move(scene));
      clip->gotoAndStop(2);
      auto before = clip->childByName("needle");
      ASSERT_NE(before, nullptr);
      if (byTick) {
        clip->play();
        ticks(1);
      } else {
        clip->gotoAndStop(3);
      }
      ASSERT_EQ(clip->currentFrame(), 3);
      auto after = clip->childByName(c.name2);
      ASSERT_NE(after, nullptr);
      EXPECT_EQ(after == before, c.sameAt3);
      // A child that is not carried over must be discarded and not just detached.
      EXPECT_EQ(before->discarded(), !c.sameAt3);
      EXPECT_EQ(clip->numChildren(), 1u);
      clip->discard();
    }
  }
}

// Frame 3 belongs to neither span, so the needle ends there and frame 4 builds another, although
// name and symbol match.
TEST_F(ClipTest, AGapInTheSpansEndsTheChildEvenUnderTheSameSymbolAndName) {
  symbol(ClipData("Needle", 1));
  ClipData scene("Scene", 5);
  scene.place("needle", "Needle", 1, 2);
  scene.place("needle", "Needle", 4, 5);
  auto clip = scripted(std::move(scene));
  clip->gotoAndStop(2);
  auto before = clip->childByName("needle");
  clip->play();
  ticks(1);
  EXPECT_EQ(clip->childByName("needle"), nullptr);
  ticks(1);
  auto after = clip->childByName("needle");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
}

// The order of the place() calls is the stacking order from bottom to top. On frame 2 the list
// holds back, front and extra, and the newcomer must go in between back and front instead of on
// top.
TEST_F(ClipTest, NewChildrenKeepTheArtworksStackingOrder) {
  symbol(ClipData("Part", 1));
  ClipData scene("Scene", 3);
  scene.place("back", "Part", 1, 3);
  scene.place("middle", "Part", 2, 3);
  scene.place("front", "Part", 1, 3);
  auto clip = scripted(std::move(scene));
  clip->stop();
  auto extra = make<Container>("extra");  // added by code, on top
  clip->addChild(extra);
  clip->gotoAndStop(2);
  std::vector<std::string> order;
  for (const auto& c : clip->children()) order.push_back(c->name);
  EXPECT_EQ(order, (std::vector<std::string>{"back", "middle", "front", "extra"}));
}

TEST_F(ClipTest, NewChildrenFindTheirPlaceAfterCodeHasRearrangedTheClipsChildren) {
  // The places of the children already there are remembered from frame to
  // frame; whatever code did in between must not mislead the new ones.
  struct Case {
    const char* name;
    std::function<void(Clip&)> arrange;
    std::vector<std::string> order;
  };
  // Frame 2 brings in middle and badge after the rearranging on frame 1. With front at the bottom,
  // badge is still expected above middle, not directly above front. Putting something beneath
  // moves the existing children up by one, so a remembered index alone would be off.
  std::vector<Case> cases = {
      {"nothing", [](Clip&) {}, {"back", "middle", "front", "badge", "extra"}},
      {"front moved to the bottom",
       [](Clip& c) { c.moveToBottom(c.childByName("front").get()); },
       {"front", "back", "middle", "badge", "extra"}},
      // A timeline child that code took away comes back in its own place.
      {"back removed",
       [](Clip& c) { c.removeChild(c.childByName("back")); },
       {"back", "middle", "front", "badge", "extra"}},
      {"front discarded",
       [](Clip& c) { c.childByName("front")->discard(); },
       {"back", "middle", "front", "badge", "extra"}},
      {"something put beneath",
       [](Clip& c) { c.addChildAt(make<Container>("under"), 0); },
       {"under", "back", "middle", "front", "badge", "extra"}},
  };
  symbol(ClipData("Part", 1));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClipData scene("Scene", 3);
    scene.place("back", "Part", 1, 3);
    scene.place("middle", "Part", 2, 3);
    scene.place("front", "Part", 1, 3);
    scene.place("badge", "Part", 2, 3);
    auto clip = scripted(std::move(scene));
    clip->stop();
    clip->addChild(make<Container>("extra"));
    // Must run while frame 1 is shown, before the jump builds the new children.
    c.arrange(*clip);
    clip->gotoAndStop(2);
    std::vector<std::string> order;
    for (const auto& child : clip->children()) order.push_back(child->name);
    EXPECT_EQ(order, c.order);
    clip->discard();
  }
}

// Pins three stages of entering a frame: the new children are put in place, then they run their
// own first frames in stacking order, and last come the parent's actions. Code in a frame action
// may therefore rely on the children of that frame being ready.
TEST_F(ClipTest, AFramesChildrenExistAndHaveRunTheirFirstFrameBeforeTheFramesActions) {
  symbol(ClipData("Gauge", 2));
  // The first new child already finds the second one in place.
  struct Peer : Clip {
    explicit Peer(ClipDataPtr d) : Clip(std::move(d)) {
      addFrameScript(1, [this] {
        // The peer is placed before the gauge, so it sees its sibling only if both are in the tree
        // before either one runs.
        bool sibling = parent() && parent()->childByName("gauge") != nullptr;
        gRec->record(sibling ? "peer:1 sees gauge" : "peer:1 alone");
      });
    }
  };
  Library::instance().add(ClipData("Peer", 1));
  Library::instance().attach<Peer>("Peer");

  ClipData scene("Scene", 3);
  scene.place("peer", "Peer", 1, 3);
  scene.place("gauge", "Gauge", 1, 3);
  scene.place("late", "Gauge", 2, 3);
  auto clip = make<ScriptedClip>(std::make_shared<ClipData>(std::move(scene)));
  for (int f : {1, 2}) {
    // Captures a raw pointer because the clip holds this action itself; a shared pointer in it
    // would make the clip keep itself alive.
    clip->addFrameScript(f, [this, f, c = clip.get()] {
      auto gauge = c->child<Recording>(f == 1 ? "gauge" : "late");
      bool ready = gauge && gauge->currentFrame() == 1;
      rec.record("scene:" + std::to_string(f) + (ready ? " with child" : " without child"));
    });
  }
  stage().addChild(clip);
  EXPECT_TRUE(rec.fired({"peer:1 sees gauge", "Gauge:1", "scene:1 with child"}));
  rec.clear();
  ticks(1);
  // The new child runs frame 1; the old one moves on to its frame 2 in the
  // same tick, either before or after.
  EXPECT_TRUE(rec.firedInOrder({"Gauge:1", "scene:2 with child"}));
  EXPECT_EQ(rec.count("Gauge:2"), 1);
  EXPECT_NE(clip->child<Recording>("late"), nullptr) << "a behaviour class attached to the symbol";
}

// What the first action of frame 2 does to its clip, and which markers and frame should result.
struct ActionCase {
  const char* name;
  // The first of frame 2's two actions.
  std::function<void(Clip& self)> first;
  std::vector<std::string> actions;
  int frame;
};

// Leaving the frame or being discarded cancels the actions still waiting, also when it is the
// parent that is discarded. Stopping, or a jump to the same frame, does not leave it, so "second"
// and "f2" still run. A discarded clip keeps reporting frame 2.
TEST_F(ClipTest, AClipSentElsewhereOrDiscardedDuringAFrameActionRunsNoneOfThatFramesRemainingActions) {
  std::vector<ActionCase> cases = {
      {"sent to another frame", [](Clip& c) { c.gotoAndStop(4); }, {"first", "f4"}, 4},
      {"sent to a label and played", [](Clip& c) { c.gotoAndPlay("end"); }, {"first", "f5"}, 5},
      {"discarded", [](Clip& c) { c.discard(); }, {"first"}, 2},
      {"its parent discarded", [](Clip& c) { c.parent()->discard(); }, {"first"}, 2},
      {"sent to the frame it stands on", [](Clip& c) { c.gotoAndStop(2); }, {"first", "second", "f2"}, 2},
      {"stopped", [](Clip& c) { c.stop(); }, {"first", "second", "f2"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the clip a parent that a case can discard without touching the stage.
    auto holder = make<Container>("holder");
    stage().addChild(holder);
    auto clip = make<ScriptedClip>(std::make_shared<ClipData>(dial()));
    // Refers to c by reference, which holds because the clip is discarded before the loop moves
    // on.
    clip->addFrameScript(2, [&, self = clip.get()] {
      rec.record("first");
      c.first(*self);
    });
    clip->addFrameScript(2, rec.marker("second"));
    // Starts at 2, so "f2" becomes the third action of that frame, behind "first" and "second".
    for (int f = 2; f <= 5; ++f) clip->addFrameScript(f, rec.marker("f" + std::to_string(f)));
    holder->addChild(clip);
    rec.clear();
    ticks(1);
    EXPECT_TRUE(rec.fired(c.actions));
    EXPECT_EQ(clip->currentFrame(), c.frame);
    holder->discard();
  }
}

TEST_F(ClipTest, AChildThatSendsItsParentElsewhereOnItsFirstFrameCancelsTheParentsActions) {
  struct Jumper : Clip {
    explicit Jumper(ClipDataPtr d) : Clip(std::move(d)) {
      // The cast is unchecked and relies on this symbol being placed directly in a Clip.
      addFrameScript(1, [this] { static_cast<Clip*>(parent())->gotoAndStop(4); });
    }
  };
  Library::instance().add(ClipData("Jumper", 1));
  Library::instance().attach<Jumper>("Jumper");
  ClipData scene = dial();
  // The span is frame 2 alone, so the jump to 4 also ends the child while its own action is
  // running.
  scene.place("jumper", "Jumper", 2, 2);
  auto clip = scripted(std::move(scene));
  rec.clear();
  ticks(1);
  // The child runs ahead of its parent's actions, so f2 is never recorded.
  EXPECT_TRUE(rec.fired({"f4"}));
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_EQ(clip->childByName("jumper"), nullptr);
}

TEST_F(ClipTest, FrameActionsAttachByLabelAndLabelsReadBack) {
  auto clip = make<ScriptedClip>(
      std::make_shared<ClipData>(ClipData("Page", 6).label("intro", 1).label("_1", 3).label("_2", 5)));
  clip->addFrameScript("_2", rec.marker("cue 2"));
  // A label the clip lacks is accepted quietly and its action never runs, as the final check
  // shows.
  clip->addFrameScript("missing", rec.marker("missing"));
  stage().addChild(clip);
  clip->stop();
  struct Expect {
    int frame;
    const char* label;
    const char* frameLabel;
  };
  // currentLabel() keeps the latest label at or before the frame, while currentFrameLabel() is
  // empty unless a label sits exactly there: frame 4 gives "_1" and "".
  for (auto e : {Expect{1, "intro", "intro"}, Expect{2, "intro", ""}, Expect{3, "_1", "_1"}, Expect{4, "_1", ""},
                 Expect{5, "_2", "_2"}, Expect{6, "_2", ""}}) {
    SCOPED_TRACE(e.frame);
    clip->gotoAndStop(e.frame);
    EXPECT_EQ(clip->currentLabel(), e.label);
    EXPECT_EQ(clip->currentFrameLabel(), e.frameLabel);
  }
  // Frame 6 still lies under "_2" but does not run the action, which belongs to the labelled frame
  // 5.
  EXPECT_TRUE(rec.fired({"cue 2"}));
}

TEST_F(ClipTest, TheLibraryJoinsArtworkAndBehaviour) {
  Library::instance().add(ClipData("Plain", 3).label("x", 2));
  symbol(ClipData("Scripted", 2));
  auto plain = Library::instance().create("Plain");
  EXPECT_EQ(plain->totalFrames(), 3);
  EXPECT_TRUE(plain->hasLabel("x"));
  EXPECT_EQ(dynamic_cast<Recording*>(plain.get()), nullptr);
  auto scriptedOne = Library::instance().create("Scripted");
  EXPECT_NE(dynamic_cast<Recording*>(scriptedOne.get()), nullptr);
  EXPECT_EQ(scriptedOne->totalFrames(), 2);
  // An unregistered symbol yields a one-frame clip instead of null, and creating it does not
  // register the name.
  auto unknown = Library::instance().create("Nowhere");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->totalFrames(), 1);
  EXPECT_FALSE(Library::instance().has("Nowhere"));
}

TEST_F(ClipTest, ChildrenPlayOnTheirOwnWhileTheirParentStands) {
  symbol(ClipData("Spinner", 3));
  ClipData scene("Scene", 2);
  scene.place("spinner", "Spinner", 1, 2);
  // Holds the parent only; the child has its own playhead.
  scene.stopAt(1);
  auto clip = scripted(std::move(scene));
  auto spinner = clip->clipChild("spinner");
  ASSERT_NE(spinner, nullptr);
  ticks(4);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(spinner->currentFrame(), 2);
  // Four ticks take the three-frame child from 1 through 2, 3 and 1 to 2. Its first entry comes
  // before the parent's f1.
  EXPECT_TRUE(rec.fired({"Spinner:1", "f1", "Spinner:2", "Spinner:3", "Spinner:1", "Spinner:2"}));

  // Once discarded it plays no more.
  spinner->discard();
  rec.clear();
  ticks(3);
  EXPECT_TRUE(rec.nothingFired());
  // The parent stands on its stop and the child is discarded, so nothing is left playing.
  EXPECT_EQ(runtime->playingCount(), 0u);
}

}  // namespace
