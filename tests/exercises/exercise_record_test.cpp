#include <gtest/gtest.h>

#include "course_screen/course_screen.h"
#include "course_screen/record_formats.h"
#include "exercise_fixture.h"

namespace {

using wk::lms::DataModel;
using wktest::ExerciseFixture;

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

}  // namespace
