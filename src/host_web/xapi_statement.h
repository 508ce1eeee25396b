#pragma once

#include <optional>
#include <string>

#include "course_screen/learning_record.h"

namespace wk::web::xapi {

// The verbs that cmi5 defines for an assignable unit.
enum class Verb { Initialized, Completed, Passed, Failed, Terminated };

// What a defined statement reports besides its verb.
struct Outcome {
  double durationMs = -1;               // none when negative
  std::optional<lms::Score> score;      // passed and failed only
  std::optional<double> mastery;        // the launch's mastery score the verdict rests on
};

// The course's part of a cmi5 defined statement as JSON: the verb, the
// result the verb calls for (completion, success, score, duration), the
// cmi5 category and, where the result bears on moving on, the moveon
// category and the mastery score. The transport adds id, time, actor,
// object, registration and the launch's context template.
std::string definedStatement(Verb verb, const Outcome& outcome);

// The publisher's id of an exercise, the same in every LMS:
// "https://wetterkurs.de/xapi/course/wetterkurs/exercise_2400".
std::string exerciseId(const lms::Interaction& interaction);

// One evaluation of an exercise as a cmi5 allowed statement, "answered":
// the exercise as an interaction activity (its type, its German name, the
// correct response pattern), the learner's response, right or not, the
// time the answer took and which try it was. The transport puts the
// assignable unit in its context as parent.
std::string answeredStatement(const lms::Interaction& interaction);

// The course's state document of one registration: the progress string,
// the last page, and what was reported once and for all.
struct ProgressState {
  std::string progress;
  std::string page;
  std::string verdicts;      // the learning record's, so that a later session keeps the score
  bool completed = false;
  bool passed = false;
  std::string failedAt;      // the scaled score last reported as failed, "" for none
};
std::string stateDocument(const ProgressState& state);

}  // namespace wk::web::xapi
