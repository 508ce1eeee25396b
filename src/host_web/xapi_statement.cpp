/*
 * Builds the JSON texts that the course reports over xAPI: statements for cmi5's own verbs,
 * statements for answered exercises, and the state document. Each builder fills one Json object
 * from its arguments and returns the string; nothing is kept between calls or sent from here. The
 * begin and end calls must balance, as a chained end() closes the innermost open object.
 */
#include "host_web/xapi_statement.h"

#include <cstdlib>

#include "console/json.h"
#include "course_screen/record_formats.h"

namespace wk::web::xapi {

namespace {

// Identifiers that receivers compare as exact strings, so even a changed slash would make them
// name something else.
constexpr const char* kCategoryCmi5 = "https://w3id.org/xapi/cmi5/context/categories/cmi5";
constexpr const char* kCategoryMoveOn = "https://w3id.org/xapi/cmi5/context/categories/moveon";
constexpr const char* kMasteryScore = "https://w3id.org/xapi/cmi5/context/extensions/masteryscore";
constexpr const char* kPublisherId = "https://wetterkurs.de/xapi/course/wetterkurs";
constexpr const char* kAttempt = "https://wetterkurs.de/xapi/extensions/attempt";

const char* verbName(Verb verb) {
  switch (verb) {
    case Verb::Initialized: return "initialized";
    case Verb::Completed: return "completed";
    case Verb::Passed: return "passed";
    case Verb::Failed: return "failed";
    case Verb::Terminated: return "terminated";
  }
  return "";
}

void activity(Json& j, const char* id) { j.begin().field("id", id).field("objectType", "Activity").end(); }

// The name serves both as the last part of the verb's id and as its display text; the two closing
// calls end `display`, then `verb`.
void verbOf(Json& j, const std::string& name) {
  j.key("verb").begin().field("id", "http://adlnet.gov/expapi/verbs/" + name);
  j.key("display").begin().field("en-US", name).end().end();
}

// A number written as given ("0.8421"), not through a double.
void number(Json& j, const std::string& key, const std::string& text) {
  j.field(key, std::strtod(text.c_str(), nullptr));
}

}  // namespace

std::string exerciseId(const lms::Interaction& interaction) {
  return std::string(kPublisherId) + "/" + interaction.id();
}

std::string answeredStatement(const lms::Interaction& interaction) {
  using lms::DataModel;
  Json j;
  j.begin();
  verbOf(j, "answered");
  j.key("object").begin().field("objectType", "Activity").field("id", exerciseId(interaction));
  j.key("definition").begin().field("type", "http://adlnet.gov/expapi/activities/cmi.interaction");
  j.key("name").begin().field("de", interaction.description).end();
  // The type named here also shapes the patterns and the response below, and all three must agree
  // for the answer to be readable against the pattern.
  j.field("interactionType", lms::typeName(interaction.type));
  auto patterns = lms::correctPatterns(interaction.type, interaction.acceptedAnswers(), DataModel::Scorm2004);
  // Left out altogether when there is no pattern, rather than written as an empty list.
  if (!patterns.empty()) j.strings("correctResponsesPattern", patterns);
  // Closes `definition` and then `object`, so that `result` becomes a member of the statement
  // itself.
  j.end().end();
  j.key("result").begin().field("success", interaction.right);
  j.field("response", lms::responseText(interaction.type, interaction.response, DataModel::Scorm2004));
  j.field("duration", lms::durationText(interaction.latencyMs, DataModel::Scorm2004));
  j.key("extensions").begin().field(kAttempt, interaction.attempt).end();
  j.end();
  j.end();
  return j.str();
}

std::string definedStatement(Verb verb, const Outcome& outcome) {
  bool judged = verb == Verb::Passed || verb == Verb::Failed;
  // Completed, passed and failed count towards moving on; initialized and terminated do not.
  bool movesOn = judged || verb == Verb::Completed;
  Json j;
  j.begin();
  verbOf(j, verbName(verb));
  // A duration of 0 counts as given, only a negative one is absent. Initialized with the default
  // -1 therefore has no result, while completed with -1 still has one, holding just the
  // completion.
  bool result = outcome.durationMs >= 0 || movesOn;
  if (result) {
    j.key("result").begin();
    if (verb == Verb::Completed) j.field("completion", true);
    if (judged) {
      j.field("success", verb == Verb::Passed);
      // cmi5's raw score is whole: the exercises right of those that count.
      if (outcome.score) {
        // With 16 of 19 counted exercises right, raw is 16, min 0 and max 19. A score passed along
        // with any other verb is ignored, as this branch needs a verdict.
        j.key("score").begin();
        number(j, "scaled", outcome.score->scaled());
        j.field("raw", outcome.score->right).field("min", 0).field("max", outcome.score->counted).end();
      }
    }
    if (outcome.durationMs >= 0) j.field("duration", lms::durationText(outcome.durationMs, lms::DataModel::Scorm2004));
    j.end();
  }
  j.key("context").begin();
  j.key("contextActivities").begin().key("category").beginArray();
  activity(j, kCategoryCmi5);
  // The cmi5 category goes into every defined statement, this second one only beside a verb that
  // bears on moving on.
  if (movesOn) activity(j, kCategoryMoveOn);
  j.endArray().end();
  // Written only with a verdict and when the launch gave a mastery score, so its absence differs
  // from a mastery score of 0.
  if (judged && outcome.mastery) j.key("extensions").begin().field(kMasteryScore, *outcome.mastery).end();
  j.end();
  j.end();
  return j.str();
}

// Every field is written each time, including false flags and an empty failedAt, so the document's
// shape does not depend on the learner's progress.
std::string stateDocument(const ProgressState& state) {
  Json j;
  j.begin().field("progress", state.progress).field("page", state.page).field("verdicts", state.verdicts);
  j.field("completed", state.completed).field("passed", state.passed).field("failedAt", state.failedAt).end();
  return j.str();
}

}  // namespace wk::web::xapi
