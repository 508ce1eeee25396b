/*
 * Checks how exercise results become what a learning management system is told, using plain values
 * and no running course. Interactions go into a LearningRecord, which keeps one verdict per
 * exercise and derives the score, the chapter objectives and a short text for storage. The format
 * functions then write answers, durations and times in the wording of SCORM 1.2 or SCORM 2004.
 * Last come the status rules, which weigh a new status against the one already held. One idea runs
 * through both record and rules: a better result is never replaced by a worse one.
 */
#include "course_screen/learning_record.h"

#include <gtest/gtest.h>

#include "course_index/menu_structure.h"
#include "course_screen/record_formats.h"
#include "course_screen/status_rules.h"

namespace {

using namespace wk::lms;

// Uses the course's real index, so the expected counts change when exercises are added or removed.
// rows refers into structure and must stay declared after it, because members are initialised in
// that order.
class LearningRecordTest : public ::testing::Test {
 protected:
  velkaro::MenuStructure structure{"APP"};
  const velkaro::IndexList& rows = *structure.getIndexList();

  // An attempt reduced to what scoring looks at. final is false for a try that the learner may
  // still repeat.
  static Interaction evaluation(const std::string& page, bool right, bool final) {
    Interaction i;
    i.page = page;
    i.right = right;
    i.final = final;
    return i;
  }
  // Both conditions matter: the row must be an action, and its code must be one the record knows
  // as an exercise.
  std::vector<std::string> exercisesInList() const {
    std::vector<std::string> out;
    for (const auto& row : rows) {
      if (row.type == "action" && LearningRecord::isExercise(row.target)) out.push_back(row.target);
    }
    return out;
  }
};

TEST_F(LearningRecordTest, TheNineteenExercisesCountAndTheHubDoesNot) {
  EXPECT_EQ(exercisesInList().size(), 19u);
  EXPECT_FALSE(LearningRecord::isExercise("6300"));
  LearningRecord r;
  EXPECT_EQ(r.score(rows).counted, 19u);
  // A list without exercises has nothing to score.
  EXPECT_FALSE(r.score(velkaro::IndexList{}).any());
}

TEST_F(LearningRecordTest, ScoreCountsFinalVerdictsThatOnlyMoveForward) {
  LearningRecord r;
  r.add(evaluation("2400", false, false));  // a wrong first try decides nothing
  EXPECT_EQ(r.verdict("2400"), Verdict::None);
  r.add(evaluation("2400", true, true));
  r.add(evaluation("2410", false, true));
  // The same exercise done again after its verdict, worse: the right stays.
  r.add(evaluation("2400", false, true));
  EXPECT_EQ(r.verdict("2400"), Verdict::Right);
  // Every attempt is kept, including the first try and the later worse one, though neither changed
  // the verdict.
  EXPECT_EQ(r.interactions().size(), 4u);
  Score s = r.score(rows);
  EXPECT_EQ(s.right, 1u);
  EXPECT_EQ(s.judged, 2u);
  // Two of 19 exercises are judged, so neither passed nor failed can be said yet.
  EXPECT_EQ(successStatus(s, LearningRecord::kDefaultPassing), "unknown");
}

TEST_F(LearningRecordTest, ScoreTextsAndPassingAgreeAtTheBoundary) {
  struct Case {
    unsigned right;
    const char* raw;
    const char* scaled;
    bool passes80;
  };
  // 15/19 = 78.947..., 16/19 = 84.210...
  const Case cases[] = {{0, "0", "0", false},          {15, "78.94", "0.7894", false}, {16, "84.21", "0.8421", true},
                        {19, "100", "1", true}};
  for (const auto& c : cases) {
    // All 19 exercises are judged here, so the success status has to be settled either way.
    Score s{c.right, 19, 19};
    // Digits past the second decimal are cut, not rounded: 1500/19 is 78.947 and gives 78.94. A
    // score therefore never reads higher than it is.
    EXPECT_EQ(s.raw(), c.raw) << c.right;
    EXPECT_EQ(s.scaled(), c.scaled) << c.right;
    // The passing share is given in hundredths of a per cent, so 8000 means 80 %.
    EXPECT_EQ(s.passes(8000), c.passes80) << c.right;
    EXPECT_EQ(successStatus(s, 8000), c.passes80 ? "passed" : "failed");
  }
  // Exactly on the passing share passes: 4 of 5 at 80 %.
  EXPECT_TRUE((Score{4, 5, 5}.passes(8000)));
  // 3 of 5 is 60 %, below the share.
  EXPECT_FALSE((Score{3, 5, 5}.passes(8000)));
}

TEST_F(LearningRecordTest, VerdictsKeptBesideTheProgressMergeForwardAndSkipGarbage) {
  LearningRecord r;
  r.add(evaluation("2400", false, true));
  r.add(evaluation("7315", true, true));
  // The stored form is a four-digit page code followed by r or w, one entry after another without
  // separators.
  EXPECT_EQ(r.verdicts(), "2400w7315r");
  LearningRecord back;
  // Of this text 2400r and 7315w are taken. The leading xx, the unknown 9999, the hub 6300 and the
  // cut-off 24 at the end are passed over without losing the entries between them.
  back.mergeVerdicts("xx2400r9999r6300w7315w24");
  // Brings 2400w and 7315r: the first may not lower the right already held, the second lifts a
  // wrong to a right.
  back.mergeVerdicts(r.verdicts());
  EXPECT_EQ(back.verdict("2400"), Verdict::Right);  // r beats w in either order
  EXPECT_EQ(back.verdict("7315"), Verdict::Right);
  EXPECT_EQ(back.verdict("6300"), Verdict::None);  // no exercise
  EXPECT_EQ(back.verdicts(), "2400r7315r");
  // The revision number stands for the state of the record, so a merge that brings nothing better
  // must leave it alone.
  unsigned before = back.revision();
  back.mergeVerdicts("2400w");
  EXPECT_EQ(back.revision(), before) << "nothing new, no change";
  back.clear();
  EXPECT_EQ(back.verdicts(), "");
  EXPECT_TRUE(back.interactions().empty());
}

TEST_F(LearningRecordTest, OneObjectivePerChapterWithItsRowsAndExercises) {
  LearningRecord r;
  r.add(evaluation("2400", true, true));
  r.add(evaluation("2410", true, true));
  // One character per index row, at the same position as the row; '9' marks a finished row and '0'
  // an untouched one.
  std::string progress(rows.size(), '0');
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Finishes the whole of chapter 2, whose rows are the four-digit codes beginning with 2.
    if (rows[i].target.size() == 4 && rows[i].target[0] == '2') progress[i] = '9';
  }
  auto objectives = r.objectives(rows, progress);
  ASSERT_EQ(objectives.size(), 7u);
  EXPECT_EQ(objectives[0].id(), "chapter_1");
  EXPECT_EQ(objectives[0].description, "Überblick in Filmen");
  EXPECT_EQ(objectives[0].score.counted, 0u);
  EXPECT_EQ(objectives[0].completion(), "not attempted");
  // A chapter without exercises has no score to pass or fail, so its success stays unknown
  // whatever the passing share.
  EXPECT_EQ(objectives[0].success(8000), "unknown");
  const Objective& two = objectives[1];
  EXPECT_EQ(two.id(), "chapter_2");
  // Chapter 2 holds two exercises, 2400 and 2410, both answered correctly above.
  EXPECT_EQ(two.score.counted, 2u);
  EXPECT_EQ(two.success(8000), "passed");
  EXPECT_EQ(two.completion(), "completed") << two.finished << " of " << two.rows;
  EXPECT_EQ(objectives[6].id(), "chapter_7");
  EXPECT_EQ(objectives[6].score.counted, 3u);
  unsigned exercises = 0;
  for (const auto& o : objectives) exercises += o.score.counted;
  // The chapters' counts add up to the course's 19, so no exercise is dropped or counted twice.
  EXPECT_EQ(exercises, 19u);
}

