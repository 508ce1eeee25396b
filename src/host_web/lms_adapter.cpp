#include "host_web/lms_adapter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "course_screen/course_screen.h"
#include "course_screen/lms_progress.h"
#include "course_screen/status_rules.h"
#include "host_web/lms_glue.h"
#include "host_web/stored_text.h"
#include "host_web/web_glue.h"

namespace wk::web {

namespace {

// Far more than the progress string; the local copy of it is read only this far.
constexpr int kMirrorReadLimit = 64 * 1024;
// SCORM 1.2 keeps at most this much suspend data.
constexpr std::size_t kSuspendData12Limit = 4096;
// Sets a learner's verdicts apart from the progress string in the suspend data.
constexpr char kVerdictsMark = '|';
// The local copy of a session that reached no LMS: no learner is known.
constexpr const char* kNoLearner = "-";

std::string takeString(char* raw) {
  if (!raw) return "";
  std::string out(raw);
  std::free(raw);
  return out;
}

std::string stored(const std::string& name) { return storedText(name, kMirrorReadLimit); }

void store(const std::string& name, const std::string& bytes) {
  // A blocked local storage leaves the LMS as the only copy; nothing to say.
  wk_storage_write(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

// "84.21" as a number; -1 for a text that is none.
double decimal(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v) ? v : -1;
}

}  // namespace

bool LmsAdapter::keeps(const std::string& name) {
  return name == CourseScreen::kProgressFile || name == CourseScreen::kLastPageFile;
}

std::string LmsAdapter::get(const std::string& name) const { return takeString(wk_lms_get(name.c_str())); }

std::string LmsAdapter::element(const char* scorm12, const char* scorm2004) const {
  return version_ == 12 ? scorm12 : scorm2004;
}

std::string LmsAdapter::copyName(const std::string& learner, const std::string& name) const {
  return "lms" + activity_ + "/" + learner + "/" + name;
}

void LmsAdapter::mirror(const std::string& name, const std::string& bytes) {
  store(copyName(connected() ? learner_ : kNoLearner, name), bytes);
}

bool LmsAdapter::connect() {
  int exitNormal = 0, passingPercent = -1;
  int packaged = wk_lms_package(&exitNormal, &passingPercent);
  exitNormal_ = exitNormal != 0;
  if (passingPercent >= 0) passing_ = static_cast<unsigned>(passingPercent) * 100;
  activity_ = takeString(wk_lms_activity());
  startedAt_ = wk_now();
  epochOffset_ = wk_lms_epoch_ms() - startedAt_;
  utcOffsetMinutes_ = wk_lms_utc_offset_minutes();
  version_ = wk_lms_connect();
  if (!version_) {
    if (!packaged) return false;
    // The package's own build with no LMS to talk to: the local copy of
    // this activity carries the progress, and the next start that reaches
    // the LMS for the last learner seen here sends it.
    mode_ = Mode::Offline;
    version_ = packaged;
    suspendData_ = stored(copyName(kNoLearner, CourseScreen::kProgressFile));
    verdicts_ = stored(copyName(kNoLearner, "Verdicts"));
    location_ = stored(copyName(kNoLearner, CourseScreen::kLastPageFile));
    return true;
  }
  mode_ = Mode::Connected;
  learner_ = get(element("cmi.core.student_id", "cmi.learner_id"));
  readHeld();
  std::string entry = get(element("cmi.core.entry", "cmi.entry"));
  std::string fromLms = get("cmi.suspend_data");
  auto mark = fromLms.find(kVerdictsMark);
  suspendData_ = fromLms.substr(0, mark);
  verdicts_ = mark == std::string::npos ? "" : fromLms.substr(mark + 1);
  location_ = get(element("cmi.core.lesson_location", "cmi.location"));
  std::string lmsProgress = suspendData_;
  const bool lastSeenHere = stored("lms" + activity_ + "/learner") == learner_;
  if (entry == "ab-initio") {
    // A new attempt: what this browser kept of an earlier one is not its.
    store(copyName(learner_, "unsaved"), "0");
    if (lastSeenHere) store(copyName(kNoLearner, "unsaved"), "0");
  } else {
    takeLocalCopy(learner_);
    if (lastSeenHere) takeLocalCopy(kNoLearner);
  }
  store("lms" + activity_ + "/learner", learner_);
  // What the LMS lacks goes out with the first flush.
  changed_ = changed_ || suspendData_ != lmsProgress;
  return true;
}

void LmsAdapter::takeLocalCopy(const std::string& learner) {
  if (stored(copyName(learner, "unsaved")) != "1") return;
  suspendData_ = lms::mergeSuspendData(suspendData_, stored(copyName(learner, CourseScreen::kProgressFile)));
  std::string page = stored(copyName(learner, CourseScreen::kLastPageFile));
  // The last session ended with changes the LMS never took: its page is the later one.
  if (!page.empty()) location_ = page;
  verdicts_ += stored(copyName(learner, "Verdicts"));
  store(copyName(learner, "unsaved"), "0");
  changed_ = true;
}

void LmsAdapter::readHeld() {
  heldStatus_ = get(element("cmi.core.lesson_status", "cmi.completion_status"));
  if (version_ == 2004) heldSuccess_ = get("cmi.success_status");
  heldRaw_ = get(element("cmi.core.score.raw", "cmi.score.raw"));
  // The LMS's passing score (from the manifest) wins over the package's mark.
  if (version_ == 12) {
    double mastery = decimal(get("cmi.student_data.mastery_score"));
    if (mastery >= 0 && mastery <= 100) passing_ = static_cast<unsigned>(std::lround(mastery * 100));
  } else {
    double scaled = decimal(get("cmi.scaled_passing_score"));
    if (scaled >= 0 && scaled <= 1) passing_ = static_cast<unsigned>(std::lround(scaled * 10000));
  }
  nextInteraction_ = std::max(0, std::atoi(get("cmi.interactions._count").c_str()));
  int objectives = std::max(0, std::atoi(get("cmi.objectives._count").c_str()));
  for (int n = 0; n < objectives; ++n) {
    std::string base = "cmi.objectives." + std::to_string(n) + ".";
    std::string id = get(base + "id");
    if (id.empty() || objectiveIndex_.count(id)) continue;
    objectiveIndex_[id] = n;
    for (const char* field : version_ == 12 ? std::vector<const char*>{"status", "score.raw"}
                                            : std::vector<const char*>{"completion_status", "success_status", "score.raw"}) {
      heldObjective_[id + "." + field] = get(base + field);
    }
  }
  nextObjective_ = objectives;
}

void LmsAdapter::attach(CourseScreen* screen) {
  screen_ = screen;
  if (!screen_) return;
  screen_->learningRecord.mergeVerdicts(verdicts_);
  // What was kept is in the record now; an offline session keeps it there too.
  if (!connected()) revisionSent_ = screen_->learningRecord.revision();
}

std::optional<std::string> LmsAdapter::read(const std::string& name) const {
  const std::string& value = name == CourseScreen::kProgressFile ? suspendData_ : location_;
  if (value.empty()) return std::nullopt;
  return value;
}

void LmsAdapter::write(const std::string& name, const std::string& bytes) {
  (name == CourseScreen::kProgressFile ? suspendData_ : location_) = bytes;
  mirror(name, bytes);
  mirror("unsaved", "1");
  changed_ = true;
}

std::string LmsAdapter::suspendData() const {
  std::string verdicts = screen_ ? screen_->learningRecord.verdicts() : verdicts_;
  std::string out = suspendData_;
  if (!verdicts.empty()) out += kVerdictsMark + verdicts;
  // Within 1.2's limit the progress goes whole; the verdicts give way first.
  if (version_ == 12 && out.size() > kSuspendData12Limit) out = suspendData_.substr(0, kSuspendData12Limit);
  return out;
}

bool LmsAdapter::set(const std::string& name, const std::string& value) {
  auto it = sent_.find(name);
  if (it != sent_.end() && it->second == value) return true;
  if (wk_lms_set(name.c_str(), value.c_str()) == 0) return false;
  sent_[name] = value;
  return true;
}

bool LmsAdapter::sendStatus(const std::string& progressString) {
  bool ok = true;
  lms::LessonProgress progress;
  lms::Score score;
  if (screen_ && screen_->indexList) {
    progress = lms::lessonProgress(*screen_->indexList, progressString);
    score = screen_->learningRecord.score(*screen_->indexList);
  }
  std::string success = lms::successStatus(score, passing_);
  std::string raw = score.raw();
  // No score before the first verdict: not yet graded is no 0.
  bool scoreGoes = score.judged > 0 && lms::scoreAdvances(heldRaw_, raw);
  if (version_ == 12) {
    std::string status = lms::forwardLessonStatus(heldStatus_, progress.status(), success);
    ok = set("cmi.core.lesson_status", status) && ok;
    heldStatus_ = status;
    if (scoreGoes) {
      ok = set("cmi.core.score.raw", raw) && ok;
      ok = set("cmi.core.score.min", "0") && ok;
      ok = set("cmi.core.score.max", "100") && ok;
      heldRaw_ = raw;
    }
  } else {
    std::string completion = lms::forwardCompletion(heldStatus_, progress.status());
    ok = set("cmi.completion_status", completion) && ok;
    // A record held completed keeps its measure; it is no more true below 1.
    if (completion == progress.status()) ok = set("cmi.progress_measure", progress.measure()) && ok;
    heldStatus_ = completion;
    std::string forward = lms::forwardSuccess(heldSuccess_, success);
    if (forward != "unknown") ok = set("cmi.success_status", forward) && ok;
    heldSuccess_ = forward;
    if (scoreGoes) {
      ok = set("cmi.score.scaled", score.scaled()) && ok;
      ok = set("cmi.score.raw", raw) && ok;
      ok = set("cmi.score.min", "0") && ok;
      ok = set("cmi.score.max", "100") && ok;
      heldRaw_ = raw;
    }
  }
  // Suspended, the next launch resumes, also for a review after completion;
  // a package made to close the attempt says so once completed.
  bool closes = exitNormal_ && progress.complete();
  ok = set(element("cmi.core.exit", "cmi.exit"), closes ? "" : "suspend") && ok;
  return ok;
}

void LmsAdapter::sendInteractions() {
  if (!screen_) return;
  const auto& all = screen_->learningRecord.interactions();
  const lms::DataModel m = model();
  for (; interactionsSent_ < all.size(); ++interactionsSent_) {
    const lms::Interaction& i = all[interactionsSent_];
    std::string base = "cmi.interactions." + std::to_string(nextInteraction_) + ".";
    // An LMS that takes no more interactions drops this one; the progress
    // and the score go on.
    if (wk_lms_set((base + "id").c_str(), i.id().c_str()) == 0) continue;
    ++nextInteraction_;
    auto put = [&](const std::string& field, const std::string& value) {
      if (!value.empty()) wk_lms_set((base + field).c_str(), value.c_str());
    };
    put("type", lms::typeName(i.type));
    put(m == lms::DataModel::Scorm12 ? "student_response" : "learner_response", lms::responseText(i.type, i.response, m));
    // Every arrangement the exercise takes as right, so that an LMS judging
    // the response by the patterns agrees with the result.
    const auto patterns = lms::correctPatterns(i.type, i.acceptedAnswers(), m);
    for (std::size_t n = 0; n < patterns.size(); ++n) put("correct_responses." + std::to_string(n) + ".pattern", patterns[n]);
    put("result", lms::resultText(i.right, m));
    put("latency", lms::durationText(i.latencyMs, m));
    put(m == lms::DataModel::Scorm12 ? "time" : "timestamp",
        lms::timestampText(i.at + epochOffset_, utcOffsetMinutes_, m));
    if (m == lms::DataModel::Scorm2004) put("description", lms::descriptionText(i.description));
  }
}

void LmsAdapter::sendObjectives(const std::string& progressString) {
  if (!screen_ || !screen_->indexList) return;
  for (const auto& o : screen_->learningRecord.objectives(*screen_->indexList, progressString)) {
    auto found = objectiveIndex_.find(o.id());
    int n = found != objectiveIndex_.end() ? found->second : nextObjective_;
    std::string base = "cmi.objectives." + std::to_string(n) + ".";
    if (found == objectiveIndex_.end()) {
      // An LMS that takes no more objectives keeps those it has.
      if (!set(base + "id", o.id())) continue;
      objectiveIndex_[o.id()] = n;
      ++nextObjective_;
    }
    auto held = [&](const char* field) { return heldObjective_[o.id() + "." + field]; };
    std::string success = o.success(passing_);
    if (version_ == 12) {
      std::string status = o.completion() == "not attempted" && held("status").empty()
                               ? "not attempted"
                               : lms::forwardLessonStatus(held("status"), o.completion(), success);
      set(base + "status", status);
      heldObjective_[o.id() + ".status"] = status;
    } else {
      std::string completion = lms::forwardCompletion(held("completion_status"), o.completion());
      set(base + "completion_status", completion);
      heldObjective_[o.id() + ".completion_status"] = completion;
      std::string forward = lms::forwardSuccess(held("success_status"), success);
      set(base + "success_status", forward);
      heldObjective_[o.id() + ".success_status"] = forward;
      set(base + "description", lms::descriptionText(o.description));
      if (o.rows > 0 && completion == o.completion()) {
        lms::LessonProgress share{o.finished, o.rows};
        set(base + "progress_measure", share.measure());
      }
    }
    if (o.score.judged > 0 && lms::scoreAdvances(held("score.raw"), o.score.raw())) {
      if (version_ == 2004) set(base + "score.scaled", o.score.scaled());
      set(base + "score.raw", o.score.raw());
      set(base + "score.min", "0");
      set(base + "score.max", "100");
      heldObjective_[o.id() + ".score.raw"] = o.score.raw();
    }
  }
}

bool LmsAdapter::sendAll(bool commit) {
  bool ok = true;
  std::string data = suspendData();
  if (!data.empty()) ok = set("cmi.suspend_data", data) && ok;
  if (!location_.empty()) ok = set(element("cmi.core.lesson_location", "cmi.location"), location_) && ok;
  ok = sendStatus(suspendData_) && ok;
  // Answers and objectives are the teacher's view; a refusal there costs
  // none of the progress.
  sendInteractions();
  sendObjectives(suspendData_);
  if (screen_) revisionSent_ = screen_->learningRecord.revision();
  ok = set(element("cmi.core.session_time", "cmi.session_time"), lms::durationText(wk_now() - startedAt_, model())) &&
       ok;
  // Committed even after a refused value: the others are kept.
  if (commit) ok = wk_lms_commit() != 0 && ok;
  // After a failure every value goes again.
  if (!ok) sent_.clear();
  return ok;
}

bool LmsAdapter::frame() {
  showNote();
  if (finished_ || !screen_) return false;
  bool recordChanged = screen_->learningRecord.revision() != revisionSent_;
  if (mode_ == Mode::Offline) {
    if (recordChanged) {
      revisionSent_ = screen_->learningRecord.revision();
      mirror("Verdicts", screen_->learningRecord.verdicts());
      mirror("unsaved", "1");
    }
    return false;
  }
  return connected() && (changed_ || recordChanged);
}

void LmsAdapter::flush(bool now) {
  if (!connected() || finished_) return;
  bool recordChanged = screen_ && screen_->learningRecord.revision() != revisionSent_;
  if (changed_ || recordChanged || now) {
    changed_ = false;
    if (screen_) mirror("Verdicts", screen_->learningRecord.verdicts());
    bool ok = sendAll(true);
    // One line when saving starts to fail; it is tried again at the next change.
    wk_lms_report(!ok && !failing_ ? 1 : 0);
    failing_ = !ok;
    mirror("unsaved", failing_ ? "1" : "0");
  }
  showNote();
}

void LmsAdapter::showNote() {
  int shown = 0;
  bool onMenu = !finished_ && screen_ && screen_->clipPage == screen_->menu;
  if (onMenu && mode_ == Mode::Offline) shown = 2;
  if (onMenu && connected() && failing_) shown = 1;
  if (shown == noteShown_) return;
  noteShown_ = shown;
  wk_lms_note(shown);
}

void LmsAdapter::finish() {
  if (!connected() || finished_) {
    finished_ = true;
    showNote();
    return;
  }
  // The last values, and after a spell of failures all of them once more;
  // Finish commits them: a page going away may make no requests of its own.
  if (failing_) sent_.clear();
  sendAll(false);
  bool ended = wk_lms_finish() != 0;
  wk_lms_report(!ended && !failing_ ? 1 : 0);
  finished_ = true;
  changed_ = false;
  showNote();
}

}  // namespace wk::web
