/*
 * Plays exercise pages as a learner would: numbered pieces are dragged onto targets, "next" has
 * the arrangement judged, and the outcome is read from positions, clip frames, marks and
 * narration. The vector `dropped` records the arrangement: its index is the target counted from 0,
 * its value the number of the piece there, and 0 means empty. A page has to be opened or entered
 * before steps are performed, and settle lets it run on to what follows a cue or a judgement.
 * After a second wrong arrangement the right one appears, so those tests look both before and
 * after settle.
 */
#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "platform/library.h"
#include "platform/shape.h"

namespace {

using platform::Point;
using wktest::ExerciseFixture;

class DragDrop : public ExerciseFixture {
 protected:
  // A piece need not rest on its target's own origin: the offset is (0, -10) on page 4640 and
  // (250, 300) for the pictures.
  Point targetAt(const std::string& target, Point offset = {}) {
    Point p = position("drops/" + target);
    return {p.x + offset.x, p.y + offset.y};
  }
  void expectAt(const std::string& piece, Point p) {
    EXPECT_DOUBLE_EQ(position(piece).x, p.x) << piece;
    EXPECT_DOUBLE_EQ(position(piece).y, p.y) << piece;
  }
};

TEST_F(DragDrop, CuesRevealTheLesson) {
  // Entering at 1000 ms stops just short of the cue, and 200 ms more carry the page past it.
  enter("5230", 1000);
  EXPECT_FALSE(part("init")->visible);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(part("dd" + std::to_string(n))->alpha, 0) << n;
  advance(200);  // the cue at 1.1 s
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(part("dd" + std::to_string(n))->alpha, 1) << n;
  EXPECT_FALSE(part("dd1")->buttonMode);

  enter("4200", 6500);
  EXPECT_EQ(exercise()->currentFrame(), 1);
  EXPECT_FALSE(clipPart("clouds")->isPlaying());
  advance(400);  // the cue at 6.75 s
  EXPECT_EQ(exercise()->currentFrame(), 2);
  EXPECT_TRUE(clipPart("clouds")->isPlaying());
  EXPECT_EQ(clipPart("clouds")->currentLabel(), "arrange");
  EXPECT_EQ(frame("feedback"), 1);
  // The feedback does not come with the cue itself; it appears, and the clouds stop, only once the
  // page has run on.
  settle();
  EXPECT_EQ(frame("feedback"), 2);
  EXPECT_FALSE(clipPart("clouds")->isPlaying());
}

TEST_F(DragDrop, Page4135ShowsWhatEachArrangementMeans) {
  struct Case {
    std::vector<std::string> steps;
    std::vector<int> values;
    std::vector<int> results;
    bool next;
  };
  // Two pieces share three targets. On the first two targets dd1 shows value frame 2 and dd2 frame
  // 3, on the third they show 4 and 5. The target left empty gets a frame that depends on the
  // whole arrangement, such as 7 for dd1, dd2, empty and 9 for dd2, dd1, empty, and it alone has a
  // result frame above 1. With one piece placed nothing is worked out and "next" stays off.
  const Case cases[] = {
      {{"drag dd1 drop1", "drag dd2 drop2"}, {2, 3, 7}, {1, 1, 3}, true},
      {{"drag dd2 drop1", "drag dd1 drop2"}, {3, 2, 9}, {1, 1, 4}, true},
      {{"drag dd1 drop1", "drag dd2 drop3"}, {2, 6, 5}, {1, 3, 1}, true},
      {{"drag dd2 drop1", "drag dd1 drop3"}, {3, 8, 4}, {1, 4, 1}, true},
      {{"drag dd1 drop2", "drag dd2 drop3"}, {10, 2, 5}, {2, 1, 1}, true},
      {{"drag dd2 drop2", "drag dd1 drop3"}, {10, 3, 4}, {2, 1, 1}, true},
      {{"drag dd1 drop1"}, {2, 1, 1}, {1, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps.back());
    open("4135");
    perform(c.steps);
    EXPECT_EQ((std::vector<int>{frame("value1"), frame("value2"), frame("value3")}), c.values);
    EXPECT_EQ((std::vector<int>{frame("result1"), frame("result2"), frame("result3")}), c.results);
    EXPECT_EQ(nextShown(), c.next);
  }
}

TEST_F(DragDrop, Page4135DisablesNextAsSoonAsAPieceIsLifted) {
  open("4135");
  perform({"drag dd1 drop1", "drag dd2 drop2"});
  ASSERT_TRUE(nextShown());
  hold("dd2");
  EXPECT_FALSE(nextShown());
  // Lifting dd2 also takes back what was derived from it: its own value and the result on the
  // third target return to frame 1 before the piece is let go.
  EXPECT_EQ(frame("value2"), 1);
  EXPECT_EQ(frame("result3"), 1);
  moveTo({900, 600});
  release();
  EXPECT_FALSE(nextShown());
  // Let go away from the targets, dd2 leaves its entry at 0, while dd1 keeps the first target.
  EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{1, 0, 0}));
}

