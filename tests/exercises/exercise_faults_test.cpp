// Faults a learner can run into, each shown by the case that reveals it:
// drags that never get their release, an empty target judged right, NEXT
// pressed during a drag, a picture page evaluated with nothing on its
// target, and NEXT on 3420 before "correct" has begun.
#include <gtest/gtest.h>

#include "exercise_fixture.h"
#include "shell/app_stage.h"

namespace {

using platform::Point;
using wktest::ExerciseFixture;

class Faults : public ExerciseFixture {
 protected:
  wk::AppStage& appStage() { return *dynamic_cast<wk::AppStage*>(runtime->stage().childAt(0).get()); }
  bool releaseWatched() { return runtime->stage().hasListener(platform::events::kReleaseAnywhere); }
  void fill4200() {
    for (int k = 1; k <= 6; ++k) step("drag dd" + std::to_string(k) + " drop" + std::to_string(k));
  }
};

// However a drag ends without its release, it ends once: the piece goes
// home, "DRAG_STOP" lets swipes work again and nothing waits for a release.
TEST_F(Faults, ADragWithoutItsReleaseStillEndsExactlyOnce) {
  enum class End { LeaveByMenu, LeaveDuringPinch, ClearListeners, Discard };
  for (End end : {End::LeaveByMenu, End::LeaveDuringPinch, End::ClearListeners, End::Discard}) {
    SCOPED_TRACE(static_cast<int>(end));
    drags.clear();
    open("4200");
    ASSERT_FALSE(releaseWatched());
    step("drag dd1 drop1");
    auto keep = exercise()->shared_from_this();
    auto* ex = dragDrop();
    Point home2 = position("dd2");
    hold("dd1");
    moveTo({500, 600});
    ASSERT_TRUE(ex->dragging());
    ASSERT_FALSE(appStage().swipesEnabled());
    switch (end) {
      case End::LeaveByMenu:
        secondFinger("navMENU");
        break;
      case End::LeaveDuringPinch:
        runtime->input().zoom("begin", 500, 400);
        screen().jumpDirectTo("4220");
        break;
      case End::ClearListeners:
        ex->dispatch("CLEAR_LISTENERS");
        break;
      case End::Discard:
        ex->discard();
        break;
    }
    EXPECT_FALSE(ex->dragging());
    EXPECT_FALSE(releaseWatched());
    EXPECT_EQ(runtime->input().dragged(), nullptr);
    EXPECT_TRUE(appStage().swipesEnabled());
    EXPECT_TRUE(drags.fired({"DRAG_START", "DRAG_STOP", "DRAG_START", "DRAG_STOP"}));
    // The piece is off its target.
    EXPECT_EQ(ex->dropped[0], 0u);
    // The late release changes nothing and sends nothing.
    Point before{keep->childByName("dd1")->x, keep->childByName("dd1")->y};
    release();
    if (end == End::LeaveDuringPinch) runtime->input().zoom("end", 500, 400);
    EXPECT_EQ(keep->childByName("dd1")->x, before.x);
    EXPECT_EQ(keep->childByName("dd1")->y, before.y);
    EXPECT_EQ(keep->childByName("dd2")->x, home2.x);
    EXPECT_EQ(drags.log().size(), 4u);
    EXPECT_TRUE(dragsPaired());
  }
}

TEST_F(Faults, ACancelledDragSendsThePieceHome) {
  open("7310");
  Point home = position("dd2");
  step("drag dd2 drop1");
  hold("dd2");
  moveTo({300, 300});
  exercise()->dispatch("CLEAR_LISTENERS");
  EXPECT_DOUBLE_EQ(position("dd2").x, home.x);
  EXPECT_DOUBLE_EQ(position("dd2").y, home.y);
  EXPECT_EQ(frame("dd2"), 1);
  EXPECT_EQ(dragDrop()->dropped, std::vector<unsigned>{0});
  release();
  EXPECT_TRUE(dragsPaired());
}

// A target whose key lists several pieces is right only with one of them on
// it, never when it is empty.
TEST_F(Faults, AnEmptyTargetIsNeverRight) {
  for (const char* code : {"4200", "5215"}) {
    SCOPED_TRACE(code);
    open(code);
    unsigned n = dragDrop()->pieceCount();
    for (unsigned k = 1; k <= n; ++k) step("drag dd" + std::to_string(k) + " drop" + std::to_string(k));
    ASSERT_TRUE(nextShown());
    // The finger lifts piece 1 off its target and holds it over nothing.
    hold("dd1");
    moveTo({700, 620});
    secondFinger("navNEXT");
    EXPECT_EQ(dragDrop()->dropped[0], 0u);
    EXPECT_EQ(mark("signEval1"), "NOK");
    EXPECT_EQ(mark("signEval2"), "OK");
    EXPECT_EQ(narration(), "retry");
    release();
    settle();
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(dragsPaired());
  }
}

// NEXT with a piece still lifted: the piece is put down where its finger
// is before the evaluation, and the later release moves nothing.
TEST_F(Faults, NextDuringADragEvaluatesTheArrangementTheFingerLeaves) {
  open("4200");
  Point home1 = position("dd1");
  fill4200();
  hold("dd2");
  moveTo(corner("drop1"));
  secondFinger("navNEXT");
  EXPECT_EQ(drags.log().back(), "DRAG_STOP");
  EXPECT_FALSE(dragDrop()->dragging());
  // Piece 2 lies on target 1 and sent piece 1 home; target 2 is empty.
  EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{2, 0, 3, 4, 5, 6}));
  EXPECT_DOUBLE_EQ(position("dd1").x, home1.x);
  EXPECT_EQ(mark("signEval1"), "OK");
  EXPECT_EQ(mark("signEval2"), "NOK");
  EXPECT_EQ(narration(), "retry");
  EXPECT_EQ(exercise()->triesCount, 1u);
  Point placed = position("dd2");
  moveTo(corner("drop5"));
  release();
  EXPECT_DOUBLE_EQ(position("dd2").x, placed.x);
  EXPECT_DOUBLE_EQ(position("dd2").y, placed.y);
  EXPECT_EQ(dragDrop()->dropped, (std::vector<unsigned>{2, 0, 3, 4, 5, 6}));
  EXPECT_TRUE(dragsPaired());
}