TEST(RecordFormats, ResponsesInEachDataModel) {
  struct Case {
    InteractionType type;
    // A list of pairs. Matching uses both halves, source and target; the other types fill just the
    // first.
    Answer answer;
    const char* v12;
    const char* v2004;
  };
  const Case cases[] = {
      {InteractionType::Choice, {{"d", ""}}, "d", "d"},
      {InteractionType::Choice, {}, "", ""},
      {InteractionType::Matching, {{"1", "c"}, {"2", "b"}}, "1.c,2.b", "1[.]c[,]2[.]b"},
      {InteractionType::Sequencing, {{"b", ""}, {"c", ""}, {"a", ""}}, "b,c,a", "b[,]c[,]a"},
      {InteractionType::FillIn, {{"Hoch", ""}, {"", ""}, {"Föhn", ""}}, "Hoch,,Föhn", "Hoch[,][,]Föhn"},
      {InteractionType::Numeric, {{"700", ""}}, "700", "700"},
  };
  for (const auto& c : cases) {
    // SCORM 1.2 joins with a plain point and comma, SCORM 2004 with the bracketed [.] and [,]. An
    // empty box keeps its place between two separators, so later answers do not move up.
    EXPECT_EQ(responseText(c.type, c.answer, DataModel::Scorm12), c.v12) << typeName(c.type);
    EXPECT_EQ(responseText(c.type, c.answer, DataModel::Scorm2004), c.v2004) << typeName(c.type);
  }
  // SCORM 2004 writes a correct number as a range, minimum[:]maximum. Here the maximum is left
  // open.
  EXPECT_EQ(correctText(InteractionType::Numeric, {{"501", ""}}, DataModel::Scorm2004), "501[:]");
  // The 1.2 form has no such range, so no pattern is given.
  EXPECT_EQ(correctText(InteractionType::Numeric, {{"501", ""}}, DataModel::Scorm12), "");
  EXPECT_STREQ(resultText(false, DataModel::Scorm12), "wrong");
  EXPECT_STREQ(resultText(false, DataModel::Scorm2004), "incorrect");
  // 1.2's 255 characters, never half an umlaut.
  std::string longText = responseText(InteractionType::FillIn, Answer(100, {"äöü", ""}), DataModel::Scorm12);
  // A hundred answers of six bytes each, plus separators, come to 699 bytes, well past the limit.
  EXPECT_LE(longText.size(), 255u);
  // The text has three bytes, and a cut at two would fall inside the ä, so the whole letter goes.
  EXPECT_EQ(cutUtf8("aä", 2), "a");
  EXPECT_EQ(descriptionText("Übung 1"), "{lang=de}Übung 1");
}