TEST_F(DragDrop, Page4135ShowsTheRightArrangementAfterAWrongFinalOne) {
  open("4135");
  // Both tries have to be wrong, since the page corrects the arrangement only after the second.
  for (int i = 0; i < 2; ++i) {
    perform({"drag dd2 drop1", "drag dd1 drop2", "next"});
    settle();
  }
  EXPECT_TRUE(exercise()->corrections);
  EXPECT_EQ((std::vector<int>{frame("value1"), frame("value2"), frame("value3")}), (std::vector<int>{2, 3, 7}));
  EXPECT_EQ(frame("result3"), 3);
  // The corrected pieces rest on the results, not on the drop targets.
  expectAt("dd1", position("result1"));
  expectAt("dd2", position("result2"));
}

TEST_F(DragDrop, Page4200TakesEitherNameOfAPairOnEitherPlace) {
  open("4200");
  // Altostratus and Altocumulus both form in the middle storey.
  perform({"drag dd2 drop1", "drag dd1 drop2", "drag dd4 drop3", "drag dd3 drop4", "drag dd6 drop5", "drag dd5 drop6",
           "next"});
  EXPECT_EQ(narration(), "correct");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(mark("signEval" + std::to_string(k)), "OK") << k;
}

TEST_F(DragDrop, APieceDroppedOnATakenTargetSendsTheOccupantHome) {
  open("4640");
  // Home is wherever the piece stands before its first drag, so it must be read before the step.
  Point home1 = position("dd1");
  step("drag dd1 drop1");
  expectAt("dd1", targetAt("drop1", {0, -10}));
  step("drag dd2 drop1");
  expectAt("dd2", targetAt("drop1", {0, -10}));
  expectAt("dd1", home1);
  EXPECT_EQ(dragDrop()->dropped[0], 2u);
  // Dropped on nothing or outside the window, a piece goes home too.
  Point home3 = position("dd3");
  drag("dd3", {1000, 700});
  expectAt("dd3", home3);
  // While dragged, it stays on the screen whatever the finger does.
  hold("dd3");
  moveTo({1500, 900});
  platform::Rect b = part("dd3")->windowBounds();
  // The piece is held by its edges, not by the finger: its right and bottom edges stop at 1024 and
  // 768, its left and top edges at 0.
  EXPECT_DOUBLE_EQ(b.x + b.width, 1024);
  EXPECT_DOUBLE_EQ(b.y + b.height, 768);
  moveTo({-300, -300});
  b = part("dd3")->windowBounds();
  EXPECT_DOUBLE_EQ(b.x, 0);
  EXPECT_DOUBLE_EQ(b.y, 0);
  // The finger goes back outside before the release, which has to send the piece home even though
  // its picture is still on the screen.
  moveTo({1500, 900});
  release();
  expectAt("dd3", home3);
  EXPECT_TRUE(dragsPaired());
}

TEST_F(DragDrop, Page4640FillsTheEmptiedTargetsWithTheHomelessPiecesAfterShow) {
  open("4640");
  Point home1 = position("dd1");
  // Only dd1 and dd2 are swapped. The other eight are right, so their entries must survive the
  // correction.
  const std::vector<std::string> wrong = {"drag dd2 drop1",
                                          "drag dd1 drop2",
                                          "drag dd3 drop3",
                                          "drag dd4 drop4",
                                          "drag dd5 drop5",
                                          "drag dd6 drop6",
                                          "drag dd7 drop7",
                                          "drag dd8 drop8",
                                          "drag dd9 drop9",
                                          "drag dd10 drop10",
                                          "next"};
  perform(wrong);
  settle();
  perform(wrong);
  EXPECT_EQ(narration(), "show");
  expectAt("dd1", home1);
  // On this page the two wrong pieces lose their entries when they go home, which leaves targets 1
  // and 2 at 0 until the page has run on and filled them.
  EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{0, 0, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(mark("signEval1"), "NOK");
  EXPECT_EQ(mark("signEval3"), "OK");
  settle();
  EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  expectAt("dd1", targetAt("drop1", {0, -10}));
  expectAt("dd2", targetAt("drop2", {0, -10}));
}

TEST_F(DragDrop, Page6500PlacesEveryPieceOnItsTargetAfterShow) {
  open("6500");
  EXPECT_EQ(exercise()->currentFrame(), 2);
  Point home1 = position("dd1");
  const std::vector<std::string> wrong = {"drag dd1 drop1", "drag dd2 drop2", "drag dd3 drop3",
                                          "drag dd5 drop4", "drag dd4 drop5", "next"};
  perform(wrong);
  settle();
  perform(wrong);
  EXPECT_EQ(narration(), "show");
  expectAt("dd1", home1);
  // The wrong pieces went home but keep their entries.
  EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{1, 2, 3, 5, 4}));
  settle();
  EXPECT_EQ(exercise()->currentFrame(), 5);
  // The entry at k - 1 is the piece that belongs on target k. Target 1 wants dd4 and target 5
  // wants dd1, so the wrong arrangement above errs only in those two.
  const unsigned key[] = {4, 2, 3, 5, 1};
  for (unsigned k = 1; k <= 5; ++k) expectAt("dd" + std::to_string(key[k - 1]), targetAt("drop" + std::to_string(k)));
}

