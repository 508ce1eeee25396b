#include "host_web/xapi_statement.h"

#include <cstdio>

#include "console/json.h"

namespace wk::web::xapi {

namespace {

constexpr const char* kCategoryCmi5 = "https://w3id.org/xapi/cmi5/context/categories/cmi5";
constexpr const char* kCategoryMoveOn = "https://w3id.org/xapi/cmi5/context/categories/moveon";
constexpr const char* kMasteryScore = "https://w3id.org/xapi/cmi5/context/extensions/masteryscore";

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

}  // namespace

std::string isoDuration(double ms) {
  long long hundredths = ms > 0 ? static_cast<long long>(ms / 10) : 0;
  long long s = hundredths / 100;
  char text[64];
  std::snprintf(text, sizeof text, "PT%lldH%lldM%lld.%02lldS", s / 3600, s / 60 % 60, s % 60, hundredths % 100);
  return text;
}

std::string definedStatement(Verb verb, const Outcome& outcome) {
  bool judged = verb == Verb::Passed || verb == Verb::Failed;
  bool movesOn = judged || verb == Verb::Completed;
  std::string name = verbName(verb);
  Json j;
  j.begin();
  j.key("verb").begin().field("id", "http://adlnet.gov/expapi/verbs/" + name);
  j.key("display").begin().field("en-US", name).end().end();
  bool result = outcome.durationMs >= 0 || movesOn;
  if (result) {
    j.key("result").begin();
    if (verb == Verb::Completed) j.field("completion", true);
    if (judged) {
      j.field("success", verb == Verb::Passed);
      if (outcome.scaled) j.key("score").begin().field("scaled", *outcome.scaled).end();
    }
    if (outcome.durationMs >= 0) j.field("duration", isoDuration(outcome.durationMs));
    j.end();
  }
  j.key("context").begin();
  j.key("contextActivities").begin().key("category").beginArray();
  activity(j, kCategoryCmi5);
  if (movesOn) activity(j, kCategoryMoveOn);
  j.endArray().end();
  if (judged && outcome.mastery) j.key("extensions").begin().field(kMasteryScore, *outcome.mastery).end();
  j.end();
  j.end();
  return j.str();
}

std::string stateDocument(const ProgressState& state) {
  Json j;
  j.begin().field("progress", state.progress).field("page", state.page);
  j.field("completed", state.completed).field("passed", state.passed).end();
  return j.str();
}

}  // namespace wk::web::xapi
