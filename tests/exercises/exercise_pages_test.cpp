// Every exercise page, answered right at once, wrong then right, and wrong
// twice (one-try pages: right, and wrong): the feedback narrations in
// order, the tries counted, the marks, what the page shows at the end, NEXT
// and the row's work state.
#include <gtest/gtest.h>

#include "exercise_fixture.h"

namespace {

using Steps = std::vector<std::string>;

struct PageCase {
  const char* code;
  unsigned tries;  // 1, 2, or 0 where the click decides
  Steps right;
  Steps wrong;
  Steps wrongAgain;  // a second wrong answer after the first
  std::vector<std::string> rightMarks;
  int resultFrame;      // of the exercise clip once the last narration is over
  int closingFeedback;  // frame of `feedback` then, 0 for a page without one
  int wrongClosingFeedback = -1;
  // After a wrong final answer the right option carries its tick.
  bool rightShownAfterWrong = false;
};

Steps ordered(unsigned n, const std::vector<unsigned>& pieceOnTarget = {}) {
  Steps s;
  for (unsigned k = 1; k <= n; ++k) {
    unsigned piece = pieceOnTarget.empty() ? k : pieceOnTarget[k - 1];
    s.push_back("drag dd" + std::to_string(piece) + " drop" + std::to_string(k));
  }
  return s;
}

Steps then(Steps s, const std::vector<std::string>& more) {
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

std::vector<std::string> marksUpTo(unsigned n) {
  std::vector<std::string> m;
  for (unsigned k = 1; k <= n; ++k) m.push_back("signEval" + std::to_string(k));
  return m;
}

const std::vector<PageCase>& pages() {
  static const std::vector<PageCase> cases = {
      {"2400", 2, {"click sc4", "next"}, {"click sc1", "next"}, {"click sc2", "next"}, {"signEval4"}, 5, 4, -1, true},
      {"3420", 0, {"click sc1"}, {"click sc2"}, {}, {"signEval1"}, 1, 4},
      {"4600", 1, {"click sc1", "next"}, {"click sc2", "next"}, {}, {"signEval1"}, 5, 0, -1, true},
      {"5400", 1, {"click sc1", "next"}, {"click sc2", "next"}, {}, {"signEval1"}, 5, 3, -1, true},
      {"5420", 2, {"tap 700 450", "next"}, {"tap 300 450", "next"}, {"tap 500 450", "next"}, {"signEval"}, 1, 4, 5},
      {"6510", 2, {"click sc2", "next"}, {"click sc1", "next"}, {"click sc1", "next"}, {"signEval2"}, 5, 4, -1, true},
      {"2410",
       2,
       {"click mc13", "click mc22", "next"},
       {"click mc11", "click mc21", "next"},
       {"click mc12", "click mc21", "next"},
       marksUpTo(2),
       5,
       4},
      {"3400",
       2,
       {"click mc12", "click mc22", "next"},
       {"click mc11", "click mc23", "next"},
       {"click mc11", "click mc23", "next"},
       marksUpTo(2),
       5,
       1},
      {"3410",
       2,
       {"click mc12", "click mc22", "next"},
       {"click mc13", "click mc21", "next"},
       {"click mc12", "click mc21", "next"},
       marksUpTo(2),
       5,
       1},
      {"4135",
       2,
       then(ordered(2), {"next"}),
       then(ordered(2, {2, 1}), {"next"}),
       then(ordered(2, {2, 1}), {"next"}),
       {"signEval"},
       1,
       1},
      {"4200", 2, then(ordered(6), {"next"}), then(ordered(6, {1, 2, 5, 4, 3, 6}), {"next"}),
       then(ordered(6, {1, 2, 5, 4, 3, 6}), {"next"}), marksUpTo(6), 2, 1},
      {"4640", 2, then(ordered(10), {"next"}), then(ordered(10, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10}), {"next"}),
       then(ordered(10, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10}), {"next"}), marksUpTo(10), 1, 1},
      // The arrows around the high and the low swapped, the weather too.
      {"5215",
       2,
       then(ordered(8), {"next"}),
       then(ordered(8, {3, 2, 1, 6, 7, 4, 5, 8}), {"next"}),
       then(ordered(8, {3, 2, 1, 6, 7, 4, 5, 8}), {"next"}),
       marksUpTo(8),
       5,
       1},
      {"5230", 2, then(ordered(4), {"next"}), then(ordered(4, {2, 1, 3, 4}), {"next"}),
       then(ordered(4, {2, 1, 3, 4}), {"next"}), marksUpTo(4), 1, 1},
      {"6500", 2, then(ordered(5, {4, 2, 3, 5, 1}), {"next"}), then(ordered(5, {1, 2, 3, 5, 4}), {"next"}),
       then(ordered(5, {1, 2, 3, 5, 4}), {"next"}), marksUpTo(5), 5, 1},
      {"7310",
       2,
       {"drag dd1 drop1", "next"},
       {"drag dd2 drop1", "next"},
       {"drag dd3 drop1", "next"},
       {"signEval"},
       5,
       1},
      {"7315",
       2,
       {"drag dd6 drop1", "next"},
       {"drag dd2 drop1", "next"},
       {"drag dd2 drop1", "next"},
       {"signEval"},
       5,
       1},
  };
  return cases;
}