// Several accepted answers give several patterns, in the order given, each
// text once and never more than an LMS is sure to keep.
TEST(RecordFormats, CorrectPatternsNameEveryAcceptedAnswer) {
  using Patterns = std::vector<std::string>;
  // The third answer repeats the first and must not give a third pattern.
  const std::vector<Answer> swapped = {{{"1", "a"}, {"2", "b"}}, {{"2", "a"}, {"1", "b"}}, {{"1", "a"}, {"2", "b"}}};
  EXPECT_EQ(correctPatterns(InteractionType::Matching, swapped, DataModel::Scorm2004),
            (Patterns{"1[.]a[,]2[.]b", "2[.]a[,]1[.]b"}));
  // Duplicates are dropped in this model as well; just the separators differ.
  EXPECT_EQ(correctPatterns(InteractionType::Matching, swapped, DataModel::Scorm12), (Patterns{"1.a,2.b", "2.a,1.b"}));
  // The boxes show their own words only: case matters, where 2004 can say so.
  EXPECT_EQ(correctPatterns(InteractionType::FillIn, {{{"Hoch", ""}, {"Föhn", ""}}}, DataModel::Scorm2004),
            (Patterns{"{case_matters=true}Hoch[,]Föhn"}));
  EXPECT_EQ(correctPatterns(InteractionType::FillIn, {{{"Hoch", ""}, {"Föhn", ""}}}, DataModel::Scorm12),
            (Patterns{"Hoch,Föhn"}));
  EXPECT_EQ(correctPatterns(InteractionType::Numeric, {{{"501", ""}}}, DataModel::Scorm2004), (Patterns{"501[:]"}));
  // Where the type has no text for a correct answer, the list is empty rather than holding an
  // empty pattern.
  EXPECT_TRUE(correctPatterns(InteractionType::Numeric, {{{"501", ""}}}, DataModel::Scorm12).empty());
  EXPECT_TRUE(correctPatterns(InteractionType::Choice, {}, DataModel::Scorm2004).empty());
  std::vector<Answer> many;
  // Offers three answers more than the limit, all different, so the cap and not the removal of
  // duplicates shortens the list.
  for (unsigned n = 1; n <= kMaxPatterns + 3; ++n) many.push_back({{optionId(n), ""}});
  auto kept = correctPatterns(InteractionType::Choice, many, DataModel::Scorm2004);
  ASSERT_EQ(kept.size(), kMaxPatterns);
  // The cap cuts from the end: the first answer given stays first.
  EXPECT_EQ(kept.front(), "a");
}

// A key given alone is the one accepted answer, for callers that set no list.
TEST(LearningRecord, AKeyAloneIsTheAcceptedAnswer) {
  Interaction i;
  i.correct = {{"d", ""}};
  // With accepted left empty, the list is made from correct alone.
  EXPECT_EQ(i.acceptedAnswers(), std::vector<Answer>{i.correct});
  i.accepted = {{{"a", ""}}, {{"d", ""}}};
  // Once a list is set it is returned as it stands, and correct is not added to it.
  EXPECT_EQ(i.acceptedAnswers(), i.accepted);
}

