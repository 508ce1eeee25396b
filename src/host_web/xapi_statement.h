#pragma once

#include <optional>
#include <string>

namespace wk::web::xapi {

// The verbs that cmi5 defines for an assignable unit.
enum class Verb { Initialized, Completed, Passed, Failed, Terminated };

// What a defined statement reports besides its verb.
struct Outcome {
  double durationMs = -1;           // none when negative
  std::optional<double> scaled;     // passed and failed only
  std::optional<double> mastery;    // the launch's mastery score the verdict rests on
};

// The course's part of a cmi5 defined statement as JSON: the verb, the
// result the verb calls for (completion, success, score, duration), the
// cmi5 category and, where the result bears on moving on, the moveon
// category and the mastery score. The transport adds id, time, actor,
// object, registration and the launch's context template.
std::string definedStatement(Verb verb, const Outcome& outcome);

// A time span as xAPI writes it, to the hundredth of a second: "PT0H2M5.25S".
std::string isoDuration(double ms);

// The course's state document of one registration: the progress string,
// the last page, and what was reported once and for all.
struct ProgressState {
  std::string progress;
  std::string page;
  bool completed = false;
  bool passed = false;
};
std::string stateDocument(const ProgressState& state);

}  // namespace wk::web::xapi
