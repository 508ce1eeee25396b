#pragma once

#include <optional>
#include <string>

#include "host_web/xapi_statement.h"

namespace wk {
class CourseScreen;
}

namespace wk::web {

// The course launched by an LMS through cmi5: the progress string, the last
// page and the exercises' verdicts live in a state document of the
// learner's registration, and the course reports to the LMS's learning
// record store with the cmi5 defined statements: "initialized" at start,
// "completed" once every required row is done, "passed" or "failed" with
// the score once every exercise has its verdict, "terminated" when the
// page goes away; and an "answered" statement for every evaluation of an
// exercise. In the launch modes Browse and Review only "initialized" and
// "terminated" go, and nothing of the learner's record changes. A copy of the progress stays
// in local storage per registration until the store has it; at the next
// launch of that registration both are merged row by row, forward only.
class Cmi5Adapter {
 public:
  // True when the page was launched by cmi5 and the launch went through.
  bool connect();
  bool active() const { return active_; }

  // The course's files that the state document keeps, and their content.
  static bool keeps(const std::string& name);
  std::optional<std::string> read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes);

  // The course whose progress and learning record are reported; the
  // verdicts of earlier sessions of the registration go into its record.
  void attach(CourseScreen* screen);
  // What changed goes out: the state document and the statements it earns.
  // Called once a frame and after console commands.
  void flush();
  // The page is going away: "terminated", and everything that waits is
  // sent in requests that outlive the page. Once only.
  void finish();

 private:
  bool recording() const { return launchMode_ == "Normal"; }
  void send(xapi::Verb verb, const xapi::Outcome& outcome);
  void report();
  unsigned passing() const;
  std::string mirrorName(const std::string& name) const;
  // Keeps in this browser which verbs were sent for the registration.
  void remember();
  double elapsed() const;

  bool active_ = false;
  bool finished_ = false;
  bool changed_ = false;
  std::string registration_;
  std::string launchMode_;
  std::optional<double> mastery_;
  bool judged_ = false;  // passed or failed went in this session
  std::size_t answered_ = 0;
  unsigned revision_ = 0;
  double startedAt_ = 0;
  xapi::ProgressState state_;
  CourseScreen* screen_ = nullptr;
};

}  // namespace wk::web