TEST_F(Faults, NoReleaseChangesAFinallyEvaluatedArrangement) {
  open("4200");
  fill4200();
  hold("dd1");
  moveTo(corner("drop1"));
  secondFinger("navNEXT");
  EXPECT_EQ(narration(), "correct");
  auto dropped = dragDrop()->dropped;
  Point at = position("dd1");
  moveTo({900, 600});
  release();
  // Further presses on pieces start nothing.
  drag("dd3", {900, 600});
  EXPECT_EQ(dragDrop()->dropped, dropped);
  EXPECT_DOUBLE_EQ(position("dd1").x, at.x);
  EXPECT_TRUE(dragsPaired());
}

TEST_F(Faults, APictureEvaluatedWithNothingOnTheTargetIsWrongAndTheMarkStaysPut) {
  open("7310");
  step("drag dd1 drop1");
  Point markAt = position("signEval");
  hold("dd1");
  moveTo({600, 700});
  secondFinger("navNEXT");
  EXPECT_EQ(dragDrop()->dropped, std::vector<unsigned>{0});
  EXPECT_EQ(narration(), "retry");
  EXPECT_EQ(mark("signEval"), "NOK");
  EXPECT_DOUBLE_EQ(position("signEval").x, markAt.x);
  EXPECT_DOUBLE_EQ(position("signEval").y, markAt.y);
  release();
  settle();
  // The second, final try with nothing on the target ends in "show".
  hold("dd1");
  moveTo(corner("drop1"));
  release();
  hold("dd1");
  moveTo({600, 700});
  secondFinger("navNEXT");
  EXPECT_EQ(narration(), "show");
  EXPECT_DOUBLE_EQ(position("signEval").x, markAt.x);
  release();
  settle();
  EXPECT_EQ(frame("dd1"), 3);
  EXPECT_EQ(frame("over"), 2);
  EXPECT_TRUE(dragsPaired());
}

// NEXT pressed on 3420 while "correct" is still loading: the pending start
// is dropped, so it neither sounds on the pages that follow nor ends their
// narration early.
TEST_F(Faults, NextOn3420BeforeCorrectHasLoadedLeavesTheFollowingPagesAlone) {
  for (const char* thenTo : {"", "3100"}) {
    SCOPED_TRACE(thenTo);
    open("3420");
    clickPart("sc1");
    ASSERT_EQ(narration(), "correct");
    ASSERT_TRUE(screen().speaker->isLoading());
    ASSERT_TRUE(nextShown());
    secondFinger("navNEXT");
    ASSERT_EQ(screen().clipPage, "0500");
    EXPECT_FALSE(screen().speaker->isLoading());
    if (*thenTo) screen().jumpDirectTo(thenTo);
    advance(1000);
    if (*thenTo) {
      EXPECT_EQ(narration(), thenTo);
      EXPECT_TRUE(screen().speaker->isPlaying());
      EXPECT_EQ(buttons(), std::vector<std::string>{"navHALT"});
    } else {
      EXPECT_FALSE(screen().speaker->isPlaying());
      EXPECT_EQ(buttons(), std::vector<std::string>{"navINFO"});
    }
    EXPECT_EQ(status("3420"), "completed");
  }
}

}  // namespace
