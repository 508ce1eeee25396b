/*
 * Plays the gap text exercise through as a learner would and checks what the boxes, marks, speaker
 * and buttons show after each step. A run opens a page, picks lines until no gap is empty and
 * presses NEXT, which grades the choices; a wrong first try leaves marks that a new choice clears,
 * and the second try is final. Checks made right after NEXT see the spoken feedback starting,
 * while those after settle() see the state once it has run out. The open list is reached through
 * ComboButton's static functions, not through the box that opened it.
 */
#include "exercises/pulldown_exercise.h"

#include <gtest/gtest.h>

#include "exercises/combo_button.h"
#include "pulldown_fixture.h"

namespace {

using velkaro::ComboButton;
using wktest::PulldownFixture;

using PulldownTest = PulldownFixture;

TEST_F(PulldownTest, SixGapsSetDuringTheNarrationEnableNextWhichStopsItAndEvaluates) {
  openPage("6520");
  ASSERT_TRUE(ex());
  ASSERT_TRUE(narrating());
  answer({2, 3, 5, 4, 1, 0});
  EXPECT_FALSE(nextShown());
  choose(6, 6);
  EXPECT_TRUE(narrating());
  EXPECT_EQ(narration(), "6520");
  EXPECT_TRUE(nextShown());

  EXPECT_EQ(verdict(), "");
  press("navNEXT");
  EXPECT_EQ(narration(), "correct");
  EXPECT_EQ(verdict(), "OK");
  EXPECT_TRUE(ex()->initialized);
  EXPECT_TRUE(ex()->evaluated);
  EXPECT_EQ(ex()->triesCount, 1u);
  EXPECT_EQ(marks(), all("OK"));
  EXPECT_FALSE(nextShown());
  EXPECT_EQ(status("6520"), "completed");

  settle();
  EXPECT_EQ(ex()->currentFrame(), 5);
  EXPECT_TRUE(nextShown());
  // The result frame's artwork came in; the marks lie on top again.
  const int top = static_cast<int>(ex()->numChildren()) - 1;
  // With top as the highest index, an index above top - 6 is one of the six topmost: with 20
  // children, 14 to 19. The six marks fill these places, so nothing else lies over them.
  for (unsigned n = 1; n <= 6; ++n) EXPECT_GT(ex()->childIndex(markClip(n)), top - 6) << n;
  press("navNEXT");
  EXPECT_NE(screen().clipPage, "6520");
}

TEST_F(PulldownTest, FiveGapsLeaveNextOffAlsoWhenTheNarrationEnds) {
  openPage("6520");
  answer({2, 3, 0, 4, 1, 6});
  EXPECT_FALSE(nextShown());
  settle();
  EXPECT_TRUE(ex()->initialized);
  EXPECT_FALSE(ex()->evaluated);
  EXPECT_FALSE(nextShown());
  EXPECT_EQ(ex()->userAction, (std::vector<unsigned>{2, 3, 0, 4, 1, 6}));
  choose(3, 1);
  EXPECT_TRUE(nextShown());
}

TEST_F(PulldownTest, AfterAWrongTryTheSameLineChosenAgainClearsTheMarksAndMakesTheFinalTry) {
  openPage("6520");
  answer({1, 3, 5, 4, 1, 6});
  press("navNEXT");
  EXPECT_EQ(marks(), (std::vector<std::string>{"NOK", "OK", "OK", "OK", "OK", "OK"}));
  EXPECT_EQ(narration(), "retry");
  EXPECT_EQ(verdict(), "");  // a try that is not the last has no verdict
  EXPECT_FALSE(ex()->evaluated);
  EXPECT_FALSE(nextShown());
  settle();
  EXPECT_FALSE(nextShown());  // the marks still show
  EXPECT_EQ(shown(1), "Föhn");

  choose(1, 1);
  EXPECT_EQ(marks(), all(""));
  EXPECT_TRUE(nextShown());
  press("navNEXT");
  EXPECT_TRUE(ex()->evaluated);
  EXPECT_EQ(ex()->triesCount, 2u);
  EXPECT_EQ(mark(1), "NOK");
  EXPECT_EQ(narration(), "show");
  EXPECT_EQ(verdict(), "NOK");
  EXPECT_EQ(status("6520"), "completed");
  // The boxes are locked now: nothing opens, nothing changes.
  openBox(1);
  EXPECT_FALSE(ComboButton::combo());
  key(40);
  EXPECT_EQ(shown(1), "Föhn");
  settle();
  EXPECT_EQ(ex()->currentFrame(), 5);
  EXPECT_TRUE(nextShown());
}

// As on the other exercises: what to do is said from the start (the boxes
// are live during the narration), a wrong try is said in words beside the
// crosses, and once evaluated the page asks for nothing.
TEST_F(PulldownTest, BothPagesSayWhatToDoFromTheStartAndInWordsWhenATryWasWrong) {
  const struct {
    const char* code;
    std::vector<unsigned> wrong;
  } pages[] = {{"6520", {1, 3, 5, 4, 1, 6}}, {"7300", {1, 2, 5, 2, 4, 2}}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.code);
    openPage(page.code);
    ASSERT_TRUE(ex());
    // The clip is looked up afresh on each call, and -1 stands for a missing one, so its absence
    // fails the comparison instead of crashing the test.
    auto hint = [this] {
      auto* f = ex()->clipChild("feedback");
      return f ? f->currentFrame() : -1;
    };
    EXPECT_TRUE(narrating());
    EXPECT_EQ(hint(), 2);
    answer(page.wrong);
    press("navNEXT");
    EXPECT_EQ(narration(), "retry");
    EXPECT_EQ(hint(), 3);
    settle();
    EXPECT_EQ(hint(), 3);
    choose(1, page.wrong[0]);
    press("navNEXT");
    EXPECT_EQ(narration(), "show");
    EXPECT_EQ(hint(), 1);
  }
}

