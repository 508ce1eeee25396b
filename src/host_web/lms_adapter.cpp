#include "host_web/lms_adapter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "course_screen/course_screen.h"
#include "course_screen/lms_progress.h"
#include "host_web/lms_glue.h"
#include "host_web/web_glue.h"

namespace wk::web {

namespace {

// Far more than the progress string; the local copy of it is read only this far.
constexpr int kMirrorReadLimit = 64 * 1024;

std::string lmsValue(const std::string& element) {
  char* raw = wk_lms_get(element.c_str());
  if (!raw) return "";
  std::string out(raw);
  std::free(raw);
  return out;
}

std::optional<std::string> stored(const std::string& name) {
  int length = 0;
  char* bytes = wk_storage_read(name.c_str(), kMirrorReadLimit, &length);
  if (!bytes || bytes == reinterpret_cast<char*>(-1)) return std::nullopt;
  std::string out(bytes, static_cast<std::size_t>(length));
  std::free(bytes);
  return out;
}

// The session's length as each version writes it: 1.2 "HHHH:MM:SS.SS",
// 2004 an ISO 8601 duration.
std::string sessionTime(double ms, int version) {
  long long hundredths = ms > 0 ? static_cast<long long>(ms / 10) : 0;
  long long s = hundredths / 100, cs = hundredths % 100;
  char text[48];
  if (version == 12) {
    std::snprintf(text, sizeof text, "%04lld:%02lld:%02lld.%02lld", std::min(s / 3600, 9999LL), s / 60 % 60, s % 60, cs);
  } else {
    std::snprintf(text, sizeof text, "PT%lldH%lldM%lld.%02lldS", s / 3600, s / 60 % 60, s % 60, cs);
  }
  return text;
}

}  // namespace

bool LmsAdapter::keeps(const std::string& name) {
  return name == CourseScreen::kProgressFile || name == CourseScreen::kLastPageFile;
}

bool LmsAdapter::connect() {
  version_ = wk_lms_connect();
  if (!active()) return false;
  startedAt_ = wk_now();
  learner_ = lmsValue(element("cmi.core.student_id", "cmi.learner_id"));
  std::string fromLms = lmsValue("cmi.suspend_data");
  std::string local = stored(mirrorName(CourseScreen::kProgressFile)).value_or("");
  suspendData_ = lms::mergeSuspendData(fromLms, local);
  // The LMS's location, unless the last session ended with changes the LMS
  // never took: then the local copy is the later one.
  bool unsaved = stored(mirrorName("unsaved")).value_or("") == "1";
  std::string localPage = stored(mirrorName(CourseScreen::kLastPageFile)).value_or("");
  location_ = lmsValue(element("cmi.core.lesson_location", "cmi.location"));
  if ((unsaved || location_.empty()) && !localPage.empty()) location_ = localPage;
  // What the LMS lacks goes out with the first flush.
  changed_ = suspendData_ != fromLms || unsaved;
  return true;
}

std::optional<std::string> LmsAdapter::read(const std::string& name) const {
  const std::string& value = name == CourseScreen::kProgressFile ? suspendData_ : location_;
  if (value.empty()) return std::nullopt;
  return value;
}

void LmsAdapter::write(const std::string& name, const std::string& bytes) {
  (name == CourseScreen::kProgressFile ? suspendData_ : location_) = bytes;
  mirror(name, bytes);
  if (!failing_) mirror("unsaved", "1");
  changed_ = true;
}

std::string LmsAdapter::element(const char* scorm12, const char* scorm2004) const {
  return version_ == 12 ? scorm12 : scorm2004;
}

std::string LmsAdapter::mirrorName(const std::string& name) const { return "lms/" + learner_ + "/" + name; }

void LmsAdapter::mirror(const std::string& name, const std::string& bytes) {
  // A blocked local storage leaves the LMS as the only copy; nothing to say.
  std::string key = mirrorName(name);
  wk_storage_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

bool LmsAdapter::set(const char* name, const std::string& value) { return wk_lms_set(name, value.c_str()) != 0; }

bool LmsAdapter::sendAll(bool commit) {
  bool ok = true;
  if (!suspendData_.empty()) ok = set("cmi.suspend_data", suspendData_) && ok;
  if (!location_.empty()) ok = set(element("cmi.core.lesson_location", "cmi.location").c_str(), location_) && ok;
  lms::LessonProgress progress;
  if (screen_ && screen_->indexList) progress = lms::lessonProgress(*screen_->indexList, suspendData_);
  ok = set(element("cmi.core.lesson_status", "cmi.completion_status").c_str(), progress.status()) && ok;
  if (version_ == 2004) {
    ok = set("cmi.progress_measure", progress.measure()) && ok;
    ok = set("cmi.exit", progress.complete() ? "" : "suspend") && ok;
  } else {
    // 1.2 knows its exit only as a whole; suspended, the next launch resumes.
    ok = set("cmi.core.exit", progress.complete() ? "" : "suspend") && ok;
  }
  // Committed even after a refused value: the others are kept.
  if (commit) ok = wk_lms_commit() != 0 && ok;
  return ok;
}

void LmsAdapter::flush() {
  if (!active() || finished_) return;
  if (changed_) {
    changed_ = false;
    bool ok = sendAll(true);
    // One line when saving starts to fail; it is tried again at the next change.
    wk_lms_report(!ok && !failing_ ? 1 : 0);
    failing_ = !ok;
    mirror("unsaved", failing_ ? "1" : "0");
  }
  showNote();
}

void LmsAdapter::showNote() {
  bool shown = failing_ && !finished_ && screen_ && screen_->clipPage == screen_->menu;
  if (shown == noteShown_) return;
  noteShown_ = shown;
  wk_lms_note(shown ? 1 : 0);
}

void LmsAdapter::finish() {
  if (!active() || finished_) return;
  // The last values, and after a spell of failures all of them once more;
  // Finish commits them: a page going away may make no requests of its own.
  if (changed_ || failing_) sendAll(false);
  set(element("cmi.core.session_time", "cmi.session_time").c_str(), sessionTime(wk_now() - startedAt_, version_));
  bool ended = wk_lms_finish() != 0;
  wk_lms_report(!ended && !failing_ ? 1 : 0);
  finished_ = true;
  changed_ = false;
  showNote();
}

}  // namespace wk::web
