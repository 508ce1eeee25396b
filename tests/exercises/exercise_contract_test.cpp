// What every exercise keeps with the course screen: controls come alive
// with the end of the page's narration (or HALT, or a key), NEXT follows
// the answer, REDO and coming back, and a discarded exercise stays silent.
#include <gtest/gtest.h>

#include "exercise_fixture.h"

namespace {

using wktest::ExerciseFixture;

class Contract : public ExerciseFixture {};

// One control per kind and the step that answers with it completely.
struct KindCase {
  const char* code;
  std::vector<std::string> complete;  // an answer that enables NEXT
  const char* control;                // a control that must be live
};

const KindCase kKinds[] = {
    {"2400", {"click sc2"}, "sc2"},
    {"2410", {"click mc11", "click mc21"}, "mc11"},
    {"5230", {"drag dd1 drop1", "drag dd2 drop2", "drag dd3 drop3", "drag dd4 drop4"}, "dd1"},
};

TEST_F(Contract, HaltOrAKeyDuringTheNarrationMakesTheControlsLive) {
  enum class Stop { Halt, Key };
  for (const auto& k : kKinds) {
    for (Stop how : {Stop::Halt, Stop::Key}) {
      SCOPED_TRACE(std::string(k.code) + (how == Stop::Halt ? " HALT" : " key"));
      enter(k.code, 600);
      ASSERT_EQ(narration(), k.code);
      // Not live yet: the answer does nothing.
      perform(k.complete);
      EXPECT_FALSE(nextShown());
      EXPECT_FALSE(exercise()->initialized);
      EXPECT_FALSE(part(k.control)->buttonMode);
      if (how == Stop::Halt) {
        press("navHALT");
      } else {
        key(32, 32);
      }
      EXPECT_TRUE(exercise()->initialized);
      EXPECT_TRUE(part(k.control)->buttonMode);
      EXPECT_FALSE(nextShown());
      perform(k.complete);
      EXPECT_TRUE(nextShown());
      EXPECT_TRUE(dragsPaired());
    }
  }
}

TEST_F(Contract, AnsweringDuringRetryEnablesNextAndPressingItEvaluatesOnce) {
  struct Case {
    const char* code;
    std::vector<std::string> wrong;
    std::vector<std::string> right;
  };
  const Case cases[] = {
      {"2400", {"click sc1", "next"}, {"click sc4"}},
      {"2410", {"click mc11", "click mc22", "next"}, {"click mc13"}},
      {"4640",
       {"drag dd2 drop1", "drag dd1 drop2", "drag dd3 drop3", "drag dd4 drop4", "drag dd5 drop5", "drag dd6 drop6",
        "drag dd7 drop7", "drag dd8 drop8", "drag dd9 drop9", "drag dd10 drop10", "next"},
       {"drag dd1 drop1", "drag dd2 drop2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    open(c.code);
    perform(c.wrong);
    advance(500);
    ASSERT_EQ(narration(), "retry");
    ASSERT_TRUE(screen().speaker->isPlaying());
    perform(c.right);
    EXPECT_TRUE(nextShown());
    press("navNEXT");
    // "retry" was cut short and its end was heard before the evaluation.
    EXPECT_EQ(narration(), "correct");
    EXPECT_EQ(exercise()->triesCount, 2u);
    EXPECT_TRUE(exercise()->evaluated);
    EXPECT_FALSE(nextShown());
    settle();
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(exercise()->triesCount, 2u);
  }
}

TEST_F(Contract, AKeyEndsAFeedbackNarrationEarlyAndItsEndIsHandled) {
  open("2400");
  perform({"click sc1", "next"});
  advance(500);
  ASSERT_TRUE(screen().speaker->isPlaying());
  clickPart("sc4");
  key(32, 32);
  EXPECT_FALSE(screen().speaker->isPlaying());
  EXPECT_TRUE(nextShown());  // the end of "retry" with an answer and no mark
  press("navNEXT");
  advance(500);
  ASSERT_EQ(narration(), "correct");
  ASSERT_TRUE(screen().speaker->isPlaying());
  EXPECT_FALSE(nextShown());
  key(32, 32);
  EXPECT_TRUE(nextShown());
  EXPECT_EQ(exercise()->currentFrame(), 5);
  EXPECT_EQ(frame("feedback"), 4);
}

TEST_F(Contract, AfterRetryAnyChangeClearsTheMarksAndEnablesNext) {
  open("2400");
  perform({"click sc1", "next"});
  settle();
  EXPECT_EQ(mark("signEval1"), "NOK");
  EXPECT_FALSE(nextShown());
  clickPart("sc2");
  EXPECT_EQ(mark("signEval1"), "");
  EXPECT_TRUE(nextShown());
}

TEST_F(Contract, RedoBeforeTheFinalEvaluationKeepsAnswerAndMarks) {
  open("2400");
  perform({"click sc1", "next"});
  settle();
  auto* before = exercise();
  press("navREDO");
  EXPECT_EQ(exercise(), before);
  EXPECT_EQ(narration(), "2400");
  settle();
  // The mark still shows, so NEXT stays off; the wrong option stays away.
  EXPECT_EQ(mark("signEval1"), "NOK");
  EXPECT_FALSE(part("sc1")->visible);
  EXPECT_FALSE(nextShown());
  clickPart("sc4");
  ASSERT_TRUE(nextShown());
  press("navREDO");
  EXPECT_FALSE(nextShown());
  settle();
  EXPECT_EQ(frame("sc4"), 3);
  EXPECT_TRUE(nextShown());
  press("navNEXT");
  EXPECT_EQ(narration(), "correct");
  EXPECT_EQ(exercise()->triesCount, 2u);
}

TEST_F(Contract, RedoAfterTheFinalEvaluationOrComingBackBuildsAFreshExercise) {
  for (const char* code : {"2400", "4640"}) {
    SCOPED_TRACE(code);
    open(code);
    if (std::string(code) == "2400") {
      perform({"click sc4", "next"});
    } else {
      for (int k = 1; k <= 10; ++k) step("drag dd" + std::to_string(k) + " drop" + std::to_string(k));
      step("next");
    }
    settle();
    auto* before = exercise();
    ASSERT_TRUE(before->evaluated);
    press("navREDO");
    EXPECT_NE(exercise(), before);
    EXPECT_FALSE(exercise()->evaluated);
    EXPECT_EQ(exercise()->triesCount, 0u);
    EXPECT_EQ(status(code), "completed");
    EXPECT_EQ(narration(), code);
    settle();
    EXPECT_FALSE(nextShown());
    EXPECT_EQ(status(code), "completed");

    press("navMENU");
    screen().jumpDirectTo(code);
    ASSERT_EQ(screen().clipPage, code);
    EXPECT_FALSE(exercise()->evaluated);
    EXPECT_EQ(status(code), "completed");
    EXPECT_TRUE(dragsPaired());
  }
}

TEST_F(Contract, ADiscardedExerciseReactsToNothingAndMarksNoRow) {
  open("2400");
  perform({"click sc1", "next"});
  auto old = std::dynamic_pointer_cast<wk::SingleChoiceExercise>(exercise()->shared_from_this());
  // 2410 lies on the same chapter clip, so the old page clip stays.
  screen().jumpDirectTo("2410");
  ASSERT_TRUE(old->discarded());
  settle();
  auto* page = movie();
  page->dispatch("AUDIO_STOP");
  page->dispatch("CUE_POINT");
  old->dispatch("CLEAR_LISTENERS");
  old->evalAction();
  EXPECT_EQ(old->triesCount, 1u);
  EXPECT_FALSE(old->evaluated);
  EXPECT_EQ(status("2400"), "incomplete");
  EXPECT_EQ(screen().clipPage, "2410");
  EXPECT_EQ(narration(), "2410");
  EXPECT_FALSE(multiple()->evaluated);
}

}  // namespace
