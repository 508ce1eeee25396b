#pragma once

#include <optional>
#include <string>

namespace wk {
class CourseScreen;
}

namespace wk::web {

// The course inside a learning management system: when the page finds an
// LMS's SCORM API (2004 or 1.2), the progress file and the last page live
// in the LMS's suspend data and lesson location, and every change reports
// the lesson status (and for 2004 the progress measure) and is committed.
// A copy of both stays in the browser's local storage, per learner, so a
// spell in which the LMS refuses to save loses nothing: the next start
// merges that copy with the LMS's row by row. Without an API the course
// runs as the plain web build does.
class LmsAdapter {
 public:
  // Looks for the API and initializes the session; false without an LMS.
  bool connect();
  bool active() const { return version_ != 0; }

  // The course's files, as far as the LMS keeps them: the progress file
  // and the last page. Other names are not the LMS's.
  static bool keeps(const std::string& name);
  std::optional<std::string> read(const std::string& name) const;
  // Takes a new version of a kept file; it reaches the LMS at the next
  // flush. Never fails: the local copy holds it meanwhile.
  void write(const std::string& name, const std::string& bytes);

  // The course that the status is computed for and whose main menu shows
  // the note while saving fails.
  void attach(const CourseScreen* screen) { screen_ = screen; }
  // Sends what changed since the last flush and commits; called once a
  // frame and after console commands, so one learner action gives one
  // commit.
  void flush();
  // The page is going away: the last changes, the session time, Finish.
  // Once only; nothing reaches the LMS afterwards.
  void finish();

  bool failing() const { return failing_; }

 private:
  bool sendAll(bool commit);
  bool set(const char* element, const std::string& value);
  std::string element(const char* scorm12, const char* scorm2004) const;
  std::string mirrorName(const std::string& name) const;
  void mirror(const std::string& name, const std::string& bytes);
  void showNote();

  int version_ = 0;  // 12 or 2004 while connected
  bool finished_ = false;
  bool changed_ = false;
  bool failing_ = false;
  bool noteShown_ = false;
  double startedAt_ = 0;
  std::string learner_;
  std::string suspendData_;
  std::string location_;
  const CourseScreen* screen_ = nullptr;
};

}  // namespace wk::web
