/*
 * Pins the exact JSON text that the statement builders return for cmi5 verbs, the saved progress
 * state and answered exercises. Each test fills a plain struct, passes it to one builder and
 * compares the returned string, either whole or by searching for a fragment. Because the
 * comparison is on text and not on parsed JSON, key order, commas and number formatting are part
 * of what is checked. The tests share only the constant category strings and the verb helper, so
 * they can run in any order.
 */
#include "host_web/xapi_statement.h"

#include <gtest/gtest.h>

namespace wk::web::xapi {
namespace {

const std::string kCmi5 = R"({"id":"https://w3id.org/xapi/cmi5/context/categories/cmi5","objectType":"Activity"})";
const std::string kMoveOn = R"({"id":"https://w3id.org/xapi/cmi5/context/categories/moveon","objectType":"Activity"})";

// The statement's opening up to its verb, the statement object left open.
std::string verbPart(const std::string& name) {
  return R"({"verb":{"id":"http://adlnet.gov/expapi/verbs/)" + name + R"(","display":{"en-US":")" + name + R"("}})";
}

TEST(XapiStatement, EachDefinedVerbCarriesExactlyTheResultAndCategoriesItCallsFor) {
  Outcome none;
  Outcome timed;
  // 61250 ms is one minute and 1.25 seconds, hence PT0H1M1.25S in the expected results. The
  // outcomes copied from this one inherit the duration.
  timed.durationMs = 61250;
  Outcome judged = timed;
  // 16 of 19 is 0.84210..., which the statement carries as a scaled score of 0.8421, cut to four
  // decimals.
  judged.score = lms::Score{16, 19, 19};
  judged.mastery = 0.8;
  Outcome unscored = timed;
  unscored.mastery = 0.8;
  struct Case {
    Verb verb;
    Outcome outcome;
    std::string result;      // between the verb and the context
    std::string categories;  // the category list
    std::string extensions;  // after the categories
  };
  const Case cases[] = {
      {Verb::Initialized, none, "", kCmi5, ""},
      {Verb::Terminated, timed, R"("result":{"duration":"PT0H1M1.25S"},)", kCmi5, ""},
      {Verb::Completed, timed, R"("result":{"completion":true,"duration":"PT0H1M1.25S"},)", kCmi5 + "," + kMoveOn, ""},
      {Verb::Passed, judged, R"("result":{"success":true,"score":{"scaled":0.8421,"raw":16,"min":0,"max":19},"duration":"PT0H1M1.25S"},)",
       kCmi5 + "," + kMoveOn, R"(,"extensions":{"https://w3id.org/xapi/cmi5/context/extensions/masteryscore":0.8})"},
      {Verb::Failed, unscored, R"("result":{"success":false,"duration":"PT0H1M1.25S"},)", kCmi5 + "," + kMoveOn,
       R"(,"extensions":{"https://w3id.org/xapi/cmi5/context/extensions/masteryscore":0.8})"},
      // A score and a mastery score say nothing in a statement that judges nothing.
      {Verb::Completed, judged, R"("result":{"completion":true,"duration":"PT0H1M1.25S"},)", kCmi5 + "," + kMoveOn, ""},
  };
  // Runs parallel to the cases: entry i names the verb of case i, so both lists must grow and be
  // reordered together.
  const char* names[] = {"initialized", "terminated", "completed", "passed", "failed", "completed"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    std::string verb = verbPart(names[i]);
    // A non-empty result ends with its own comma and non-empty extensions begin with one, so
    // leaving either out still gives valid JSON. The last two braces close the context and then
    // the statement that the verb part left open.
    std::string expected = verb + "," + c.result + R"("context":{"contextActivities":{"category":[)" +
                           c.categories + "]}" + c.extensions + "}}";
    EXPECT_EQ(definedStatement(c.verb, c.outcome), expected) << names[i];
  }
}

TEST(XapiStatement, DurationsToTheHundredthRoundedDown) {
  // 9.99 ms is short of a full hundredth and gives 0.00, and 59999 ms stays at 59.99 instead of
  // carrying into the next minute. Hours are the largest unit: 90000000 ms is 25 hours, not a day
  // and an hour.
  const std::pair<double, const char*> cases[] = {
      {0, "PT0H0M0.00S"},      {9.99, "PT0H0M0.00S"},  {10, "PT0H0M0.01S"},
      {59999, "PT0H0M59.99S"}, {60000, "PT0H1M0.00S"}, {90000000, "PT25H0M0.00S"},
  };
  for (const auto& [ms, text] : cases) {
    Outcome outcome;
    outcome.durationMs = ms;
    EXPECT_NE(definedStatement(Verb::Terminated, outcome).find(std::string(R"("duration":")") + text + "\""),
              std::string::npos)
        << ms;
  }
}

TEST(XapiStatement, StateDocumentKeepsProgressPageAndWhatWasReported) {
  ProgressState state;
  state.progress = "0919";
  state.page = "2400";
  state.completed = true;
  state.verdicts = "2400r2410w";
  state.failedAt = "0.4211";
  EXPECT_EQ(stateDocument(state), R"({"progress":"0919","page":"2400","verdicts":"2400r2410w","completed":true,)"
                                  R"("passed":false,"failedAt":"0.4211"})");
  // A fresh state still writes every key, with empty strings and false.
  EXPECT_EQ(stateDocument({}),
            R"({"progress":"","page":"","verdicts":"","completed":false,"passed":false,"failedAt":""})");
}

TEST(XapiStatement, AnAnswerIsAnInteractionOfThePublishersExerciseWithResponseAndKeyInTheirPatterns) {
  lms::Interaction i;
  i.page = "3410";
  i.type = lms::InteractionType::Matching;
  i.response = {{"1", "c"}, {"2", "b"}};
  i.correct = {{"1", "c"}, {"2", "a"}};
  i.right = false;
  i.attempt = 2;
  i.latencyMs = 4250;
  // The plain quotes in this text must come out escaped in the JSON name, while the umlaut passes
  // through unchanged.
  i.description = "Übung 5: \"Wolken\"";
  EXPECT_EQ(answeredStatement(i),
            R"({"verb":{"id":"http://adlnet.gov/expapi/verbs/answered","display":{"en-US":"answered"}},)"
            R"("object":{"objectType":"Activity","id":"https://wetterkurs.de/xapi/course/wetterkurs/exercise_3410",)"
            R"("definition":{"type":"http://adlnet.gov/expapi/activities/cmi.interaction",)"
            R"("name":{"de":"Übung 5: \"Wolken\""},"interactionType":"matching",)"
            R"("correctResponsesPattern":["1[.]c[,]2[.]a"]}},)"
            R"("result":{"success":false,"response":"1[.]c[,]2[.]b","duration":"PT0H0M4.25S",)"
            R"("extensions":{"https://wetterkurs.de/xapi/extensions/attempt":2}}})");
}

// Interchangeable pieces: every arrangement taken as right is a pattern.
TEST(XapiStatement, EveryAcceptedArrangementIsAPattern) {
  lms::Interaction i;
  i.page = "4200";
  i.type = lms::InteractionType::Matching;
  // The second arrangement lists 2 before 1, and its pattern keeps that order. The closing bracket
  // in the searched text also shows that the correct answer, equal to the first arrangement, adds
  // no third pattern.
  i.accepted = {{{"1", "a"}, {"2", "b"}}, {{"2", "a"}, {"1", "b"}}};
  i.correct = i.accepted.front();
  EXPECT_NE(answeredStatement(i).find(R"("correctResponsesPattern":["1[.]a[,]2[.]b","2[.]a[,]1[.]b"])"),
            std::string::npos);
}

}  // namespace
}  // namespace wk::web::xapi