TEST_F(PulldownTest, AClickOnTheFreeAreaOrAMarkClosesTheListAndChangesNothing) {
  openPage("6520");
  settle();
  answer({1, 3, 5, 4, 1, 6});
  openBox(2);
  ASSERT_TRUE(ComboButton::combo());
  clickAt(995, 580);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_EQ(shown(2), "Azorenhoch");
  EXPECT_TRUE(nextShown());
  // With no list open it does nothing at all.
  clickAt(995, 580);
  EXPECT_EQ(ex()->userAction, (std::vector<unsigned>{1, 3, 5, 4, 1, 6}));
  EXPECT_TRUE(nextShown());

  press("navNEXT");
  settle();
  ASSERT_EQ(mark(1), "NOK");
  openBox(3);
  // A click on a mark closes the list just as one on the free area does. It is not a choice, so
  // the cross stays and NEXT stays off.
  click(*markClip(1));
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_EQ(mark(1), "NOK");
  EXPECT_EQ(shown(3), "Islandtief");
  EXPECT_FALSE(nextShown());
}

TEST_F(PulldownTest, NextWithAListOpenClosesItAndBringsTheMarksAboveTheBoxes) {
  openPage("6520");
  answer(kRight6520);
  openBox(5);
  ASSERT_TRUE(ComboButton::combo());
  press("navNEXT");
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_EQ(ex()->childByName("combo"), nullptr);
  EXPECT_EQ(marks(), all("OK"));
  for (unsigned n = 1; n <= 6; ++n) {
    for (unsigned b = 1; b <= 6; ++b)
      EXPECT_GT(ex()->childIndex(markClip(n)), ex()->childIndex(box(b).current().get()));
  }
}

TEST_F(PulldownTest, RedoBeforeTheEvaluationKeepsBoxesChoicesMarksAndAnOpenList) {
  openPage("6520");
  answer({2, 3, 5, 4, 1, 1});
  press("navNEXT");
  settle();
  auto* before = ex();
  openBox(4);
  press("navREDO");
  // The same object means that the exercise was kept and only the narration started again; this is
  // what preserves the choices and the open list.
  EXPECT_EQ(ex(), before);
  EXPECT_EQ(narration(), "6520");
  ASSERT_TRUE(ComboButton::combo());
  EXPECT_EQ(ComboButton::combo()->parent(), ex());
  EXPECT_EQ(mark(6), "NOK");
  EXPECT_EQ(shown(6), "Föhn");
  settle();
  EXPECT_FALSE(nextShown());  // the marks still show
  clickAt(995, 580);
  choose(6, 6);
  EXPECT_TRUE(nextShown());
}

TEST_F(PulldownTest, RedoAfterTheEvaluationOrComingBackBuildsFreshBoxes) {
  openPage("6520");
  answer(kRight6520);
  press("navNEXT");
  settle();
  auto* before = ex();
  press("navREDO");
  ASSERT_TRUE(ex());
  EXPECT_NE(ex(), before);
  for (unsigned n = 1; n <= 6; ++n) {
    EXPECT_EQ(shown(n), "?") << n;
    EXPECT_FALSE(box(n).locked()) << n;
  }
  EXPECT_EQ(marks(), all(""));
  EXPECT_EQ(ex()->currentFrame(), 1);
  EXPECT_EQ(status("6520"), "completed");
  EXPECT_FALSE(nextShown());

  choose(1, 2);
  // Leaving the page drops the choice just made, while the completed status from the earlier
  // evaluation stays.
  openPage("6510");
  openPage("6520");
  EXPECT_EQ(shown(1), "?");
  EXPECT_EQ(status("6520"), "completed");
}

