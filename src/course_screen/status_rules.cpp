/*
 * Weighs what the LMS holds against what the course has now and picks the value to report.
 * Completion and success are turned into ranks, where a tie or an unknown text goes to the
 * course's value; scores are compared as numbers.
 */
#include "course_screen/status_rules.h"

#include <cstdlib>

namespace wk::lms {

namespace {

int completionRank(std::string_view s) {
  if (s == "completed") return 2;
  if (s == "incomplete") return 1;
  return 0;
}

int successRank(std::string_view s) {
  if (s == "passed") return 2;
  if (s == "failed") return 1;
  return 0;
}

// The whole text must be a number: "80 %" stops strtod at the blank and is refused.
bool number(std::string_view text, double& out) {
  if (text.empty() || text.size() > 32) return false;
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

std::string forwardCompletion(std::string_view held, std::string_view now) {
  return std::string(completionRank(held) > completionRank(now) ? held : now);
}

std::string forwardSuccess(std::string_view held, std::string_view now) {
  return std::string(successRank(held) > successRank(now) ? held : now);
}

std::string forwardLessonStatus(std::string_view held, std::string_view completion, std::string_view success) {
  // Success counts only once the course is completed: "incomplete" with "passed" stays
  // "incomplete".
  std::string now(completion == "completed" && successRank(success) > 0 ? success : completion);
  if (now != "completed" && now != "passed" && now != "failed") now = "incomplete";
  if (held == "passed") return "passed";
  if (held == "completed" || held == "failed") return now == "passed" ? "passed" : std::string(held);
  return now;
}

bool scoreAdvances(std::string_view held, std::string_view now) {
  double h = 0, n = 0;
  if (!number(held, h)) return true;
  // An equal score still goes out; a new text that is no number never replaces a held number.
  return number(now, n) && n >= h;
}

}  // namespace wk::lms
