/*
 * Plays the pages with two questions of three options each through clicks, buttons and simulated
 * time. The tests enter a page either ready for answers or at a chosen moment of its narration,
 * act on it, and compare the option frames, the stored answers, the marks and the buttons on
 * offer. The stored answer has one number per question, counted from 1, with 0 for none.
 */
#include <gtest/gtest.h>

#include "exercise_fixture.h"

namespace {

using wktest::ExerciseFixture;

class MultipleChoice : public ExerciseFixture {
 protected:
  // Lists the first question's three options, then the second's. In the vectors, 1 is an option
  // whose cue has not come, 2 a shown one and 3 the chosen one.
  std::vector<int> optionFrames() {
    std::vector<int> f;
    for (const char* o : {"mc11", "mc12", "mc13", "mc21", "mc22", "mc23"}) f.push_back(frame(o));
    return f;
  }
};

TEST_F(MultipleChoice, NextNeedsBothQuestionsAndAChangeStaysInItsQuestion) {
  open("3410");
  clickPart("mc11");
  EXPECT_FALSE(nextShown());
  clickPart("mc23");
  EXPECT_TRUE(nextShown());
  clickPart("mc12");
  // mc12 replaces mc11 in the first question while mc23 stays, so the answers read 2 and 3.
  EXPECT_EQ(optionFrames(), (std::vector<int>{2, 3, 2, 2, 2, 3}));
  EXPECT_EQ(multiple()->userAction, (std::vector<unsigned>{2, 3}));
  EXPECT_TRUE(nextShown());
}

TEST_F(MultipleChoice, MixedMarksAreClearedByAnyClickAndNextComesBackAtOnce) {
  open("2410");
  perform({"click mc13", "click mc21", "next"});
  EXPECT_EQ(mark("signEval1"), "OK");
  EXPECT_EQ(mark("signEval2"), "NOK");
  EXPECT_EQ(frame("feedback"), 3);
  settle();
  EXPECT_FALSE(nextShown());
  // Choosing the chosen option again still counts as a change.
  clickPart("mc13");
  // A click in the first question clears the second question's mark too; both answers stay, so
  // NEXT needs no further click.
  EXPECT_EQ(mark("signEval1"), "");
  EXPECT_EQ(mark("signEval2"), "");
  EXPECT_EQ(frame("feedback"), 2);
  EXPECT_TRUE(nextShown());
  EXPECT_EQ(optionFrames(), (std::vector<int>{2, 2, 3, 3, 2, 2}));
}

TEST_F(MultipleChoice, CuesRevealTheQuestionsOneByOne) {
  enter("2410", 9400);  // past the first cue at 9.3 s
  EXPECT_EQ(exercise()->currentFrame(), 2);
  EXPECT_EQ(optionFrames(), (std::vector<int>{2, 2, 2, 1, 1, 1}));
  // This makes 11.5 s since entry, past the second cue.
  advance(2100);
  EXPECT_EQ(exercise()->currentFrame(), 3);
  EXPECT_EQ(optionFrames(), (std::vector<int>{2, 2, 2, 2, 2, 2}));
  clickPart("mc12");
  EXPECT_EQ(frame("mc12"), 2);

  enter("3410", 5100);  // its third cue shows the hint
  EXPECT_EQ(exercise()->currentFrame(), 3);
  EXPECT_EQ(frame("feedback"), 2);
}

TEST_F(MultipleChoice, HaltBeforeTheFirstCueGoesStraightToAnswering) {
  enter("2410", 1000);
  EXPECT_EQ(exercise()->currentFrame(), 1);
  EXPECT_EQ(optionFrames(), (std::vector<int>(6, 1)));
  // Neither cue has been reached at 1 s, so HALT itself has to bring up frame 3 and both
  // questions.
  press("navHALT");
  EXPECT_EQ(exercise()->currentFrame(), 3);
  EXPECT_EQ(optionFrames(), (std::vector<int>(6, 2)));
  perform({"click mc11", "click mc23"});
  EXPECT_EQ(optionFrames(), (std::vector<int>{3, 2, 2, 2, 2, 3}));
  EXPECT_TRUE(nextShown());
}

TEST_F(MultipleChoice, Page3400ShowsItsOptionsDuringTheNarrationButTheyAreDead) {
  enter("3400", 500);
  EXPECT_EQ(optionFrames(), (std::vector<int>(6, 2)));
  perform({"click mc12", "click mc22"});
  EXPECT_EQ(optionFrames(), (std::vector<int>(6, 2)));
  EXPECT_EQ(multiple()->userAction, (std::vector<unsigned>{0, 0}));
  settle();
  perform({"click mc12", "click mc22"});
  EXPECT_EQ(optionFrames(), (std::vector<int>{2, 3, 2, 2, 3, 2}));
}

TEST_F(MultipleChoice, TheEvaluatedOptionsTakeNoMoreClicks) {
  open("3400");
  perform({"click mc12", "click mc22", "next"});
  // mc11 would turn the first answer from 2 into 1 if the click still counted.
  clickPart("mc11");
  EXPECT_EQ(multiple()->userAction, (std::vector<unsigned>{2, 2}));
  EXPECT_EQ(mark("signEval1"), "OK");
  settle();
  EXPECT_EQ(exercise()->currentFrame(), 5);
  EXPECT_EQ(frame("feedback"), 1);
}

}  // namespace
