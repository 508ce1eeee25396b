/*
 * Plays the course's single choice pages: those with option parts such as sc1 and sc2, and page
 * 5420, where the answer is the place tapped on a scale. A test first brings the narration to a
 * chosen moment or past its end, then clicks and reads back part frames, marks, feedback and the
 * stored userAction. The pages differ in when they grade: page 3420 judges the click itself, the
 * others tested here wait for NEXT, and 4600 and 5400 allow just one try.
 */
#include <gtest/gtest.h>

#include "exercise_fixture.h"

namespace {

using wktest::ExerciseFixture;

class SingleChoice : public ExerciseFixture {
 protected:
  // Works only on a page that has the four parts sc1 to sc4.
  int visibleOptions() {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += part("sc" + std::to_string(i))->visible ? 1 : 0;
    return n;
  }
};

TEST_F(SingleChoice, Page2400ShowsItsOptionsAtTheCueButTakesClicksOnlyAfterTheNarration) {
  enter("2400", 5600);
  EXPECT_EQ(frame("sc4"), 1);
  advance(200);  // the cue at 5.7 s
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(frame("sc" + std::to_string(i)), 2);
  clickPart("sc4");
  EXPECT_EQ(frame("sc4"), 2);
  EXPECT_EQ(single()->userAction, (std::vector<unsigned>{0, 0, 0, 0}));
  settle();
  EXPECT_EQ(frame("feedback"), 2);
  clickPart("sc4");
  EXPECT_EQ(frame("sc4"), 3);
  EXPECT_TRUE(nextShown());
}

TEST_F(SingleChoice, Page2400KeepsAWrongOptionHiddenAndInertAndEndsWithOnlyTheRightOne) {
  open("2400");
  // The place is noted while the option still shows, so that a later click can hit the spot it
  // left.
  platform::Point firstPlace = centre("sc1");
  perform({"click sc1", "next"});
  EXPECT_FALSE(part("sc1")->visible);
  EXPECT_EQ(visibleOptions(), 3);
  settle();
  // Later clicks, on another option or where the hidden one was, leave it so.
  clickPart("sc3");
  clickAt(firstPlace.x, firstPlace.y);
  EXPECT_FALSE(part("sc1")->visible);
  EXPECT_FALSE(part("sc1")->buttonMode);
  // There is one slot per option: sc3 sets the third to 1, and the click where sc1 was changes
  // nothing.
  EXPECT_EQ(single()->userAction, (std::vector<unsigned>{0, 0, 1, 0}));
  perform({"click sc2", "next"});
  EXPECT_EQ(narration(), "show");
  EXPECT_EQ(visibleOptions(), 1);
  EXPECT_TRUE(part("sc4")->visible);
  EXPECT_EQ(mark("signEval2"), "NOK");
  settle();
  // The right option is shown as if chosen, with the closing hint.
  EXPECT_EQ(frame("sc4"), 3);
  EXPECT_EQ(frame("feedback"), 4);
  EXPECT_EQ(exercise()->currentFrame(), 5);
}

TEST_F(SingleChoice, Page3420DecidesByTheClickAndLetsTheLearnerGoOnDuringCorrect) {
  enter("3420", 2700);
  EXPECT_EQ(frame("sc1"), 2);
  EXPECT_EQ(frame("sc2"), 1);
  // This step goes from 2700 to 4100 ms, where the second option has appeared; the hint has
  // followed by 6800 ms.
  advance(1400);
  EXPECT_EQ(frame("sc2"), 2);
  EXPECT_EQ(frame("feedback"), 1);
  advance(2700);
  EXPECT_EQ(frame("feedback"), 2);
  settle();
  EXPECT_EQ(frame("sc1"), 3);
  EXPECT_EQ(frame("sc2"), 3);
  // NEXT never evaluates here.
  exercise()->evalAction();
  EXPECT_FALSE(exercise()->evaluated);
  EXPECT_EQ(exercise()->triesCount, 0u);

  clickPart("sc2");
  EXPECT_EQ(narration(), "retry");
  EXPECT_EQ(frame("sc2"), 4);
  EXPECT_EQ(mark("signEval2"), "NOK");
  EXPECT_EQ(frame("feedback"), 3);
  settle();
  // A second wrong click gets "retry" once more, not "show" as on page 2400, so it is not a final
  // try.
  clickPart("sc2");
  EXPECT_EQ(narration(), "retry");
  EXPECT_FALSE(nextShown());

  clickPart("sc1");
  EXPECT_EQ(narration(), "correct");
  EXPECT_TRUE(nextShown());
  advance(500);
  ASSERT_TRUE(screen().speaker->isPlaying());
  EXPECT_TRUE(nextShown());
  EXPECT_EQ(mark("signEval1"), "OK");
  EXPECT_EQ(mark("signEval2"), "");
  EXPECT_EQ(frame("sc1"), 4);
  // Only the right option reads as chosen; the one tried first is plain again.
  EXPECT_EQ(frame("sc2"), 2);
  EXPECT_EQ(single()->userAction, (std::vector<unsigned>{1, 0}));
  EXPECT_EQ(frame("feedback"), 4);
  EXPECT_EQ(status("3420"), "completed");
}

TEST_F(SingleChoice, Page5420IsRightOnlyBeyondFiveHundredAndKeepsTheCloudAtSixHundred) {
  struct Case {
    double x;
    const char* heard;
  };
  // The tapped x is cut to a whole number before it is judged: 500.9 is stored as 500 and is
  // wrong, while 501 is right.
  for (Case c : {Case{500, "retry"}, Case{500.9, "retry"}, Case{501, "correct"}}) {
    SCOPED_TRACE(c.x);
    open("5420");
    clickAt(c.x, 450);
    EXPECT_EQ(single()->userAction[0], static_cast<unsigned>(c.x));
    press("navNEXT");
    EXPECT_EQ(narration(), c.heard);
  }

  open("5420");
  clickAt(700, 450);
  EXPECT_EQ(position("wolken").x, 700);
  EXPECT_EQ(position("wolken").y, 450);
  EXPECT_EQ(frame("wolken"), 1);
  press("navNEXT");
  // Grading moves the cloud from 700 back to 600, and the mark stands 10 to the right of it and 5
  // above the tapped height: 610, 445.
  EXPECT_EQ(position("wolken").x, 600);
  EXPECT_EQ(position("signEval").x, 610);
  EXPECT_EQ(position("signEval").y, 445);
  EXPECT_EQ(mark("signEval"), "OK");
  EXPECT_EQ(frame("feedback"), 4);
}

TEST_F(SingleChoice, Page5420ShowsTheModelAnswerAfterAWrongFinalAnswer) {
  open("5420");
  clickAt(200, 450);
  press("navNEXT");
  settle();
  EXPECT_EQ(mark("signEval"), "NOK");
  EXPECT_FALSE(nextShown());
  // A new tap clears the mark; a tap beside the scale does nothing.
  clickAt(300, 600);
  EXPECT_EQ(mark("signEval"), "NOK");
  clickAt(300, 450);
  EXPECT_EQ(mark("signEval"), "");
  EXPECT_TRUE(nextShown());
  press("navNEXT");
  EXPECT_EQ(narration(), "show");
  EXPECT_EQ(frame("feedback"), 5);
  settle();
  // The model answer's place replaces the learner's 300, and once evaluated the page ignores the
  // tap at 700.
  EXPECT_EQ(position("wolken").x, 550);
  EXPECT_EQ(position("wolken").y, 450);
  clickAt(700, 450);
  EXPECT_EQ(position("wolken").x, 550);
}

TEST_F(SingleChoice, TheCueShowsTheAnsweringHintBeforeTheOptionsAreLive) {
  for (auto [code, cueMs] : {std::pair{"5400", 7244.0}, std::pair{"5420", 2304.0}}) {
    SCOPED_TRACE(code);
    // Entry is 100 ms before the cue and the 200 ms step ends 100 ms after it: for page 5400, from
    // 7144 to 7344 ms.
    enter(code, cueMs - 100);
    EXPECT_EQ(frame("feedback"), 1);
    advance(200);
    EXPECT_EQ(frame("feedback"), 2);
    EXPECT_FALSE(exercise()->initialized);
  }
}

TEST_F(SingleChoice, OneTryPagesShowTheirAnsweringFrameAndEvaluateAtOnce) {
  struct Case {
    const char* code;
    int answering;
    int feedbackAtEnd;  // 0: the page has none
  };
  for (Case c : {Case{"4600", 3, 0}, Case{"5400", 3, 3}}) {
    SCOPED_TRACE(c.code);
    open(c.code);
    EXPECT_EQ(exercise()->currentFrame(), c.answering);
    clickPart("sc2");
    clickPart("sc1");
    clickPart("sc2");
    // A later click replaces an earlier one, so sc2, sc1, sc2 leaves just the last choice.
    EXPECT_EQ(single()->userAction, (std::vector<unsigned>{0, 1}));
    press("navNEXT");
    EXPECT_EQ(narration(), "show");
    EXPECT_TRUE(exercise()->evaluated);
    EXPECT_EQ(mark("signEval2"), "NOK");
    EXPECT_EQ(mark("signEval1"), "");
    EXPECT_EQ(status(c.code), "completed");
    clickPart("sc1");
    EXPECT_EQ(single()->userAction, (std::vector<unsigned>{0, 1}));
    settle();
    EXPECT_EQ(exercise()->currentFrame(), 5);
    if (c.feedbackAtEnd) {
      EXPECT_EQ(frame("feedback"), c.feedbackAtEnd);
    }
  }
}

}  // namespace