// Two overlapping targets of different sizes: the first one under the
// finger decides, even when the second would fit.
class SizeRule : public DragDrop {
 protected:
  void SetUp() override {
    DragDrop::SetUp();
    // Gives back a function that draws the rectangle when called. It holds the width and height by
    // value because it outlives this call.
    auto rect = [](double w, double h) {
      return [w, h]() -> platform::DisplayPtr { return platform::makeRect(0, 0, w, h, 0xDDDDDD); };
    };
    auto& lib = platform::Library::instance();
    for (auto [symbol, w, h] : {std::tuple{"Fixture_wide", 80.0, 48.0}, std::tuple{"Fixture_tall", 30.0, 80.0}}) {
      platform::ClipData d(symbol, 1);
      d.draw("body", 1, 1, rect(w, h));
      lib.add(std::move(d));
    }
    // The wide target covers x 100 to 180 and y 300 to 348, the tall one x 110 to 140 and y 290 to
    // 370. They overlap, and drop1 is placed first, so it is the one that decides there.
    platform::ClipData drops("Fixture_drops", 1);
    drops.place("drop1", "Fixture_wide", 1, 1, 100, 300);
    drops.place("drop2", "Fixture_tall", 1, 1, 110, 290);
    lib.add(std::move(drops));
    platform::ClipData ex("Exercise_5215", 5);
    // With a stop on each of its five frames the clip does not play on by itself.
    for (int f = 1; f <= 5; ++f) ex.stopAt(f);
    ex.place("drops", "Fixture_drops", 1, 5);
    ex.place("dd1", "Fixture_wide", 1, 5, 600, 300);
    ex.place("dd2", "Fixture_tall", 1, 5, 700, 300);
    ex.place("signEval1", "ExerciseMark", 1, 5, 200, 300);
    ex.place("signEval2", "ExerciseMark", 1, 5, 200, 350);
    lib.add(std::move(ex));
  }
  // A point given in exercise coordinates, as the window shows it.
  Point window(Point p) { return exercise()->localToWindow(p); }
};

TEST_F(SizeRule, OnlyATargetOfThePiecesOwnSizeTakesItAtAnyWindowSize) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(w);
    // The host and the runtime both get the new size before the page is opened.
    host.setWindowSize(w, h);
    runtime->resize(w, h);
    open("5215");
    if (w > 1024) {
      // Makes sure the second round really is enlarged; at the first size's scale it would prove
      // nothing new.
      ASSERT_GT(window({100, 0}).x, 150);  // the course is drawn larger
    }
    // The tall piece would fit drop2 here, but drop1 is hit first and has another size, so the
    // piece returns to (700, 300) without drop2 being tried.
    drag("dd2", window({115, 310}));  // inside both; the wide one comes first
    expectAt("dd2", {700, 300});
    drag("dd2", window({112, 360}));  // inside the tall one only
    expectAt("dd2", {110, 290});
    drag("dd1", window({150, 320}));
    expectAt("dd1", {100, 300});
    EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{1, 2}));
    EXPECT_TRUE(nextShown());
  }
}

class PictureDrop : public DragDrop {
 protected:
  Point onTarget() { return targetAt("drop1", {250, 300}); }
};

TEST_F(PictureDrop, ASecondPictureReplacesTheFirstAndDraggingOffEmptiesTheTarget) {
  open("7310");
  Point home2 = position("dd2");
  step("drag dd2 drop1");
  // A picture shows frame 1 when small, 2 when enlarged and 3 when it lies on the target.
  EXPECT_EQ(frame("dd2"), 3);
  expectAt("dd2", onTarget());
  EXPECT_TRUE(nextShown());
  step("drag dd3 drop1");
  EXPECT_EQ(frame("dd2"), 1);
  expectAt("dd2", home2);
  EXPECT_EQ(frame("dd3"), 3);
  EXPECT_EQ(dragDrop()->dropped, std::vector<unsigned>{3});
  // The handle of a picture is hidden while the picture lies on the target and comes back once it
  // leaves.
  EXPECT_TRUE(part("zoom2")->visible);
  EXPECT_FALSE(part("zoom3")->visible);
  drag("dd3", {600, 700});
  EXPECT_EQ(dragDrop()->dropped, std::vector<unsigned>{0});
  EXPECT_EQ(frame("dd3"), 1);
  EXPECT_TRUE(part("zoom3")->visible);
  EXPECT_FALSE(nextShown());
  EXPECT_TRUE(dragsPaired());
}