TEST(RecordFormats, DurationsAndTimestamps) {
  EXPECT_EQ(durationText(0, DataModel::Scorm12), "0000:00:00.00");
  // 3723456 ms are 1 h, 2 min and 3.456 s; the last digit is cut, leaving 3.45.
  EXPECT_EQ(durationText(3723456, DataModel::Scorm12), "0001:02:03.45");
  EXPECT_EQ(durationText(3723456, DataModel::Scorm2004), "PT1H2M3.45S");
  // A negative span, as from a clock set back, counts as zero.
  EXPECT_EQ(durationText(-5, DataModel::Scorm2004), "PT0H0M0.00S");
  // 1e12 ms are about 277,777 hours, more than the four-digit hour field holds, so the text stops
  // at its largest value.
  EXPECT_EQ(durationText(1e12, DataModel::Scorm12), "9999:59:59.99");
  // 2027-01-04 09:10:11.234 UTC; one hour east of UTC for the 1.2 clock.
  const double at = 1799053811234.0;
  // The 2004 form is in UTC, so the 60-minute offset has no effect on it; .234 s is cut to one
  // decimal.
  EXPECT_EQ(timestampText(at, 60, DataModel::Scorm2004), "2027-01-04T09:10:11.2Z");
  EXPECT_EQ(timestampText(at, 60, DataModel::Scorm12), "10:10:11");
  // Ten hours west of UTC is still the evening before. The 1.2 form carries no date, so only the
  // hour shows it.
  EXPECT_EQ(timestampText(at, -600, DataModel::Scorm12), "23:10:11");
  // A leap day in a century year that is divisible by 400.
  EXPECT_EQ(timestampText(951782400000.0, 0, DataModel::Scorm2004), "2000-02-29T00:00:00.0Z");
}

TEST(StatusRules, NothingTheLmsHoldsMovesBack) {
  struct Case {
    // What the system already holds; the next two columns are this session's completion and
    // success, and the last is the single 1.2 status that results.
    const char* held;
    const char* completion;
    const char* success;
    const char* lesson12;
  };
  const Case cases[] = {
      {"", "incomplete", "unknown", "incomplete"},
      {"not attempted", "completed", "unknown", "completed"},
      {"incomplete", "completed", "passed", "passed"},
      {"incomplete", "completed", "failed", "failed"},
      {"incomplete", "incomplete", "failed", "incomplete"},
      {"completed", "incomplete", "unknown", "completed"},
      {"completed", "completed", "failed", "completed"},
      {"completed", "completed", "passed", "passed"},
      {"passed", "completed", "failed", "passed"},
      {"passed", "incomplete", "unknown", "passed"},
      {"failed", "incomplete", "unknown", "failed"},
      {"failed", "completed", "passed", "passed"},
      {"browsed", "incomplete", "unknown", "incomplete"},
  };
  for (const auto& c : cases) {
    // SCORM 1.2 has one field for completion and success, so the order matters: failed may rise to
    // passed, and completed may too, but a late failed does not replace completed. A failed result
    // counts once the course is complete; with incomplete it stays incomplete.
    EXPECT_EQ(forwardLessonStatus(c.held, c.completion, c.success), c.lesson12)
        << c.held << " + " << c.completion << "/" << c.success;
  }
  // SCORM 2004 keeps completion and success apart, so each has its own forward rule.
  EXPECT_EQ(forwardCompletion("completed", "incomplete"), "completed");
  EXPECT_EQ(forwardCompletion("unknown", "incomplete"), "incomplete");
  EXPECT_EQ(forwardCompletion("incomplete", "completed"), "completed");
  EXPECT_EQ(forwardSuccess("passed", "failed"), "passed");
  EXPECT_EQ(forwardSuccess("failed", "passed"), "passed");
  EXPECT_EQ(forwardSuccess("unknown", "failed"), "failed");
  EXPECT_TRUE(scoreAdvances("", "10"));
  // A held score that cannot be read as a number counts as none, so the new one goes in.
  EXPECT_TRUE(scoreAdvances("garbage", "10"));
  EXPECT_TRUE(scoreAdvances("10", "10.5"));
  // A lower score is held back, so the system keeps the learner's best.
  EXPECT_FALSE(scoreAdvances("84.21", "78.94"));
}

}  // namespace
