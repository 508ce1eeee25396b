#pragma once

#include <string>
#include <string_view>

#include "course_index/index_entry.h"

namespace wk::lms {

// What a learning management system is told about the learner, derived
// from a progress string (one digit a row, as in the progress file) over
// the rows it belongs to. Counted are the required rows that are not
// groups, as in the index model's progress; "9" and "5" count as finished.
struct LessonProgress {
  unsigned finished = 0;
  unsigned total = 0;
  bool complete() const { return finished == total; }
  // "completed" once every counted row is finished, else "incomplete".
  std::string status() const;
  // The share of counted rows finished, as a decimal text of at most four
  // places, rounded down so that "1" means all of them: "0", "0.4838", "1".
  std::string measure() const;
};

LessonProgress lessonProgress(const velkaro::IndexList& rows, std::string_view data);

// The LMS's copy of the progress string and the browser's mirror of it,
// merged row by row: a work state only moves forward ("0" before "1"
// before "9" or "5"), so the further of the two wins; on a tie, and where
// neither holds a state character, the LMS's copy stands. A short or
// garbled copy gives way where the other has a state; the result is as long
// as the longer one and is read through the progress file's checks.
std::string mergeSuspendData(std::string_view lmsCopy, std::string_view localCopy);

}  // namespace wk::lms