class EveryPage : public wktest::ExerciseFixture {
 protected:
  // Answers in turn, each followed by its feedback narration; returns the
  // narration that each answer started.
  std::vector<std::string> answer(const PageCase& page, const std::vector<const Steps*>& answers) {
    open(page.code);
    std::vector<std::string> heard;
    for (const Steps* steps : answers) {
      perform(*steps);
      heard.push_back(narration());
      settle();
    }
    return heard;
  }

  void expectDone(const PageCase& page, const std::string& scenario, unsigned tries, bool right) {
    SCOPED_TRACE(std::string(page.code) + " " + scenario);
    auto* e = exercise();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->evaluated);
    EXPECT_EQ(e->triesCount, tries);
    int nok = 0;
    for (const auto& c : e->children()) {
      if (c->name.rfind("signEval", 0) == 0 && mark(c->name) == "NOK") ++nok;
    }
    if (right) {
      for (const auto& m : page.rightMarks) EXPECT_EQ(mark(m), "OK") << m;
      EXPECT_EQ(nok, 0);
    } else {
      EXPECT_GT(nok, 0);
      if (page.rightShownAfterWrong) {
        for (const auto& m : page.rightMarks) EXPECT_EQ(mark(m), "OK") << m;
      }
    }
    // The verdict is alike on every page: praise, or the note that it was wrong.
    EXPECT_EQ(mark("verdict"), right ? "OK" : "NOK");
    EXPECT_EQ(e->currentFrame(), page.resultFrame);
    int closing = right || page.wrongClosingFeedback < 0 ? page.closingFeedback : page.wrongClosingFeedback;
    if (closing) {
      EXPECT_EQ(frame("feedback"), closing);
    }
    // Once evaluated, no page asks for an answer again.
    EXPECT_NE(frame("feedback"), 2);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(status(page.code), "completed");
    EXPECT_EQ(statuses()[static_cast<std::size_t>(index().currentIndex)], '9');
    EXPECT_TRUE(dragsPaired());
  }
};

TEST_F(EveryPage, RightAtOnce) {
  for (const auto& page : pages()) {
    auto heard = answer(page, {&page.right});
    EXPECT_EQ(heard, std::vector<std::string>{"correct"}) << page.code;
    expectDone(page, "right", 1, true);
  }
}

TEST_F(EveryPage, WrongThenRight) {
  for (const auto& page : pages()) {
    if (page.tries == 1) continue;
    open(page.code);
    perform(page.wrong);
    EXPECT_EQ(narration(), "retry") << page.code;
    settle();
    // The marks still show, so the end of "retry" leaves NEXT off.
    EXPECT_FALSE(exercise()->evaluated) << page.code;
    EXPECT_FALSE(nextShown()) << page.code;
    EXPECT_EQ(status(page.code), "incomplete") << page.code;
    perform(page.right);
    EXPECT_EQ(narration(), "correct") << page.code;
    settle();
    expectDone(page, "wrong, right", 2, true);
  }
}

// Every page but the one-try page without hints says what to do once the
// answering begins, and after a wrong try says in words that it was wrong.
TEST_F(EveryPage, SaysWhatToDoAndWhenATryWasWrong) {
  for (const auto& page : pages()) {
    if (std::string(page.code) == "4600") continue;
    SCOPED_TRACE(page.code);
    open(page.code);
    EXPECT_EQ(frame("feedback"), 2);
    if (page.tries == 1) continue;
    perform(page.wrong);
    EXPECT_EQ(frame("feedback"), 3);
    settle();
    EXPECT_EQ(frame("feedback"), 3);
  }
}

TEST_F(EveryPage, WrongTwice) {
  for (const auto& page : pages()) {
    if (page.tries != 2) continue;
    auto heard = answer(page, {&page.wrong, &page.wrongAgain});
    EXPECT_EQ(heard, (std::vector<std::string>{"retry", "show"})) << page.code;
    EXPECT_TRUE(exercise()->corrections) << page.code;
    expectDone(page, "wrong twice", 2, false);
  }
}

TEST_F(EveryPage, OneTryPagesEndAfterTheirOnlyAnswer) {
  for (const auto& page : pages()) {
    if (page.tries != 1) continue;
    auto heard = answer(page, {&page.wrong});
    EXPECT_EQ(heard, std::vector<std::string>{"show"}) << page.code;
    // One try: the right answer is shown once "show" is over.
    EXPECT_TRUE(exercise()->corrections) << page.code;
    expectDone(page, "wrong", 1, false);
  }
}

}  // namespace