TEST_F(PictureDrop, TheHandleEnlargesOnePictureAtATime) {
  open("7315");
  double base4 = position("zoom4").x;
  clickPart("zoom4");
  EXPECT_EQ(frame("dd4"), 2);
  // The handle moves 50 to the left with the enlarged picture, and back when another picture takes
  // its turn.
  EXPECT_DOUBLE_EQ(position("zoom4").x, base4 - 50);
  clickPart("zoom5");
  EXPECT_EQ(frame("dd4"), 1);
  EXPECT_EQ(frame("dd5"), 2);
  EXPECT_DOUBLE_EQ(position("zoom4").x, base4);
  clickPart("zoom5");
  EXPECT_EQ(frame("dd5"), 1);
  // A small picture taken up is enlarged beside the finger.
  Point c = centre("dd6");
  hold("dd6");
  EXPECT_EQ(frame("dd6"), 2);
  EXPECT_DOUBLE_EQ(position("dd6").x, c.x + 55);
  EXPECT_FALSE(part("zoom6")->visible);
  step("release");
  EXPECT_EQ(frame("dd6"), 1);
  step("drag dd6 drop1");
  step("next");
  EXPECT_EQ(narration(), "correct");
  // Once the answer has been judged, the handles no longer enlarge anything.
  clickPart("zoom4");
  EXPECT_EQ(frame("dd4"), 1);
  settle();
  EXPECT_EQ(exercise()->currentFrame(), 5);
}

TEST_F(PictureDrop, AWrongFinalPictureGoesHomeAndTheRightOneIsShownWithItsOverlay) {
  open("7310");
  perform({"drag dd4 drop1", "next"});
  settle();
  perform({"drag dd4 drop1", "next"});
  EXPECT_EQ(narration(), "show");
  EXPECT_EQ(frame("dd4"), 1);
  auto* m = part("signEval");
  auto* p = part("dd4");
  EXPECT_EQ(mark("signEval"), "NOK");
  // The middle of the mark sits on the right edge of the picture, halfway down. The picture is
  // back at frame 1 by then, so its small size is the one that counts.
  EXPECT_DOUBLE_EQ(m->x, p->x + p->width() - m->width() / 2);
  EXPECT_DOUBLE_EQ(m->y, p->y + p->height() / 2 - m->height() / 2);
  settle();
  EXPECT_EQ(frame("dd1"), 3);
  expectAt("dd1", onTarget());
  EXPECT_EQ(frame("over"), 2);
  // The last child is drawn on top, so the overlay covers the picture just placed.
  EXPECT_EQ(exercise()->childAt(exercise()->numChildren() - 1).get(), part("over"));
}

// Swipes skip what lies under a draggable: the pieces are named "dd…" and
// their drawn parts are their own children.
TEST_F(DragDrop, APieceIsDrawnByItsOwnChildrenSoASwipeOnItDoesNothing) {
  for (const char* code : {"4135", "4200", "4640", "5215", "5230", "6500", "7310", "7315"}) {
    SCOPED_TRACE(code);
    open(code);
    for (unsigned n = 1; n <= dragDrop()->pieceCount(); ++n) {
      std::string name = "dd" + std::to_string(n);
      Point c = centre(name);
      bool found = false;
      // One object directly inside the piece is enough, since others may lie under the same point.
      for (const auto& item : runtime->input().objectsUnderPoint(c.x, c.y)) {
        found = found || item->parent() == part(name);
      }
      EXPECT_TRUE(found) << name;
      // The drawn parts have no children of their own, so whatever is hit inside a piece has the
      // piece as its direct parent.
      for (const auto& child : part(name)->children()) EXPECT_EQ(child->numChildren(), 0u) << name;
    }
  }
  open("4135");
  perform({"drag dd1 drop1", "drag dd2 drop2"});
  // With "next" available, a swipe could count as a try, so the first one can fail only because it
  // starts on a piece.
  ASSERT_TRUE(nextShown());
  Point c = centre("dd1");
  runtime->input().swipe(c.x, c.y, -300);
  EXPECT_FALSE(exercise()->triesCount);
  // The same swipe away from the pieces does count, which shows that its length and direction were
  // sufficient.
  runtime->input().swipe(500, 200, -300);
  EXPECT_EQ(exercise()->triesCount, 1u);
}

}  // namespace
