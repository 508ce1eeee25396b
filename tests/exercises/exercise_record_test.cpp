#include <gtest/gtest.h>

#include <map>

#include "course_screen/course_screen.h"
#include "course_screen/record_formats.h"
#include "exercise_fixture.h"
#include "exercises/exercise_pages.h"
#include "support/console_fixture.h"

namespace {

using wk::lms::DataModel;
using wktest::ExerciseFixture;

// Whether an LMS that judges by the patterns calls the response right: a
// pattern's leading delimiters ({case_matters=true}) say how to compare,
// and every one of ours asks for the exact text.
bool matchesAPattern(const wk::lms::Interaction& i, DataModel model) {
  std::string response = wk::lms::responseText(i.type, i.response, model);
  for (std::string p : wk::lms::correctPatterns(i.type, i.acceptedAnswers(), model)) {
    while (p.rfind("{case_matters=true}", 0) == 0 || p.rfind("{order_matters=true}", 0) == 0) p.erase(0, p.find('}') + 1);
    if (i.type == wk::lms::InteractionType::Numeric && model == DataModel::Scorm2004) {
      auto cut = p.find("[:]");
      double x = std::stod(response);
      std::string lo = p.substr(0, cut), hi = p.substr(cut + 3);
      if ((lo.empty() || x >= std::stod(lo)) && (hi.empty() || x <= std::stod(hi))) return true;
    } else if (p == response) {
      return true;
    }
  }
  return false;
}

class ExerciseRecord : public ExerciseFixture {
 protected:
  const wk::lms::LearningRecord& record() { return screen().learningRecord; }
};

// Each evaluation is one interaction with the answer as the learner gave it,
// in the 2004 form, and the verdict of the last one counts.
TEST_F(ExerciseRecord, EveryEvaluationIsOneInteractionWithItsAnswerAndKey) {
  struct Try {
    const char* response;
    bool right;
    bool final;
  };
  struct Case {
    const char* page;
    std::vector<std::vector<std::string>> tries;  // steps of each try
    const char* type;
    const char* key;
    std::vector<Try> expected;
    wk::lms::Verdict verdict;
  };
  const std::vector<std::string> wrong4640 = {"drag dd2 drop1", "drag dd1 drop2", "drag dd3 drop3", "drag dd4 drop4",
                                              "drag dd5 drop5", "drag dd6 drop6", "drag dd7 drop7", "drag dd8 drop8",
                                              "drag dd9 drop9", "drag dd10 drop10", "next"};
  const std::string placed4640 = "2[.]a[,]1[.]b[,]3[.]c[,]4[.]d[,]5[.]e[,]6[.]f[,]7[.]g[,]8[.]h[,]9[.]i[,]10[.]j";
  const Case cases[] = {
      {"2400", {{"click sc1", "next"}, {"click sc4", "next"}}, "choice", "d",
       {{"a", false, false}, {"d", true, true}}, wk::lms::Verdict::Right},
      {"2410", {{"click mc13", "click mc22", "next"}}, "matching", "1[.]c[,]2[.]b", {{"1[.]c[,]2[.]b", true, true}},
       wk::lms::Verdict::Right},
      // The wrong second try sends pieces home; the record keeps them where they were.
      {"4640", {wrong4640, wrong4640}, "matching",
       "1[.]a[,]2[.]b[,]3[.]c[,]4[.]d[,]5[.]e[,]6[.]f[,]7[.]g[,]8[.]h[,]9[.]i[,]10[.]j",
       {{placed4640.c_str(), false, false}, {placed4640.c_str(), false, true}}, wk::lms::Verdict::Wrong},
  };
  for (const auto& c : cases) {
    std::size_t before = record().interactions().size();
    open(c.page);
    for (const auto& steps : c.tries) {
      perform(steps);
      settle();
    }
    const auto& all = record().interactions();
    ASSERT_EQ(all.size() - before, c.expected.size()) << c.page;
    for (std::size_t t = 0; t < c.expected.size(); ++t) {
      const auto& i = all[before + t];
      EXPECT_EQ(i.id(), std::string("exercise_") + c.page);
      EXPECT_STREQ(wk::lms::typeName(i.type), c.type) << c.page;
      EXPECT_EQ(wk::lms::responseText(i.type, i.response, DataModel::Scorm2004), c.expected[t].response) << c.page;
      EXPECT_EQ(wk::lms::correctText(i.type, i.correct, DataModel::Scorm2004), c.key) << c.page;
      EXPECT_EQ(i.right, c.expected[t].right) << c.page << " try " << t + 1;
      EXPECT_EQ(i.final, c.expected[t].final) << c.page << " try " << t + 1;
      EXPECT_EQ(i.attempt, t + 1) << c.page;
      EXPECT_GE(i.latencyMs, 0) << c.page;
      EXPECT_FALSE(i.description.empty()) << c.page;
    }
    EXPECT_EQ(record().verdict(c.page), c.verdict) << c.page;
  }
}

TEST_F(ExerciseRecord, LatencyRunsFromTheControlsGoingLive) {
  open("2400");
  advance(4000);
  perform({"click sc4", "next"});
  ASSERT_EQ(record().interactions().size(), 1u);
  // The four seconds and the clicks' own moments, not the narration before.
  EXPECT_GE(record().interactions()[0].latencyMs, 4000);
  EXPECT_LT(record().interactions()[0].latencyMs, 4500);
}

// Every arrangement a page with interchangeable pieces takes as right is
// one of its patterns, and a piece on another storey or place is in none.
TEST_F(ExerciseRecord, EveryRightArrangementMatchesAPattern) {
  struct Case {
    const char* page;
    std::vector<unsigned> pieceOnTarget;  // per target, in target order
    bool right;
  };
  const Case cases[] = {
      {"4200", {1, 2, 3, 4, 5, 6}, true}, {"4200", {2, 1, 3, 4, 5, 6}, true}, {"4200", {1, 2, 4, 3, 5, 6}, true},
      {"4200", {1, 2, 3, 4, 6, 5}, true}, {"4200", {2, 1, 4, 3, 6, 5}, true}, {"4200", {2, 1, 3, 4, 6, 5}, true},
      {"4200", {1, 2, 4, 3, 6, 5}, true}, {"4200", {2, 1, 4, 3, 5, 6}, true}, {"4200", {1, 3, 2, 4, 5, 6}, false},
      {"5215", {1, 2, 3, 4, 5, 6, 7, 8}, true}, {"5215", {5, 2, 3, 4, 1, 6, 7, 8}, true},
      {"5215", {1, 2, 7, 4, 5, 6, 3, 8}, true}, {"5215", {5, 2, 7, 4, 1, 6, 3, 8}, true},
      // A card of the same size on the wrong place.
      {"5215", {3, 2, 1, 4, 5, 6, 7, 8}, false},
  };
  for (const auto& c : cases) {
    std::size_t before = record().interactions().size();
    open(c.page);
    // From the last target back: a piece put down never covers one still at home.
    for (std::size_t k = c.pieceOnTarget.size(); k-- > 0;) {
      step("drag dd" + std::to_string(c.pieceOnTarget[k]) + " drop" + std::to_string(k + 1));
    }
    step("next");
    settle();
    ASSERT_EQ(record().interactions().size(), before + 1) << c.page;
    const auto& i = record().interactions().back();
    std::string shown = wk::lms::responseText(i.type, i.response, DataModel::Scorm2004);
    EXPECT_EQ(i.right, c.right) << c.page << " " << shown;
    for (auto model : {DataModel::Scorm12, DataModel::Scorm2004}) {
      EXPECT_EQ(matchesAPattern(i, model), c.right) << c.page << " " << shown;
    }
  }
  // The key names each arrangement once: 2 x 2 x 2 for the three storeys.
  EXPECT_EQ(wk::lms::correctPatterns(wk::lms::InteractionType::Matching, record().interactions().front().accepted,
                                     DataModel::Scorm2004)
                .size(),
            8u);
}

// On every exercise the right answer as a learner gives it matches one of
// the patterns in each data model, and a wrong one matches none.
class ExercisePatterns : public wktest::ConsoleFixture {
 protected:
  // The page walked once (wrong first, or right), its interactions.
  std::vector<wk::lms::Interaction> walk(const std::string& page, bool wrong) {
    const auto& all = console_->screen().learningRecord.interactions();
    std::size_t before = all.size();
    std::ostringstream out, lines;
    auto* kept = std::cout.rdbuf(lines.rdbuf());
    console_->execute(std::string("walk ") + (wrong ? "wrong " : "") + page + " " + page, out);
    std::cout.rdbuf(kept);
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
};

TEST_F(ExercisePatterns, RightAnswersMatchAndWrongOnesDoNot) {
  ASSERT_EQ(wk::exercisePages().size(), 19u);
  // Right on every page first, then wrong on every page: each walk comes to
  // its page from another one, so the exercise starts afresh.
  std::map<std::string, wk::lms::Interaction> right, wrong;
  for (auto code : wk::exercisePages()) {
    auto tries = walk(std::string(code), false);
    ASSERT_FALSE(tries.empty()) << code;
    right[std::string(code)] = tries.back();
  }
  for (auto code : wk::exercisePages()) {
    auto tries = walk(std::string(code), true);
    ASSERT_FALSE(tries.empty()) << code;
    wrong[std::string(code)] = tries.front();
  }
  for (auto code : wk::exercisePages()) {
    const std::string page(code);
    const auto& r = right[page];
    const auto& w = wrong[page];
    EXPECT_TRUE(r.right && r.final) << page;
    EXPECT_FALSE(w.right) << page;
    for (auto model : {DataModel::Scorm12, DataModel::Scorm2004}) {
      // 1.2 has no form for a numeric range, so nothing to match.
      bool judged = !(model == DataModel::Scorm12 && r.type == wk::lms::InteractionType::Numeric);
      EXPECT_EQ(matchesAPattern(r, model), judged) << page;
      EXPECT_FALSE(matchesAPattern(w, model))
          << page << " " << wk::lms::responseText(w.type, w.response, DataModel::Scorm2004);
    }
  }
}

}  // namespace
