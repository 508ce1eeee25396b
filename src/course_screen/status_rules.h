#pragma once

#include <string>
#include <string_view>

namespace wk::lms {

// What the LMS already holds never moves back: a record that is completed
// (an administrator's manual completion, an older package's data) stays
// completed, one that passed stays passed. Each rule answers the value to
// report, given the LMS's and the course's own.

// "not attempted" / "unknown" < "incomplete" < "completed".
std::string forwardCompletion(std::string_view held, std::string_view now);
// "unknown" < "failed" < "passed".
std::string forwardSuccess(std::string_view held, std::string_view now);
// SCORM 1.2's one lesson status from the completion and success the course
// computes ("passed" or "failed" once completed and judged, else the
// completion), moved forward from what the LMS holds: held "passed" stays;
// held "completed" may become "passed", never "failed"; held "failed" may
// become "passed".
std::string forwardLessonStatus(std::string_view held, std::string_view completion, std::string_view success);
// Whether a score reaches the LMS: not when the LMS holds a higher one
// (both as decimal texts; a held text that is no number gives way).
bool scoreAdvances(std::string_view held, std::string_view now);

}  // namespace wk::lms
