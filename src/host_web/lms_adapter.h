#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "course_screen/record_formats.h"

namespace wk {
class CourseScreen;
}

namespace wk::web {

// The course inside a learning management system: when the page finds an
// LMS's SCORM API (2004 or 1.2), the progress file and the last page live
// in the LMS's suspend data and lesson location, and the LMS is told the
// status, the score against the passing score, every evaluation of an
// exercise as an interaction and one objective per chapter. Nothing the
// LMS holds moves back. A new attempt ("ab-initio") starts afresh.
//
// A copy stays in the browser's local storage, per activity (the launch
// page's path) and learner, for what the LMS has not accepted: after a
// spell of refusals the next start of the same activity merges it row by
// row, forward only. A package that finds no API, or whose Initialize is
// refused, runs on that copy and says so on the main menu.
//
// The calls go out after the frame that shows a change, as one set.
class LmsAdapter {
 public:
  // Looks for the API and initializes the session; false on the plain site
  // without an LMS (the course is then the plain web build's).
  bool connect();
  // The LMS or, for a package that reaches none, the local copy keeps the
  // course's files.
  bool active() const { return mode_ != Mode::Off; }
  bool connected() const { return mode_ == Mode::Connected; }

  // The course's files, as far as the LMS keeps them: the progress file
  // and the last page. Other names are not the LMS's.
  static bool keeps(const std::string& name);
  std::optional<std::string> read(const std::string& name) const;
  // Takes a new version of a kept file; it reaches the LMS at the next
  // flush. Never fails: the local copy holds it meanwhile.
  void write(const std::string& name, const std::string& bytes);

  // The course whose status, score and answers are reported and whose main
  // menu shows the notes; the verdicts kept with the progress go into its
  // learning record.
  void attach(CourseScreen* screen);
  // Once a frame, after painting: the note, and whether a flush is wanted.
  bool frame();
  // Sends what changed since the last flush as one set and commits; with
  // `now`, also when nothing changed (the page is hidden: the session time).
  void flush(bool now = false);
  // The page is going away: the last changes, the session time, Finish.
  // Once only; nothing reaches the LMS afterwards.
  void finish();

  bool failing() const { return failing_; }

 private:
  enum class Mode { Off, Connected, Offline };

  bool sendAll(bool commit);
  bool sendStatus(const std::string& progress);
  void sendInteractions();
  void sendObjectives(const std::string& progress);
  bool set(const std::string& element, const std::string& value);
  std::string get(const std::string& element) const;
  std::string element(const char* scorm12, const char* scorm2004) const;
  lms::DataModel model() const { return version_ == 12 ? lms::DataModel::Scorm12 : lms::DataModel::Scorm2004; }
  std::string copyName(const std::string& learner, const std::string& name) const;
  void mirror(const std::string& name, const std::string& bytes);
  void readHeld();
  void takeLocalCopy(const std::string& learner);
  std::string suspendData() const;
  void showNote();

  Mode mode_ = Mode::Off;
  int version_ = 0;  // 12 or 2004 while connected; the package's own while offline
  bool finished_ = false;
  bool changed_ = false;
  bool failing_ = false;
  int noteShown_ = 0;
  bool exitNormal_ = false;
  unsigned passing_ = lms::LearningRecord::kDefaultPassing;
  double startedAt_ = 0;
  std::string activity_;
  std::string learner_;
  std::string suspendData_;  // the progress string alone
  std::string verdicts_;     // kept beside it
  std::string location_;
  // What the LMS held at the start, moved forward by what was sent.
  std::string heldStatus_;
  std::string heldSuccess_;
  std::string heldRaw_;
  std::map<std::string, std::string> heldObjective_;  // element → value
  std::map<std::string, int> objectiveIndex_;          // "chapter_2" → n
  int nextObjective_ = 0;
  int nextInteraction_ = 0;
  std::size_t interactionsSent_ = 0;
  unsigned revisionSent_ = 0;
  // The value each element was last given: unchanged values are not sent
  // again until a failure.
  std::map<std::string, std::string> sent_;
  double epochOffset_ = 0;
  int utcOffsetMinutes_ = 0;
  CourseScreen* screen_ = nullptr;
};

}  // namespace wk::web
