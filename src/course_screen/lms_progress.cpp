/*
 * Turns a progress string into the counts, status and measure for an LMS, and merges two copies of
 * such a string. Both jobs pair bytes with rows by position alone and keep no state between calls.
 */
#include "course_screen/lms_progress.h"

#include <algorithm>

namespace wk::lms {

namespace {

bool finishedState(char c) { return c == '9' || c == '5'; }

// How far a row has come; -1 for a byte that is no state.
int rank(char c) {
  switch (c) {
    case '0': return 0;
    case '1': return 1;
    case '9':
    case '5': return 2;
    default: return -1;
  }
}

}  // namespace

std::string LessonProgress::status() const { return complete() ? "completed" : "incomplete"; }

std::string LessonProgress::measure() const {
  // With no counted rows, 0 == 0 returns here, before the division by total.
  if (complete()) return "1";
  // Four places in integer arithmetic: the same text on every platform.
  unsigned long long tenThousandths = 10000ULL * finished / total;
  if (tenThousandths == 0) return "0";
  // Adding 10000 keeps leading zeros: 3 of 62 gives 483, then "10483", then "0483", so "0.0483".
  std::string places = std::to_string(tenThousandths + 10000).substr(1);
  while (places.back() == '0') places.pop_back();
  return "0." + places;
}

LessonProgress lessonProgress(const velkaro::IndexList& rows, std::string_view data) {
  LessonProgress out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].required || rows[i].type == "group") continue;
    ++out.total;
    if (i < data.size() && finishedState(data[i])) ++out.finished;
  }
  return out;
}

std::string mergeSuspendData(std::string_view lmsCopy, std::string_view localCopy) {
  std::string out(lmsCopy);
  // The padding never stays: the loop fills each added position from the local copy.
  if (localCopy.size() > out.size()) out.resize(localCopy.size(), '\0');
  for (std::size_t i = 0; i < localCopy.size(); ++i) {
    bool fromLms = i < lmsCopy.size();
    if (!fromLms || rank(localCopy[i]) > rank(lmsCopy[i])) out[i] = localCopy[i];
  }
  return out;
}

}  // namespace wk::lms