TEST_F(PulldownTest, InfoTogglesBeforeDuringAndAfterTheEvaluation) {
  openPage("7300");
  platform::Clip* info = ex()->clipChild("info");
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->buttonMode);
  auto toggleTwice = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(info->currentFrame(), 1);
    click(*info);
    EXPECT_EQ(info->currentFrame(), 2);
    click(*info);
    EXPECT_EQ(info->currentFrame(), 1);
  };
  toggleTwice("before");
  answer(kRight7300);
  press("navNEXT");
  EXPECT_EQ(narration(), "correct");
  toggleTwice("during");
  settle();
  EXPECT_EQ(ex()->currentFrame(), 2);
  // The pointer taken at the start is used again below, so the clip must have outlived the change
  // to the result frame.
  ASSERT_EQ(ex()->clipChild("info"), info);
  toggleTwice("after");
  EXPECT_TRUE(nextShown());
  EXPECT_EQ(marks(), all("OK"));
  EXPECT_EQ(verdict(), "OK");
}

TEST_F(PulldownTest, OnPage6520EveryLineIsRightInExactlyOneGap) {
  for (unsigned line = 1; line <= 6; ++line) {
    SCOPED_TRACE(line);
    // The detour over another page gives fresh boxes, so the marks and choices of the previous
    // line do not carry over.
    openPage("6510");
    openPage("6520");
    answer(std::vector<unsigned>(6, line));
    press("navNEXT");
    std::vector<std::string> expected = all("NOK");
    for (unsigned gap = 1; gap <= 6; ++gap) {
      if (kRight6520[gap - 1] == line) expected[gap - 1] = "OK";
    }
    EXPECT_EQ(marks(), expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), "OK"), 1);
  }
}

TEST_F(PulldownTest, TheGradedAnswerIsTheOneTheBoxShowsAfterAKeyChangeInTheOpenList) {
  openPage("6520");
  answer({1, 3, 5, 4, 1, 6});
  openBox(1);
  key(40);
  EXPECT_EQ(shown(1), "Westlage");
  key(13);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_TRUE(nextShown());
  press("navNEXT");
  EXPECT_EQ(mark(1), "OK");
  EXPECT_EQ(marks(), all("OK"));
  EXPECT_EQ(narration(), "correct");
}

TEST_F(PulldownTest, KeysGoToTheBoxOpenedOrChosenLastAndStopTheNarration) {
  openPage("6520");
  ASSERT_TRUE(narrating());
  openBox(2);
  key(40);
  EXPECT_FALSE(narrating());
  // With nothing chosen yet, key 40 picks the first line; the letter after it jumps to the line
  // that starts with it.
  EXPECT_EQ(shown(2), "Föhn");
  key(87, 'w');
  EXPECT_EQ(shown(2), "Westlage");
  EXPECT_EQ(shown(1), "?");
  key(13);
  choose(4, 3);
  key(79, 'o');
  EXPECT_EQ(shown(4), "Ostlage");
  EXPECT_EQ(shown(2), "Westlage");
  EXPECT_EQ(ex()->userAction, (std::vector<unsigned>{0, 2, 0, 4, 0, 0}));
}

TEST_F(PulldownTest, ADoubleClickOnABoxOpensAndClosesItsList) {
  openPage("6520");
  openBox(3);
  openBox(3);
  EXPECT_FALSE(ComboButton::combo());
  EXPECT_EQ(shown(3), "?");
}

TEST_F(PulldownTest, AListLeftOpenGoesWithThePageAndOneClickOpensOneOnTheNext) {
  openPage("6520");
  openBox(3);
  ASSERT_TRUE(ComboButton::combo());
  openPage("7300");
  EXPECT_FALSE(ComboButton::combo());
  openBox(1);
  ASSERT_TRUE(ComboButton::combo());
  EXPECT_EQ(ComboButton::combo()->parent(), ex());
  // Gap 1 of page 7300 has three lines against six on page 6520, so the count shows that the list
  // belongs to the new page.
  EXPECT_EQ(ComboButton::comboItems()->numChildren(), 3u);
}

}  // namespace
